/*
 * Runs the pelmar-words tool: RunWords finds the command in the table, builds its option parser
 * and hands the parsed line to RunCheck, RunMake, RunRetry or RunProgress. These check their
 * arguments, leave the real work to the library and return the exit status. Make and retry compose
 * the whole output in memory before they open the file, so a problem with the content leaves the
 * disk untouched. What cannot be followed is thrown, as a Refusal or a library exception, and
 * RunWords turns it into a message on err and the status Failed.
 */
#include "Commands.h"

#include "Check.h"
#include "Exceptions.h"
#include "FileBytes.h"
#include "Make.h"
#include "Progress.h"
#include "RecordFile.h"
#include "Retry.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace {
// The same number as the check command's status for errors, so 2 means failure for every command.
constexpr int Failed = 2;

// A command line that cannot be followed, or an input that cannot be used.
struct Refusal
{
    // Printed after "pelmar-words COMMAND: " and before a line break, so it contains neither.
    QString message;
};

const char ToolHelp[] = R"(pelmar-words: the teacher's companion to PelmarTEST.

Usage: pelmar-words COMMAND [options] FILE...

Commands:
  check     report what the quiz will make of question files
  make      build a question file from CSV/TSV, KVTML or question files
  retry     a question file of the pairs a learner missed
  progress  the summary lines of record files as a table and a chart

Examples:
  pelmar-words check lesson1.dat
  pelmar-words make words.csv --header --title "Lesson 1" -o lesson1.dat
  pelmar-words retry hana.rec --from lesson1.dat -o hana-retry.dat
  pelmar-words progress hana.rec -o hana.png

"pelmar-words COMMAND --help" describes each command.
)";

// One row of the help and of the command lookup. The texts carry their own line breaks, as
// CommandHelp does not wrap them.
struct Command
{
    // Compared exactly, case included, with the first argument.
    const char *name;
    const char *syntax;
    const char *description;
    // CommandHelp indents only the first line by two blanks; a second line brings its own, as in
    // the rows for check and make.
    const char *example;
};

// A row here is not enough for a new command: RunWords also picks options and the function to run
// by name, and a name it does not test for is run as progress.
const Command Commands[] = {
    {"check", "FILE.dat...",
     "Reads each question file as the quiz loads it and reports its title, font size, seconds per\n"
     "question and pairs, with warnings (empty sides, an unpaired last line, bytes that are not\n"
     "Shift-JIS, a meaning twice among four neighbouring pairs) and errors (fewer than four pairs,\n"
     "not a question file). Exit status 0 when clean, 1 with warnings, 2 with errors.",
     "pelmar-words check lesson1.dat lesson2.dat\n  pelmar-words check --json *.dat"},
    {"make", "INPUT... -o OUT.dat",
     "Builds a question file (Shift-JIS, CR LF) from CSV or TSV files (UTF-8 or UTF-16), KVTML 2.0\n"
     "files and question files, in the order given. A character Shift-JIS cannot hold and an empty\n"
     "side are listed with file, line and column, and nothing is written.",
     "pelmar-words make words.csv --header --columns 2,1 --title \"Lesson 1\" -o lesson1.dat\n"
     "  pelmar-words make animals.kvtml --columns en,ja -o animals.dat"},
    {"retry", "RECORD.rec... -o OUT.dat",
     "Builds a question file of the pairs missed in record files (wrong, timed out, skipped), most\n"
     "often missed first, each once. With --from the pairs and the header come from that question\n"
     "file; without it the side holding Japanese becomes the meaning.",
     "pelmar-words retry hana.rec --from lesson1.dat -o hana-retry.dat"},
    {"progress", "RECORD.rec... [-o CHART.png|CHART.svg]",
     "Lists the summary lines written with 書込み (date, name, percent, questions, title) in date\n"
     "order and, with -o, draws the percent over the dates, one line per test title.",
     "pelmar-words progress hana.rec ken.rec -o class.png"},
};

// Null when no command has that name, the empty name included. The pointer goes into the constant
// table and stays valid for the whole run.
const Command *FindCommand(const QString &name)
{
    for (const Command &command : Commands)
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

QString CommandHelp(const Command &command, const QCommandLineParser &parser)
{
    QString help = QStringLiteral("Usage: pelmar-words %1 [options] %2\n\n%3\n\nOptions:\n")
                       .arg(QLatin1String(command.name), QLatin1String(command.syntax),
                            QString::fromUtf8(command.description));
    // Qt's own option list, without its usage line.
    QString options = parser.helpText();
    // The 9 covers the eight characters of "Options:" and the line break after them, so the list
    // starts at its first option.
    options = options.mid(options.indexOf(QLatin1String("Options:")) + 9);
    const qsizetype arguments = options.indexOf(QLatin1String("\nArguments:"));
    // An "Arguments:" section appears only if positional arguments are declared, and RunWords
    // declares none, so the whole list is normally kept. Were there one, the + 1 keeps the line
    // break that ends the last option.
    help += options.left(arguments < 0 ? options.size() : arguments + 1);
    help += QStringLiteral("\nExample:\n  %1\n").arg(QString::fromUtf8(command.example));
    return help;
}

// An absent option is not an error: nullopt lets the caller keep its own value. One that is
// present must be a whole number within both bounds, so --seconds 4000 is refused against the
// upper bound of 3600.
std::optional<int> NumberOption(const QCommandLineParser &parser, const QString &name, int from, int to)
{
    if (!parser.isSet(name))
        return std::nullopt;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < from || value > to)
        throw Refusal{QStringLiteral("--%1 %2: give a whole number from %3 to %4")
                          .arg(name, parser.value(name))
                          .arg(from)
                          .arg(to)};
    return value;
}

// What stands at a path without following a link: empty for nothing or a regular file.
QString UnwritableKind(const QString &path)
{
    struct stat status;
    // lstat looks at the link itself; stat would report the file behind it and the symbolic link
    // test below could never be true. A failing lstat counts as a free name.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return {};
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("a symbolic link");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

// The one file a command writes: never an input, never anything but a regular file (a link
// would be written through, a pipe or device replaced), and an existing one only when asked.
void CheckOutput(const QString &output, const QStringList &inputs, bool force)
{
    // RunProgress skips this check when -o is absent, so this refusal concerns make and retry,
    // which cannot do without a file.
    if (output.isEmpty())
        throw Refusal{QStringLiteral("name the file to write with -o")};
    // Has to precede the exists() tests: they follow links, and a link to a missing file would
    // pass there as a new name.
    if (const QString kind = UnwritableKind(output); !kind.isEmpty())
        throw Refusal{
            QStringLiteral("%1 is %2; -o writes only a regular file or a new name").arg(output, kind)};
    const QFileInfo target(output);
    // Compares the files behind the names, so another spelling of the path or an input reached
    // through a link is caught. Missing files have an empty canonical path and would all match
    // each other without the exists() tests.
    for (const QString &input : inputs)
        if (target.exists() && QFileInfo(input).exists() &&
            target.canonicalFilePath() == QFileInfo(input).canonicalFilePath())
            throw Refusal{QStringLiteral("%1 is an input; choose another file for -o").arg(output)};
    // The last test, so --force lifts this refusal alone and none of those above.
    if (target.exists() && !force)
        throw Refusal{QStringLiteral("%1 exists; add --force to replace it").arg(output)};
}

// Named before anything is read, since the library's open error speaks Japanese.
void CheckReadable(const QStringList &inputs)
{
    // isFile() follows links, so a link to a regular file will do, while a folder or a pipe is
    // refused. The first bad input ends the check.
    for (const QString &input : inputs)
        if (!QFileInfo(input).isFile() || !QFileInfo(input).isReadable())
            throw Refusal{QStringLiteral("%1 cannot be opened for reading").arg(input)};
}

// Each path stays with its lines, so that later messages can name the file a line came from.
QList<RecordInput> ReadRecords(const QStringList &paths)
{
    QList<RecordInput> records;
    for (const QString &path : paths)
        records.append(RecordInput{path, ReadRecordLines(path)});
    return records;
}

// Shared by make and retry. No defaults are set here: an option left out has to stay
// distinguishable from one given, as NumberOption asks isSet().
void AddHeaderOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {QStringLiteral("title"), QStringLiteral("The test's title (line 1)."), QStringLiteral("T")});
    parser.addOption(
        {QStringLiteral("font"), QStringLiteral("Font size in points, 9 to 28."), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("seconds"), QStringLiteral("Seconds per question, 5 or more."), QStringLiteral("N")});
}

// Covers the two numbers only; RunRetry sets the title itself, since that can fail on characters.
// RunMake does not come through here but passes its numbers on in MakeOptions.
void ApplyHeaderOptions(const QCommandLineParser &parser, QuestionHeader &header)
{
    if (const auto font = NumberOption(parser, QStringLiteral("font"), FontSizeFrom, FontSizeTo))
        header.fontSize = *font;
    if (const auto seconds = NumberOption(parser, QStringLiteral("seconds"), SecondsAtLeast, 3600))
        header.seconds = *seconds;
}

void Describe(QTextStream &out, const QString &path, const QuestionHeader &header, qsizetype pairs)
{
    // The header holds its title in Shift-JIS, so it is converted back for the Unicode stream.
    out << "wrote " << path << ": " << pairs << " pairs, title \"" << SjisToUnicode(header.title)
        << "\", font " << header.fontSize << ", " << header.seconds << " seconds per question\n";
}

// The file just written, checked as the quiz would load it; its warnings are worth seeing.
void ShowWarnings(QTextStream &out, const QString &path, const AnsiString &bytes)
{
    // Works on the bytes the caller has just written, which saves reading the file again. The
    // findings do not alter the exit status.
    const CheckReport report = CheckQuestionBytes(path, bytes);
    for (const Finding &finding : report.findings)
        out << path << ':' << finding.line << ": warning: " << finding.message << '\n';
}

int RunCheck(QCommandLineParser &parser, QTextStream &out)
{
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        throw Refusal{QStringLiteral("name at least one question file")};
    int status = 0;
    QJsonArray json;
    for (const QString &file : files) {
        const CheckReport report = CheckQuestionFile(file);
        // The worst file decides: statuses 0, 2 and 1 give 2.
        status = std::max(status, report.exitStatus());
        // Plain reports are printed as they come, while JSON is collected so that the output is
        // one document and not one per file.
        if (parser.isSet(QStringLiteral("json")))
            json.append(CheckReportJson(report));
        else
            PrintCheckReport(out, report);
    }
    // The status in the document is the same number the process returns.
    if (parser.isSet(QStringLiteral("json")))
        out << QJsonDocument(QJsonObject{{QStringLiteral("files"), json}, {QStringLiteral("status"), status}})
                   .toJson(QJsonDocument::Indented);
    return status;
}

int RunMake(QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    MakeOptions options;
    options.inputs = parser.positionalArguments();
    if (options.inputs.isEmpty())
        throw Refusal{QStringLiteral("name at least one input file")};
    const QString output = parser.value(QStringLiteral("output"));
    // Both checks run before MakeQuestionFile, so a mistyped path or a forgotten --force shows up
    // before any input is converted.
    CheckReadable(options.inputs);
    CheckOutput(output, options.inputs, parser.isSet(QStringLiteral("force")));
    if (parser.isSet(QStringLiteral("title")))
        options.title = parser.value(QStringLiteral("title"));
    // Stays nullopt without the option, which leaves the choice of a value to MakeQuestionFile.
    options.fontSize = NumberOption(parser, QStringLiteral("font"), FontSizeFrom, FontSizeTo);
    options.seconds = NumberOption(parser, QStringLiteral("seconds"), SecondsAtLeast, 3600);
    options.header = parser.isSet(QStringLiteral("header"));
    options.replace = parser.isSet(QStringLiteral("replace"));
    if (parser.isSet(QStringLiteral("columns"))) {
        // "2,1" gives "2" for English and "1" for Japanese, and blanks around either are dropped.
        // "1," and "1,2,3" are refused. Whether the columns exist cannot be known here, before the
        // input is read.
        const QStringList columns = parser.value(QStringLiteral("columns")).split(QLatin1Char(','));
        if (columns.size() != 2 || columns.at(0).trimmed().isEmpty() || columns.at(1).trimmed().isEmpty())
            throw Refusal{QStringLiteral("--columns: give two columns, English first: --columns 2,1")};
        options.englishColumn = columns.at(0).trimmed();
        options.japaneseColumn = columns.at(1).trimmed();
    }

    const MadeFile made = MakeQuestionFile(options);
    // One problem is enough to stop, but all of them are listed first, so the user can mend them
    // in one go.
    if (!made.problems.isEmpty()) {
        for (const QString &problem : made.problems)
            err << problem << '\n';
        err << "nothing written: " << made.problems.size() << " problem"
            << (made.problems.size() == 1 ? "" : "s")
            << (options.replace ? "" : "; --replace writes '?' for characters Shift-JIS cannot hold") << '\n';
        return Failed;
    }
    // The same bytes go to the file and to ShowWarnings, so the warnings describe exactly what was
    // written.
    const AnsiString bytes = ComposeQuestionFile(made.header, made.pairs);
    WriteFileBytes(output, bytes);
    Describe(out, output, made.header, made.pairs.size());
    if (made.replaced > 0)
        out << made.replaced << " character" << (made.replaced == 1 ? "" : "s") << " written as '?'\n";
    if (made.lineBreaks > 0)
        out << made.lineBreaks << " line break" << (made.lineBreaks == 1 ? "" : "s")
            << " inside fields written as a blank\n";
    ShowWarnings(out, output, bytes);
    return 0;
}

int RunRetry(QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    const QStringList records = parser.positionalArguments();
    if (records.isEmpty())
        throw Refusal{QStringLiteral("name at least one record file")};
    const QString output = parser.value(QStringLiteral("output"));
    // Collects everything the output must not overwrite: the records and, if given, the --from
    // file.
    QStringList inputs = records;
    std::optional<QuestionFile> from;
    if (parser.isSet(QStringLiteral("from"))) {
        const QString path = parser.value(QStringLiteral("from"));
        inputs.append(path);
        // Checked ahead of the records because the file is read on the next line.
        CheckReadable({path});
        from = ReadQuestionFile(path);
        // header() is called further down and draws on the header lines, so a shorter file has to
        // be turned away first.
        if (from->lines.size() < HeaderLines)
            throw Refusal{
                QStringLiteral("%1: not a question file (fewer than the four header lines)").arg(path)};
    }
    CheckReadable(records);
    CheckOutput(output, inputs, parser.isSet(QStringLiteral("force")));

    // The built-in header is filled by position, so these values depend on the order of the fields
    // in QuestionHeader.
    QuestionHeader header = from ? from->header() : QuestionHeader{"復習"_sjis, 14, {}, 10};
    // Names the first record only, even when several were given. With --from the note of that file
    // is kept.
    if (!from)
        header.note =
            UnicodeToSjis(QStringLiteral("pairs missed in %1").arg(QFileInfo(records.first()).fileName()));
    if (parser.isSet(QStringLiteral("title"))) {
        QList<qsizetype> unheld;
        header.title = UnicodeToSjis(parser.value(QStringLiteral("title")), &unheld);
        if (!unheld.isEmpty())
            throw Refusal{QStringLiteral("--title: Shift-JIS cannot hold every character of it")};
    }
    // Comes after the header is filled, so that --font and --seconds win over the --from file and
    // over the built-in values.
    ApplyHeaderOptions(parser, header);

    // A null pointer stands for "no question file". Otherwise it points into from, which lives
    // until the end of this function.
    const MissedPairs missed = FindMissedPairs(ReadRecords(records), from ? &*from : nullptr);
    // Printed before the count is tested, so the notes appear even when too few pairs remain.
    for (const QString &note : missed.notes)
        err << note << '\n';
    // Three missed pairs, for instance, end here with nothing written, and an existing output file
    // stays as it is.
    if (missed.pairs.size() < MinimumPairs) {
        err << "nothing written: " << missed.pairs.size()
            << " missed pairs, and the quiz needs at least four to ask a question\n";
        return Failed;
    }
    const AnsiString bytes = ComposeQuestionFile(header, missed.pairs);
    WriteFileBytes(output, bytes);
    Describe(out, output, header, missed.pairs.size());
    ShowWarnings(out, output, bytes);
    return 0;
}

int RunProgress(QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    const QStringList records = parser.positionalArguments();
    if (records.isEmpty())
        throw Refusal{QStringLiteral("name at least one record file")};
    const QString output = parser.value(QStringLiteral("output"));
    CheckReadable(records);
    // The chart is optional: without -o only the table is printed. Path and suffix are tested
    // before the records are read, so a wrong suffix costs no work.
    if (!output.isEmpty()) {
        CheckOutput(output, records, parser.isSet(QStringLiteral("force")));
        if (!IsChartSuffix(output))
            throw Refusal{QStringLiteral("-o %1: the chart is written as .png or .svg").arg(output)};
    }
    const QList<Result> results = CollectResults(ReadRecords(records));
    if (results.isEmpty()) {
        err << "no summary lines (written with 書込み) in " << records.join(QStringLiteral(", ")) << '\n';
        return Failed;
    }
    PrintResults(out, results);
    // Results without a readable date are in the table already; each is reported with file and
    // line so that the user can find it.
    for (const Result &result : results)
        if (!result.summary.date.isValid())
            err << result.path << ':' << result.line << ": the date \""
                << SjisToUnicode(result.summary.dateText)
                << "\" reads in no known format; left out of the chart\n";
    if (!output.isEmpty()) {
        // The table has been printed by now, so it is not lost if the chart cannot be written.
        SaveChart(output, results);
        out << "wrote " << output << '\n';
    }
    return 0;
}
} // namespace

int RunWords(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // Index 0 is the program itself. value() gives an empty string past the end, so a bare call
    // needs no test of its own.
    const QString name = arguments.value(1);
    if (name.isEmpty() || name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        const Command *command = FindCommand(arguments.value(2));
        // Help that was asked for goes to out with status 0, also after "help" with an unknown
        // command. A call without a command is an error: the same text goes to err with status 2.
        if (!command) {
            (name.isEmpty() ? err : out) << ToolHelp;
            return name.isEmpty() ? Failed : 0;
        }
        // "help make" becomes "make --help". The new first argument is a known command, so the
        // call goes only one level deep.
        return RunWords({arguments.value(0), arguments.value(2), QStringLiteral("--help")}, out, err);
    }
    if (name == QLatin1String("--version")) {
        out << "pelmar-words " << PELMAR_VERSION << '\n';
        return 0;
    }
    const Command *command = FindCommand(name);
    if (!command) {
        err << "pelmar-words: unknown command \"" << name << "\"\n\n" << ToolHelp;
        return Failed;
    }

    QCommandLineParser parser;
    // Makes -font 12 mean --font 12; by default Qt would read it as the four short options f, o, n
    // and t.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")});
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The file to write."), QStringLiteral("FILE"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replace the -o file if it exists."));
    const QString commandName = QLatin1String(command->name);
    if (commandName == QLatin1String("check")) {
        parser.addOption({QStringLiteral("json"), QStringLiteral("Print the reports as JSON.")});
    } else if (commandName == QLatin1String("make")) {
        parser.addOption(output);
        parser.addOption(force);
        AddHeaderOptions(parser);
        parser.addOption(
            {QStringLiteral("header"), QStringLiteral("CSV/TSV: the first row names the columns; skip it.")});
        parser.addOption(
            {QStringLiteral("columns"),
             QStringLiteral("The English and the Japanese column, from 1 (CSV/TSV), or translation "
                            "identifiers by id, locale or name (KVTML). Default 1,2 and 0,1."),
             QStringLiteral("E,J")});
        parser.addOption(
            {QStringLiteral("replace"),
             QStringLiteral("Write '?' for characters Shift-JIS cannot hold, and a blank for a line "
                            "break inside a field.")});
    } else if (commandName == QLatin1String("retry")) {
        parser.addOption(output);
        parser.addOption(force);
        parser.addOption({QStringLiteral("from"),
                          QStringLiteral("The question file the records were played from."),
                          QStringLiteral("FILE")});
        AddHeaderOptions(parser);
    } else {
        parser.addOption(output);
        parser.addOption(force);
    }

    // The parser expects options and files right after the program's name. Left in place, "make"
    // would be taken for the first input file.
    QStringList commandArguments = arguments;
    commandArguments.removeAt(1);
    // Unlike process(), parse() does not end the program on an error, so the message can go to err
    // and the status back to the caller.
    if (!parser.parse(commandArguments)) {
        err << "pelmar-words " << commandName << ": " << parser.errorText() << '\n'
            << "\"pelmar-words " << commandName << " --help\" lists the options\n";
        return Failed;
    }
    // Tested before the command runs, so "make --help" works without an input or -o.
    if (parser.isSet(QStringLiteral("help"))) {
        out << CommandHelp(*command, parser);
        return 0;
    }
    try {
        if (commandName == QLatin1String("check"))
            return RunCheck(parser, out);
        if (commandName == QLatin1String("make"))
            return RunMake(parser, out, err);
        if (commandName == QLatin1String("retry"))
            return RunRetry(parser, out, err);
        // Reached by progress alone, the one command left after the three tests.
        return RunProgress(parser, out, err);
    } catch (const Refusal &refusal) {
        err << "pelmar-words " << commandName << ": " << refusal.message << '\n';
    } catch (const EFOpenError &) {
        // The library's message is the program's Japanese one; the tool speaks English.
        err << "pelmar-words " << commandName << ": a file cannot be opened for reading\n";
    } catch (const EFCreateError &error) {
        // The old file, if any, is as it was: the write never replaced it.
        err << "pelmar-words " << commandName << ": " << parser.value(QStringLiteral("output"))
            << " cannot be written"
            << (error.Error()
                    ? QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error.Error())))
                    : QString())
            << "; nothing was changed\n";
    } catch (const Exception &error) {
        // No command name in front, since such messages can bring their own place: an error in a
        // KVTML file already starts with the file and the line.
        err << error.Message() << '\n';
    }
    // Every path through the try block returns, so only a handler leads here.
    return Failed;
}
