// pelmar-wordtool: the teacher's window. A list named on the command line (or handed over by
// the desktop) is opened on the first tab.

#include "FocusFollowing.h"
#include "MakeTab.h"
#include "SessionBus.h"
#include "Translation.h"
#include "WordToolWindow.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {
// --help and --version are answered on the terminal, with no window and no display needed; any
// other option is refused rather than opened as a list. After "--" the list may start with '-'.
std::optional<int> AnswerOnTerminal(int argc, char *argv[])
{
    const char *argument = argc > 1 ? argv[1] : "";
    if (std::strcmp(argument, "--") == 0 || argument[0] != '-' || argument[1] == '\0')
        return std::nullopt;
    if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0) {
        std::printf("pelmar-wordtool %s\n", PELMAR_VERSION);
        return 0;
    }
    // The window's own language, as its texts are written.
    const char *const usage = "使い方: pelmar-wordtool [単語リスト]\n"
                              "単語リストから問題ファイルを作り、クラスの成績をまとめる窓を開きます。\n"
                              "単語リストを渡すと、最初のタブで開きます。\n\n"
                              "  -h, --help     この説明を表示します\n"
                              "  -v, --version  版を表示します\n"
                              "  --             このあとは、- で始まってもファイル名です\n";
    const bool asked = std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
    if (!asked)
        std::fprintf(stderr, "pelmar-wordtool: %s というオプションはありません\n", argument);
    std::fputs(usage, asked ? stdout : stderr);
    return asked ? 0 : 2;
}
} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = AnswerOnTerminal(argc, argv))
        return *status;
    KeepToAbsentSessionBus();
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
    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--"))
        arguments.removeFirst();
    if (!arguments.isEmpty())
        window.makeTab()->openList(arguments.first());
    return QApplication::exec();
}
