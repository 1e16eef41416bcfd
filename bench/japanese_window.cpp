// The second reference for start-up: what every Qt Widgets window showing Japanese must draw.
// A window of the main window's size with its menu bar and captions in the program's face,
// none of the program's own code: its figure is the floor for the program's start.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Torvikソフトウェア"));
    QFont face(QStringLiteral("ＭＳ Ｐゴシック"));
    face.setPixelSize(12);
    window.setFont(face);
    for (const char *menu : {"ファイル (&F)", "出題数(&M)", "フォント( &T )", "ヘルプ (&H)"})
        window.menuBar()->addMenu(QString::fromUtf8(menu))->addAction(QStringLiteral("&Load"));

    auto *area = new QWidget;
    auto *grid = new QGridLayout(area);
    int row = 0;
    for (const char *caption : {"正解数／回答数", "正解率", "問題出題数", "判定", "総問題数", "問題"})
        grid->addWidget(new QLabel(QString::fromUtf8(caption)), row++, 0);
    grid->addWidget(new QLabel(QStringLiteral("ここに問題が表示されます。")), 0, 1, 1, 2);
    for (int choice = 0; choice < 4; ++choice)
        grid->addWidget(new QPushButton(QStringLiteral("選択肢 %1").arg(choice + 1)), choice + 1, 1, 1, 2);
    for (const char *caption : {"&Load", "&Close", "START", "E <-> J"})
        grid->addWidget(new QPushButton(QString::fromUtf8(caption)), row++, 0);
    window.setCentralWidget(area);
    window.resize(536, 350);
    window.show();
    return application.exec();
}
