// pelmar-words: the entry point. A chart needs fonts and a paint device, so progress with
// -o runs under a GUI application, offscreen unless a platform is named; the rest needs none.

#include "Commands.h"
#include "Translation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

namespace {
bool DrawsChart(int argc, char **argv)
{
    if (argc < 2 || std::strcmp(argv[1], "progress") != 0)
        return false;
    for (int i = 2; i < argc; ++i)
        if (std::strncmp(argv[i], "-o", 2) == 0 || std::strncmp(argv[i], "--output", 8) == 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char **argv)
{
    std::unique_ptr<QCoreApplication> application;
    if (DrawsChart(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("pelmar-words"));
    InstallWordsTranslation(*application);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunWords(QCoreApplication::arguments(), out, err);
}
