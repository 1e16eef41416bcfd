/*
 * Turns the argument list into a CommandLine value and leaves printing and exiting to the caller.
 * All options are declared first, then parsed in one pass; help and version are answered next, and
 * only after them come the checks on values and on options that exclude each other. The first
 * check that fails ends the reading through usageError, so a result without an exit code has
 * passed them all.
 */
#include "CommandLine.h"

#include "LessonReview.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

constexpr int kUsageError = 2;

// Starts from a fresh CommandLine, so nothing gathered before the mistake, such as a time factor
// already accepted, reaches the caller.
CommandLine usageError(const QString &message)
{
    CommandLine result;
    result.exitCode = kUsageError;
    result.error =
        QStringLiteral("pelmartest: %1\nTry 'pelmartest --help' for more information.\n").arg(message);
    return result;
}

} // namespace

CommandLine ReadCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("English-Japanese four-choice vocabulary drill."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption speak(QStringLiteral("speak"),
                                   QStringLiteral("Read each English word aloud when the quiz shows it."));
    const QCommandLineOption timeFactor(
        QStringLiteral("time-factor"),
        QStringLiteral("Multiply the seconds per question of every file loaded by N (1 to 10)."),
        QStringLiteral("N"));
    const QCommandLineOption noTimeLimit(QStringLiteral("no-time-limit"),
                                         QStringLiteral("The countdown never ends a question."));
    const QCommandLineOption review(
        QStringLiteral("review"),
        QStringLiteral("Review LESSON: each round asks the pairs due today, and every answer is kept."),
        QStringLiteral("LESSON"));
    const QCommandLineOption dailyReview(
        QStringLiteral("daily-review"),
        QStringLiteral("Review the lesson reviewed last time (asked for the first time)."));
    const QCommandLineOption records(
        QStringLiteral("records"),
        QStringLiteral("Keep the review's records in DIR (default: %1).").arg(DefaultRecordsFolder()),
        QStringLiteral("DIR"));
    parser.addOptions({speak, timeFactor, noTimeLimit, review, dailyReview, records});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A question file to open, as the Load command would."),
                                 QStringLiteral("[FILE]"));

    // parse() only reports failure, where process() would print and end the program itself. A
    // parse error comes before help: --help beside an unknown option gives status 2, not the help
    // text.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    CommandLine result;
    if (parser.isSet(help)) {
        result.exitCode = 0;
        result.output = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.exitCode = 0;
        // Takes the name and version set on the application object, so
        // ProgramInfo::DescribeApplication() has to run before this function, as main() does.
        result.output = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                      QCoreApplication::applicationVersion());
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(QStringLiteral("one question file at most, not %1").arg(files.size()));
    if (parser.isSet(timeFactor)) {
        const QString text = parser.value(timeFactor);
        bool isNumber = false;
        const int factor = text.toInt(&isNumber);
        // Text such as "2.5" or "abc" leaves isNumber false; "0" and "11" convert but fall outside
        // the range. Without the option, timeFactor keeps the default from RunOptions.
        if (!isNumber || factor < 1 || factor > 10)
            return usageError(
                QStringLiteral("--time-factor takes a whole number from 1 to 10, not '%1'").arg(text));
        result.options.timeFactor = factor;
    }
    if (!files.isEmpty() && (parser.isSet(review) || parser.isSet(dailyReview)))
        return usageError(QStringLiteral("a review names its lesson itself; give no FILE with it"));
    if (parser.isSet(review) && parser.isSet(dailyReview))
        return usageError(QStringLiteral("--review and --daily-review cannot go together"));
    // A records folder means nothing without a review, so --records DIR alone is refused instead
    // of being silently ignored.
    if (parser.isSet(records) && !parser.isSet(review) && !parser.isSet(dailyReview))
        return usageError(QStringLiteral("--records goes with --review or --daily-review"));
    // value() gives an empty string when --review is absent, and FinishStart takes an empty lesson
    // as no review by name.
    result.review.lesson = parser.value(review);
    result.review.daily = parser.isSet(dailyReview);
    result.review.recordsFolder = parser.isSet(records) ? parser.value(records) : DefaultRecordsFolder();
    result.options.speak = parser.isSet(speak);
    result.options.noTimeLimit = parser.isSet(noTimeLimit);
    if (!files.isEmpty())
        result.file = files.first();
    return result;
}
