// pelmar-wordtool: the teacher's window. A list named on the command line (or handed over by
// the desktop) is opened on the first tab.

#include "FocusFollowing.h"
#include "MakeTab.h"
#include "Translation.h"
#include "WordToolWindow.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelmar-wordtool"));
    QApplication::setApplicationVersion(QStringLiteral(PELMAR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(PELMAR_WORDTOOL_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/wordtool/icon.png")));
    // The window speaks Japanese: the companion's messages shown in it, and Qt's own dialogs.
    InstallWordsTranslation(application, QLocale(QLocale::Japanese, QLocale::Japan));
    FollowFocusForScreenReaders(application);
    WordToolWindow window;
    window.show();
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1)
        window.makeTab()->openList(arguments.at(1));
    return QApplication::exec();
}
