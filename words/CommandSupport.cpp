/*
 * Groundwork the commands share: declaring options, turning their text into checked values,
 * vetting paths and sizes, reading records and reporting on a written file. Arguments go through
 * WithOptionalValuesSplit before the real parse, so that a flag from AddOptionalValueOption works
 * bare or with a value. The checks return no status; they throw a Refusal with a message for the
 * user. CheckReadable and CheckInputSize look only at file information and belong before the first
 * read, CheckOutput before the write.
 */
#include "CommandSupport.h"

#include "Check.h"
#include "Problems.h"
#include "RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// A flag in QCommandLineParser takes no value, so the value travels in a hidden twin named after
// the flag's first name: "mark" gets "mark-value".
void AddOptionalValueOption(QCommandLineParser &parser, const QCommandLineOption &flag)
{
    parser.addOption(flag);
    QCommandLineOption value(flag.names().constFirst() + QStringLiteral("-value"), QString(),
                             QStringLiteral("VALUE"));
    value.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(value);
}

// Empty for a bare flag, for "--mark=" and for no flag at all; only isSet(name) tells whether the
// flag was given.
QString OptionalValue(const QCommandLineParser &parser, const QString &name)
{
    return parser.value(name + QStringLiteral("-value"));
}

// Turns --mark=x into --mark --mark-value=x for flags that have a twin and leaves other arguments
// as they are. addOptions must register the same options as the real parser, or the probes answer
// wrongly.
QStringList WithOptionalValuesSplit(const QStringList &arguments,
                                    void (*addOptions)(QCommandLineParser &parser))
{
    // The command's own options answer each question, as the real parse will read them.
    const auto parses = [&](const QStringList &probed, QStringList *positional = nullptr) {
        QCommandLineParser probe;
        probe.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        addOptions(probe);
        // parse() skips the first element as the program's name, so one has to stand before the
        // probed arguments.
        const bool parsed = probe.parse(QStringList{arguments.value(0)} + probed);
        if (positional)
            *positional = probe.positionalArguments();
        return parsed;
    };
    QStringList split = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--")) { // the rest are files, whatever they look like
            split += arguments.mid(i);
            break;
        }
        const qsizetype equals = argument.indexOf(u'=');
        if (argument.startsWith(QLatin1String("--")) && equals > 0) {
            // Only the first '=' divides: --mark=a=b has equals 6 and gives --mark-value=a=b.
            const QString twin = argument.left(equals) + QStringLiteral("-value") + argument.mid(equals);
            if (parses({twin})) { // the twin exists only for such a flag
                // Both go in: the flag keeps isSet() true, the twin carries the value.
                split << argument.left(equals) << twin;
                continue;
            }
        } else if (argument.startsWith(u'-') && equals < 0 && i + 1 < arguments.size()) {
            // An option that takes a value takes the next argument as it stands.
            QStringList positional;
            // A trial word shows who takes it: after -o the option swallows it, after --force it
            // stays positional. Passing both arguments on together keeps a title that reads
            // "--mark=x" from being split. An unknown option fails the probe and is left for the
            // real parse to report.
            if (parses({argument, QStringLiteral("value")}, &positional) && positional.isEmpty()) {
                split += arguments.mid(i, 2);
                ++i;
                continue;
            }
        }
        split.append(argument);
    }
    return split;
}

void AddOutputOptions(QCommandLineParser &parser)
{
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("The file to write."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("force"), QStringLiteral("Replace the -o file if it exists.")});
}

void AddHeaderOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {QStringLiteral("title"), QStringLiteral("The test's title (line 1)."), QStringLiteral("T")});
    parser.addOption(
        {QStringLiteral("font"), QStringLiteral("Font size in points, 9 to 28."), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("seconds"), QStringLiteral("Seconds per question, 5 or more."), QStringLiteral("N")});
}

// Changes only the fields whose option was given, so the caller fills the header with its defaults
// first.
void ApplyHeaderOptions(const QCommandLineParser &parser, QuestionHeader &header)
{
    if (parser.isSet(QStringLiteral("title"))) {
        QList<qsizetype> unheld;
        header.title = UnicodeToSjis(parser.value(QStringLiteral("title")), &unheld);
        if (!unheld.isEmpty())
            throw Refusal{QStringLiteral("--title: Shift-JIS cannot hold every character of it")};
    }
    if (const auto font = NumberOption(parser, QStringLiteral("font"), FontSizeFrom, FontSizeTo))
        header.fontSize = *font;
    if (const auto seconds = NumberOption(parser, QStringLiteral("seconds"), SecondsAtLeast, 3600))
        header.seconds = *seconds;
}

// A folder gives way to its own record files, sorted by name and without its subfolders; any other
// argument passes unchanged, even a missing file, which CheckReadable refuses later.
QStringList RecordPaths(const QStringList &arguments)
{
    QStringList paths;
    for (const QString &argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            paths.append(argument);
            continue;
        }
        const QFileInfoList files = QDir(argument).entryInfoList(
            {QStringLiteral("*.rec"), QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        if (files.isEmpty())
            throw Refusal{QStringLiteral("%1: no record files (*.rec, *.txt) in this folder").arg(argument)};
        for (const QFileInfo &file : files)
            paths.append(file.filePath());
    }
    return paths;
}

std::optional<int> NumberOption(const QCommandLineParser &parser, const QString &name, int from, int to)
{
    if (!parser.isSet(name))
        return std::nullopt;
    bool ok = false;
    // ok turns false for "12.5", for an empty value and for a number beyond int, so these are
    // refused like one out of range.
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < from || value > to)
        throw Refusal{QStringLiteral("--%1 %2: give a whole number from %3 to %4")
                          .arg(name, parser.value(name))
                          .arg(from)
                          .arg(to)};
    return value;
}

// What stands at a path without following a link: empty for nothing or a regular file.
static QString UnwritableKind(const QString &path)
{
    struct stat status;
    // A name not yet taken makes lstat fail and passes; any other lstat failure passes too and is
    // left to the write.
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

// Never anything but a regular file: a link would be written through, a pipe or device replaced.
void CheckOutput(const QString &output, const QStringList &inputs, bool force)
{
    if (output.isEmpty())
        throw Refusal{QStringLiteral("name the file to write with -o")};
    // Comes before the exists() tests, which follow links: a link to a missing file would look
    // like a free name there.
    if (const QString kind = UnwritableKind(output); !kind.isEmpty())
        throw Refusal{
            QStringLiteral("%1 is %2; -o writes only a regular file or a new name").arg(output, kind)};
    const QFileInfo target(output);
    // Canonical paths make "./a.dat" and "a.dat" equal. They are empty for missing files, hence
    // both exists() tests. --force does not lift this refusal.
    for (const QString &input : inputs)
        if (target.exists() && QFileInfo(input).exists() &&
            target.canonicalFilePath() == QFileInfo(input).canonicalFilePath())
            throw Refusal{QStringLiteral("%1 is an input; choose another file for -o").arg(output)};
    if (target.exists() && !force)
        throw Refusal{QStringLiteral("%1 exists; add --force to replace it").arg(output)};
}

// Named before anything is read, since the library's open error speaks Japanese.
void CheckReadable(const QStringList &inputs)
{
    for (const QString &input : inputs)
        if (!QFileInfo(input).isFile() || !QFileInfo(input).isReadable())
            throw Refusal{QStringLiteral("%1 cannot be opened for reading").arg(input)};
}

namespace {
QString SizeText(qint64 bytes)
{
    // Units are powers of two: 1610612736 bytes read "1.5 GB", 536870912 read "512.0 MB".
    return bytes >= qint64(1) << 30 ? QStringLiteral("%1 GB").arg(double(bytes) / (1 << 30), 0, 'f', 1)
                                    : QStringLiteral("%1 MB").arg(double(bytes) / (1 << 20), 0, 'f', 1);
}
} // namespace

// The limit holds for each file and for the running sum: two files of 60% of it pass singly, but
// the second is refused for the total. A file given twice counts twice.
void CheckInputSize(const QStringList &inputs)
{
    qint64 total = 0;
    for (const QString &input : inputs) {
        const qint64 size = QFileInfo(input).size();
        total += size;
        const QString limit = QStringLiteral("pelmar-words reads at most %1 MiB").arg(InputLimit >> 20);
        if (size > InputLimit)
            throw Refusal{QStringLiteral("%1 is %2; %3").arg(input, SizeText(size), limit)};
        if (total > InputLimit)
            throw Refusal{QStringLiteral("the inputs are %1 together; %2").arg(SizeText(total), limit)};
    }
}

// A note goes to err and reading continues; the records keep the order of the paths.
QList<RecordInput> ReadRecords(const QStringList &paths, QTextStream &err)
{
    QList<RecordInput> records;
    for (const QString &path : paths) {
        QString note;
        records.append(RecordInput{path, ReadRecordLines(path, &note)});
        if (!note.isEmpty())
            err << note << '\n';
    }
    return records;
}

void Describe(QTextStream &out, const QString &path, const QuestionHeader &header, qsizetype pairs)
{
    out << "wrote " << path << ": " << pairs << " pairs, title \"" << SjisToUnicode(header.title)
        << "\", font " << header.fontSize << ", " << header.seconds << " seconds per question\n";
}

void ShowWarnings(QTextStream &out, const QString &path, const AnsiString &bytes)
{
    // Findings are capped per kind while counts run on: with a cap of 50 and a count of 62, the
    // closing line speaks of 12 more.
    const CheckReport report = CheckQuestionBytes(path, bytes, Problems::KeptPerKind);
    for (const Finding &finding : report.findings)
        out << path << ':' << finding.line << ": warning: " << finding.message << '\n';
    for (qint64 count : report.counts)
        if (count > Problems::KeptPerKind)
            out << "... and " << count - Problems::KeptPerKind << " more warnings of this kind; the first "
                << Problems::KeptPerKind << " are listed\n";
}
