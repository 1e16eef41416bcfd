// The reference for start-up: a bare Qt Widgets window of the main window's size, nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(536, 350);
    window.show();
    return application.exec();
}
