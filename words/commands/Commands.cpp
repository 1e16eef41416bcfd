/*
 * Holds the table of commands and runs the one named on the command line. RunWords takes the
 * second argument as the command's name, looks it up with FindCommand, lets the entry register its
 * options on a parser, rewrites and parses the remaining arguments and calls the entry's run. The
 * help texts are put together from the same table and parser. Help that was asked for goes to out
 * with status 0; a missing or unknown command, a parse error and the exceptions caught here end
 * with a message on err and the status Failed.
 */
#include "Commands.h"

#include "CheckCommand.h"
#include "ClassCommand.h"
#include "CommandSupport.h"
#include "Exceptions.h"
#include "ListFormats.h"
#include "MakeCommand.h"
#include "ProgressCommand.h"
#include "RetryCommand.h"
#include "ReviewCommand.h"

#include <QCoreApplication>
#include <cstring>

namespace {
// Adding a command: one entry here, and its options and run in a file of its own.
const Command Commands[] = {
    {"check", QT_TRANSLATE_NOOP("pelmar-words", "report what the quiz will make of question files"),
     "FILE.dat...",
     QT_TRANSLATE_NOOP(
         "pelmar-words",
         "Reads each question file as the quiz loads it and reports its title, font size, seconds per\n"
         "question and pairs, with warnings (empty sides, an unpaired last line, bytes that are not\n"
         "Shift-JIS, a meaning twice among four neighbouring pairs) and errors (fewer than four pairs,\n"
         "not a question file, a file saved as UTF-8 or UTF-16). A summary with each kind's count comes\n"
         "first, then ten examples of each kind (--all: every one). Exit status 0 when clean, 1 with\n"
         "warnings, 2 with errors."),
     "pelmar-words check lesson1.dat lesson2.dat\n  pelmar-words check --json *.dat", AddCheckOptions,
     RunCheck},
    {"make",
     QT_TRANSLATE_NOOP("pelmar-words",
                       "build a question file from CSV/TSV, workbooks, KVTML or question files"),
     "INPUT... -o OUT.dat",
     QT_TRANSLATE_NOOP(
         "pelmar-words",
         "Builds a question file (Shift-JIS, CR LF) from CSV or TSV files (Excel, LibreOffice, Anki and\n"
         "Quizlet exports), Excel and OpenDocument workbooks (.xlsx, .ods: the first sheet, or --sheet),\n"
         "KVTML 2.0 files and question files, in the order given. Text is read as its\n"
         "byte order mark says, else as UTF-8, else as Shift-JIS; a line says which. Characters written\n"
         "where Windows writes a look-alike (wave dash, minus sign, ...) become that look-alike. A\n"
         "character Shift-JIS cannot hold and an empty side are listed with file, line and column, and\n"
         "nothing is written."),
     "pelmar-words make words.csv --header --columns 2,1 --title \"Lesson 1\" -o lesson1.dat\n"
     "  pelmar-words make animals.kvtml --columns en,ja -o animals.dat",
     AddMakeOptions, RunMake},
    {"retry", QT_TRANSLATE_NOOP("pelmar-words", "a question file of the pairs a learner missed"),
     "RECORD.rec... -o OUT.dat",
     QT_TRANSLATE_NOOP(
         "pelmar-words",
         "Builds a question file of the pairs missed in record files (wrong, timed out, skipped), most\n"
         "often missed first, each once. With --from the pairs and the header come from that question\n"
         "file, and fewer than four missed pairs are filled up with its other pairs, the least recently\n"
         "asked first; without it the side holding Japanese becomes the meaning."),
     "pelmar-words retry hana.rec --from lesson1.dat -o hana-retry.dat", AddRetryOptions, RunRetry},
    {"review",
     QT_TRANSLATE_NOOP("pelmar-words", "a question file of the pairs due today by a learner's records"),
     "RECORD.rec...|FOLDER -o TODAY.dat",
     QT_TRANSLATE_NOOP(
         "pelmar-words",
         "Builds a question file of the pairs due on a day (today unless --today) by a learner's record\n"
         "files, or every file of a folder that holds judged or summary lines, whatever its name. Each\n"
         "judged line is dated by the summary line (書込み) after it, or by the record's modification\n"
         "date when none follows. A pair goes through six boxes, one step a day at most: its first day\n"
         "of answers puts it in box 1, or box 2 when all were right; each later day moves it up one box\n"
         "when every answer of the day was right (○), back to box 1 when any was wrong (×), timed out\n"
         "(△) or skipped (>>). A pair in box 1 to 6 falls due 1, 2, 4, 7, 15, 30 days after that day.\n"
         "Only answers known to have been given count: the judged lines, and with --from, for a round\n"
         "whose summary line names the test's title and as many questions as it has pairs (such a round\n"
         "asks every pair once), a right answer for each pair the round did not log. Rounds of another\n"
         "title, and a review file's rounds beyond their own lines, stand for nothing here. A record of\n"
         "the same bytes as another, or named twice, is read once. The pairs due are written most\n"
         "overdue first, then lowest box first. With --from the pairs and the header come from that\n"
         "question file, and fewer than four are filled up with the pairs next due, then with pairs\n"
         "never answered; without it the side holding Japanese becomes the meaning. The file written\n"
         "says on its unread line that review wrote it, and the next run may replace it without\n"
         "--force. --explain shows each pair's box and due day and every answer that counted, day by\n"
         "day. Answers of other learners are left out; --name picks the learner when the records name\n"
         "several (names compare without spaces and in one width; \"NAME\" is no name)."),
     "pelmar-words review records/ --from lesson1.dat -o today.dat --explain", AddReviewOptions, RunReview},
    {"progress",
     QT_TRANSLATE_NOOP("pelmar-words", "the summary lines of record files as a table and a chart"),
     "RECORD.rec...|FOLDER [-o CHART.png|CHART.svg]",
     QT_TRANSLATE_NOOP(
         "pelmar-words",
         "Lists the summary lines written with 書込み (date, name, percent, questions, title) in date\n"
         "order and, with -o, draws the percent over the dates, one line per test title; review rounds\n"
         "(復習 DAY TITLE) are rings of their lesson's colour. Past 120 rounds each week is one mark, the\n"
         "mean, with a bar from its lowest to its highest. A folder is read as class reads it. A line\n"
         "claiming more than 100 % is left out and named."),
     "pelmar-words progress hana.rec ken.rec -o class.png", AddProgressOptions, RunProgress},
    {"class",
     QT_TRANSLATE_NOOP("pelmar-words",
                       "a class's records as a report page, a spreadsheet table or one retry file"),
     "RECORD.rec...|FOLDER -o REPORT.html [--csv TABLE.csv] | -o CLASS.dat [--from FILE.dat]",
     QT_TRANSLATE_NOOP(
         "pelmar-words",
         "Reads the record files of a class (or every .rec and .txt file of a folder and of its\n"
         "sub-folders; a file that cannot be read there, such as a pipe, is left out and named). In a\n"
         "sub-folder the folder is the learner; elsewhere the name stamped with 書込み, compared without\n"
         "spaces, width or letter case; a line without a name is the learner's whom the record's other\n"
         "lines name, else the record file's name (a review round without a name is left out and named).\n"
         "Review rounds (復習 DAY TITLE, as 今日の復習 writes them) count under their lesson, apart.\n"
         "Names to check are listed: one name whose rounds of a test on one day come from two files or\n"
         "several folders, and names typed in several forms; learners simply in several files are\n"
         "counted. With -o REPORT.html\n"
         "writes one page with no outside resources: the learner by test table (latest and best percent,\n"
         "rounds, review rounds), each learner's rounds over the dates, the 20 words the class misses most "
         "with who\n"
         "missed them, and the dates covered; --csv writes the table for a spreadsheet (UTF-8 with a byte\n"
         "order mark). With -o CLASS.dat writes one retry file of every pair the class missed."),
     "pelmar-words class records/ -o class.html --csv class.csv\n"
     "  pelmar-words class records/ --from lesson1.dat -o class-retry.dat",
     AddClassOptions, RunClass},
};

// Names are compared exactly, case included, and an empty name matches no entry. The pointer leads
// into the constant table, so it stays valid as long as the program runs.
const Command *FindCommand(const QString &name)
{
    for (const Command &command : Commands)
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

// One of the texts marked in the table above.
QString Translated(const char *text)
{
    // QT_TRANSLATE_NOOP merely marks a text for translation and leaves it as it is; the lookup
    // happens here, at the time of the call, and needs the same "pelmar-words" context as the
    // marks.
    return QCoreApplication::translate("pelmar-words", text);
}

QString ToolHelp()
{
    QString help = QCoreApplication::translate(
        "pelmar-words", "pelmar-words: the teacher's companion to PelmarTEST.\n\n"
                        "Usage: pelmar-words COMMAND [options] FILE...\n\nCommands:\n");
    // The width of -8 pads on the right to eight places, the length of "progress", the longest
    // name: "check" gets three blanks. A longer name would push its summary out of the column.
    for (const Command &command : Commands)
        help += QStringLiteral("  %1  %2\n")
                    .arg(QLatin1String(command.name), -8)
                    .arg(Translated(command.summary));
    help += QCoreApplication::translate("pelmar-words", "\nExamples:\n");
    // An example text may hold several command lines; the overall help shows the first line of
    // each, CommandHelp the whole text.
    for (const Command &command : Commands)
        help += QStringLiteral("  %1\n").arg(QString::fromUtf8(command.example).section(u'\n', 0, 0));
    help += QCoreApplication::translate("pelmar-words",
                                        "\n\"pelmar-words COMMAND --help\" describes each command.\n");
    return help;
}

// The parser must already hold the command's options and --help, as its help text is cut up here
// for the list of options.
QString CommandHelp(const Command &command, const QCommandLineParser &parser)
{
    // Passing the three texts to one arg() call fills the markers in a single pass, so a percent
    // sign with a digit inside one text is not taken for the marker of the next.
    QString help =
        QCoreApplication::translate("pelmar-words", "Usage: pelmar-words %1 [options] %2\n\n%3\n\nOptions:\n")
            .arg(QLatin1String(command.name), QLatin1String(command.synopsis),
                 Translated(command.description));
    // Qt's own option list, without its usage line; its headings are in Qt's own translation.
    QString options = parser.helpText();
    const char *const qtOptions = "Options:";
    const char *const qtArguments = "Arguments:";
    // helpText() prints its headings through Qt's own translation, so the heading to search for is
    // looked up in the same context; a fixed English "Options:" would not be found once a Qt
    // translation with another wording is installed.
    const QString optionsHeading = QCoreApplication::translate("QCommandLineParser", qtOptions);
    // Drops the heading along with what stands before it; the extra 1 is the line break after the
    // heading, so the text starts at the first option.
    options = options.mid(options.indexOf(optionsHeading) + optionsHeading.size() + 1);
    // An "Arguments:" part follows the options when positional arguments were described to the
    // parser. indexOf gives -1 without one and the whole text is kept; otherwise the cut comes
    // just after the line break at that position.
    const qsizetype arguments =
        options.indexOf(u'\n' + QCoreApplication::translate("QCommandLineParser", qtArguments));
    help += options.left(arguments < 0 ? options.size() : arguments + 1);
    // The entry for make is known by its function, not its name, so renaming the command in the
    // table keeps this list.
    if (command.addOptions == AddMakeOptions)
        help += QCoreApplication::translate("pelmar-words", "\nLists it reads:\n") + ListFormatsText();
    help += QCoreApplication::translate("pelmar-words", "\nExample:\n  %1\n")
                .arg(QString::fromUtf8(command.example));
    return help;
}
} // namespace

int RunWords(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // value(1) gives an empty string when no command was typed, so that case falls into the help
    // branch below instead of reading past the list.
    const QString name = arguments.value(1);
    if (name.isEmpty() || name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        const Command *command = FindCommand(arguments.value(2));
        // "help" with no command, or with an unknown one, shows the general help. When nothing was
        // typed at all it counts as a mistake: the text goes to err with the status Failed.
        if (!command) {
            (name.isEmpty() ? err : out) << ToolHelp();
            return name.isEmpty() ? Failed : 0;
        }
        // "help retry" becomes "retry --help" and runs through here once more. The name is then
        // one that FindCommand just found, and no entry is called "help", so the call does not
        // repeat.
        return RunWords({arguments.value(0), arguments.value(2), QStringLiteral("--help")}, out, err);
    }
    if (name == QLatin1String("--version")) {
        out << "pelmar-words " << PELMAR_VERSION << '\n';
        return 0;
    }
    const Command *command = FindCommand(name);
    if (!command) {
        err << QCoreApplication::translate("pelmar-words", "pelmar-words: unknown command \"%1\"").arg(name)
            << "\n\n"
            << ToolHelp();
        return Failed;
    }

    QCommandLineParser parser;
    // Must match the mode of the probes in WithOptionalValuesSplit. It lets "-title" stand for
    // "--title" instead of being read as a row of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")},
                      QCoreApplication::translate("pelmar-words", "Show this help.")});
    command->addOptions(parser);

    const QString commandName = QLatin1String(command->name);
    QStringList commandArguments = arguments;
    // The command's name has to go, or it would count as the first input file. The program's name
    // stays, as parse() skips the first entry.
    commandArguments.removeAt(1);
    // parse(), unlike process(), neither prints nor ends the program on an error, so the message
    // and the status stay in this function's hands.
    if (!parser.parse(WithOptionalValuesSplit(commandArguments, command->addOptions))) {
        err << "pelmar-words " << commandName << ": " << parser.errorText() << '\n'
            << QCoreApplication::translate("pelmar-words", "\"pelmar-words %1 --help\" lists the options")
                   .arg(commandName)
            << '\n';
        return Failed;
    }
    // Asked after a successful parse and before the run: "retry --help" needs no record files, but
    // an unknown option beside --help is still an error.
    if (parser.isSet(QStringLiteral("help"))) {
        out << CommandHelp(*command, parser);
        return 0;
    }
    // Handlers are tried from top to bottom and the first that fits wins, so the one for Exception
    // has to stay last, or it could take the errors meant for the more specific ones. An exception
    // of another type passes on to the caller.
    try {
        return command->run(parser, out, err);
    } catch (const Refusal &refusal) {
        err << "pelmar-words " << commandName << ": " << refusal.message << '\n';
    } catch (const EFOpenError &) {
        // The library's message is the program's Japanese one; the tool speaks English.
        err << "pelmar-words " << commandName << ": "
            << QCoreApplication::translate("pelmar-words", "a file cannot be opened for reading") << '\n';
    } catch (const EFCreateError &error) {
        // The old file, if any, is as it was: the write never replaced it.
        const QString output = parser.value(QStringLiteral("output"));
        // A nonzero Error() is handed to strerror, whose text comes in the system's 8-bit encoding
        // and is decoded as such; with zero there is no reason to name.
        err << "pelmar-words " << commandName << ": "
            << (error.Error()
                    ? QCoreApplication::translate("pelmar-words",
                                                  "%1 cannot be written (%2); nothing was changed")
                          .arg(output, QString::fromLocal8Bit(std::strerror(error.Error())))
                    : QCoreApplication::translate("pelmar-words", "%1 cannot be written; nothing was changed")
                          .arg(output))
            << '\n';
    } catch (const Exception &error) {
        err << error.Message() << '\n';
    }
    // Reached after each of the handlers above; a run that returns normally has already passed on
    // its own status.
    return Failed;
}
