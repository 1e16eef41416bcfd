#include "CommandSupport.h"

#include "Check.h"
#include "Exceptions.h"
#include "FileBytes.h"
#include "NaturalOrder.h"
#include "Problems.h"
#include "RecordFile.h"
#include "SystemFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

void AddOptionalValueOption(QCommandLineParser &parser, const QCommandLineOption &flag)
{
    parser.addOption(flag);
    QCommandLineOption value(flag.names().constFirst() + QStringLiteral("-value"), QString(),
                             QStringLiteral("VALUE"));
    value.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(value);
}

QString OptionalValue(const QCommandLineParser &parser, const QString &name)
{
    return parser.value(name + QStringLiteral("-value"));
}

QStringList WithOptionalValuesSplit(const QStringList &arguments,
                                    void (*addOptions)(QCommandLineParser &parser))
{
    // The command's own options answer each question, as the real parse will read them.
    const auto parses = [&](const QStringList &probed, QStringList *positional = nullptr) {
        QCommandLineParser probe;
        probe.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        addOptions(probe);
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
            const QString twin = argument.left(equals) + QStringLiteral("-value") + argument.mid(equals);
            if (parses({twin})) { // the twin exists only for such a flag
                split << argument.left(equals) << twin;
                continue;
            }
        } else if (argument.startsWith(u'-') && equals < 0 && i + 1 < arguments.size()) {
            // An option that takes a value takes the next argument as it stands.
            QStringList positional;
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
                      QCoreApplication::translate("pelmar-words", "The file to write."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("force"),
                      QCoreApplication::translate("pelmar-words", "Replace the -o file if it exists.")});
}

void AddHeaderOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("title"),
                      QCoreApplication::translate("pelmar-words", "The test's title (line 1)."),
                      QStringLiteral("T")});
    parser.addOption({QStringLiteral("font"),
                      QCoreApplication::translate("pelmar-words", "Font size in points, 9 to 28."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("seconds"),
                      QCoreApplication::translate("pelmar-words", "Seconds per question, 5 or more."),
                      QStringLiteral("N")});
}

void ApplyHeaderOptions(const QCommandLineParser &parser, QuestionHeader &header)
{
    if (parser.isSet(QStringLiteral("title"))) {
        QList<qsizetype> unheld;
        header.title = UnicodeToSjis(parser.value(QStringLiteral("title")), &unheld);
        if (!unheld.isEmpty())
            throw Refusal{QCoreApplication::translate(
                "pelmar-words", "--title: Shift-JIS cannot hold every character of it")};
    }
    if (const auto font = NumberOption(parser, QStringLiteral("font"), FontSizeFrom, FontSizeTo))
        header.fontSize = *font;
    if (const auto seconds = NumberOption(parser, QStringLiteral("seconds"), SecondsAtLeast, 3600))
        header.seconds = *seconds;
}

namespace {
// With QDir::System, also what is not a regular file, and links to nothing.
QFileInfoList RecordFilesIn(const QString &folder, QDir::Filters filters = QDir::Files)
{
    QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.rec"), QStringLiteral("*.txt")}, filters);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return NaturallyBefore(a.fileName(), b.fileName());
    });
    return files;
}

QString NoRecordsIn(const QString &folder)
{
    return QCoreApplication::translate("pelmar-words", "%1: no record files (*.rec, *.txt) in this folder")
        .arg(folder);
}

// What stands at a path, a link followed or not: empty for a regular file or for nothing.
QString KindOf(const QString &path, bool followLink)
{
    switch (KindAt(path, followLink)) {
    case FileKind::Missing:
    case FileKind::Regular:
        return {};
    case FileKind::Link:
        return QCoreApplication::translate("pelmar-words", "a symbolic link");
    case FileKind::Folder:
        return QCoreApplication::translate("pelmar-words", "a folder");
    case FileKind::Pipe:
        return QCoreApplication::translate("pelmar-words", "a named pipe");
    case FileKind::Device:
        return QCoreApplication::translate("pelmar-words", "a device");
    case FileKind::Socket:
        return QCoreApplication::translate("pelmar-words", "a socket");
    case FileKind::Other:
        break;
    }
    return QCoreApplication::translate("pelmar-words", "not a regular file");
}

bool Exists(const QString &path, bool followLink)
{
    return KindAt(path, followLink) != FileKind::Missing;
}

// Why a file that is there cannot be read, or empty when it can; nothing is opened.
QString Unreadable(const QString &path)
{
    if (!Exists(path, true))
        return Exists(path, false)
                   ? QCoreApplication::translate("pelmar-words", "a link to a file that is not there")
                   : QCoreApplication::translate("pelmar-words", "not found");
    if (const QString kind = KindOf(path, true); !kind.isEmpty())
        return kind;
    if (!MayRead(path))
        return QCoreApplication::translate("pelmar-words", "no right to read it");
    return {};
}
} // namespace

QStringList RecordPaths(const QStringList &arguments)
{
    QStringList paths;
    for (const QString &argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            paths.append(argument);
            continue;
        }
        const QFileInfoList files = RecordFilesIn(argument);
        if (files.isEmpty())
            throw Refusal{NoRecordsIn(argument)};
        for (const QFileInfo &file : files)
            paths.append(file.filePath());
    }
    return paths;
}

QList<RecordPath> FindRecords(const QStringList &arguments, QTextStream &err)
{
    QList<RecordPath> records;
    const auto take = [&](const QFileInfo &file, const QString &folder) {
        if (const QString why = Unreadable(file.filePath()); !why.isEmpty())
            err << QCoreApplication::translate("pelmar-words", "%1: left out: %2").arg(file.filePath(), why)
                << '\n';
        else
            records.append(RecordPath{file.filePath(), folder});
    };
    for (const QString &argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            records.append(RecordPath{argument, QString(), true});
            continue;
        }
        const qsizetype before = records.size();
        const QFileInfoList files = RecordFilesIn(argument, QDir::Files | QDir::System);
        for (const QFileInfo &file : files)
            take(file, QString());
        QStringList folders = QDir(argument).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        SortNaturally(folders);
        bool anyFound = !files.isEmpty();
        for (const QString &folder : std::as_const(folders)) {
            const QFileInfoList learnerFiles =
                RecordFilesIn(QDir(argument).filePath(folder), QDir::Files | QDir::System);
            anyFound = anyFound || !learnerFiles.isEmpty();
            for (const QFileInfo &file : learnerFiles)
                take(file, QDir(argument).filePath(folder));
        }
        if (!anyFound)
            throw Refusal{NoRecordsIn(argument)};
        if (records.size() == before)
            throw Refusal{
                QCoreApplication::translate("pelmar-words", "%1: no record file in this folder can be read")
                    .arg(argument)};
    }
    return records;
}

QStringList PathsOf(const QList<RecordPath> &records)
{
    QStringList paths;
    for (const RecordPath &record : records)
        paths.append(record.path);
    return paths;
}

QHash<QString, QString> LearnerFolders(const QList<RecordPath> &records)
{
    QHash<QString, QString> folders;
    for (const RecordPath &record : records)
        if (!record.folder.isEmpty())
            folders.insert(record.path, record.folder);
    return folders;
}

std::optional<int> NumberOption(const QCommandLineParser &parser, const QString &name, int from, int to)
{
    if (!parser.isSet(name))
        return std::nullopt;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < from || value > to)
        throw Refusal{
            QCoreApplication::translate("pelmar-words", "--%1 %2: give a whole number from %3 to %4")
                .arg(name, parser.value(name))
                .arg(from)
                .arg(to)};
    return value;
}

namespace {
// One file whatever the path: its device and inode; a new file's, its folder's and its name.
QString Identity(const QString &path)
{
    if (const QString identity = FileIdentity(path); !identity.isEmpty())
        return identity;
    const QFileInfo file(path);
    if (const QString folder = FileIdentity(file.absolutePath()); !folder.isEmpty())
        return folder + QLatin1Char('/') + file.fileName();
    return file.absoluteFilePath();
}
} // namespace

bool SameFile(const QString &a, const QString &b)
{
    return Identity(a) == Identity(b);
}

// Never anything but a regular file: a link would be written through, a pipe or device replaced.
void CheckOutput(const QString &output, const QStringList &inputs, bool force)
{
    if (output.isEmpty())
        throw Refusal{QCoreApplication::translate("pelmar-words", "name the file to write with -o")};
    if (const QString kind = KindOf(output, false); !kind.isEmpty())
        throw Refusal{QCoreApplication::translate("pelmar-words",
                                                  "%1 is %2; -o writes only a regular file or a new name")
                          .arg(output, kind)};
    for (const QString &input : inputs)
        if (SameFile(output, input))
            throw Refusal{
                QCoreApplication::translate("pelmar-words", "%1 is an input; choose another file for -o")
                    .arg(output)};
    const QFileInfo target(output);
    if (!target.absoluteDir().exists())
        throw Refusal{QCoreApplication::translate(
                          "pelmar-words", "%1: the folder %2 is not there; create it or write elsewhere")
                          .arg(output, QDir::toNativeSeparators(target.absolutePath()))};
    if (!MayWriteIn(target.absolutePath()))
        throw Refusal{QCoreApplication::translate("pelmar-words",
                                                  "%1: no right to write in the folder %2; write elsewhere")
                          .arg(output, QDir::toNativeSeparators(target.absolutePath()))};
    if (target.exists() && !force)
        throw Refusal{
            QCoreApplication::translate("pelmar-words", "%1 exists; add --force to replace it").arg(output)};
}

// Named before anything is read, since the library's open error speaks Japanese.
void CheckReadable(const QStringList &inputs)
{
    for (const QString &input : inputs) {
        if (!Exists(input, false))
            throw Refusal{QCoreApplication::translate("pelmar-words", "%1: not found").arg(input)};
        if (const QString why = Unreadable(input); !why.isEmpty())
            throw Refusal{QCoreApplication::translate("pelmar-words", "%1 cannot be opened for reading: %2")
                              .arg(input, why)};
    }
}

void WriteAllOrNone(const QList<std::pair<QString, QByteArray>> &files)
{
    QList<std::optional<QByteArray>> before;
    for (qsizetype k = 0; k < files.size(); ++k) {
        const QString &path = files.at(k).first;
        QFile old(path);
        before.append(old.open(QIODevice::ReadOnly) ? std::optional(old.readAll()) : std::nullopt);
        try {
            WriteFileBytes(path, files.at(k).second);
        } catch (const EFCreateError &error) {
            for (qsizetype written = 0; written < k; ++written) {
                if (before.at(written))
                    WriteFileBytes(files.at(written).first, *before.at(written));
                else
                    QFile::remove(files.at(written).first);
            }
            const QString why =
                error.Error()
                    ? QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error.Error())))
                    : QString();
            throw Refusal{
                QCoreApplication::translate("pelmar-words", "%1 cannot be written%2; nothing was changed")
                    .arg(path, why)};
        }
    }
}

namespace {
QString SizeText(qint64 bytes)
{
    return bytes >= qint64(1) << 30 ? QStringLiteral("%1 GB").arg(double(bytes) / (1 << 30), 0, 'f', 1)
                                    : QStringLiteral("%1 MB").arg(double(bytes) / (1 << 20), 0, 'f', 1);
}
} // namespace

void CheckInputSize(const QStringList &inputs)
{
    qint64 total = 0;
    for (const QString &input : inputs) {
        const qint64 size = QFileInfo(input).size();
        total += size;
        const QString limit = QCoreApplication::translate("pelmar-words", "pelmar-words reads at most %1 MiB")
                                  .arg(InputLimit >> 20);
        if (size > InputLimit)
            throw Refusal{QStringLiteral("%1 is %2; %3").arg(input, SizeText(size), limit)};
        if (total > InputLimit)
            throw Refusal{QCoreApplication::translate("pelmar-words", "the inputs are %1 together; %2")
                              .arg(SizeText(total), limit)};
    }
}

QList<RecordInput> ReadRecords(const QStringList &paths, QTextStream &err)
{
    QList<RecordPath> named;
    for (const QString &path : paths)
        named.append(RecordPath{path, QString(), true});
    return ReadRecords(named, err);
}

QList<RecordInput> ReadRecords(const QList<RecordPath> &records, QTextStream &err)
{
    QList<RecordInput> read;
    for (const RecordPath &record : records) {
        try {
            QString note;
            read.append(RecordInput{record.path, ReadRecordLines(record.path, &note)});
            if (!note.isEmpty())
                err << note << '\n';
        } catch (const EFOpenError &) {
            if (record.named)
                throw Refusal{QCoreApplication::translate("pelmar-words", "%1 cannot be opened for reading")
                                  .arg(record.path)};
            err << QCoreApplication::translate("pelmar-words", "%1: left out: it cannot be read")
                       .arg(record.path)
                << '\n';
        }
    }
    return read;
}

void Describe(QTextStream &out, const QString &path, const QuestionHeader &header, qsizetype pairs)
{
    out << QCoreApplication::translate("pelmar-words",
                                       "wrote %1: %2 pairs, title \"%3\", font %4, %5 seconds per question")
               .arg(path)
               .arg(pairs)
               .arg(SjisToUnicode(header.title))
               .arg(header.fontSize)
               .arg(header.seconds)
        << '\n';
}

void ShowWarnings(QTextStream &out, const QString &path, const AnsiString &bytes)
{
    const CheckReport report = CheckQuestionBytes(path, bytes, Problems::KeptPerKind);
    for (const Finding &finding : report.findings)
        out << path << ':' << finding.line << QCoreApplication::translate("pelmar-words", ": warning: ")
            << finding.message << '\n';
    for (qint64 count : report.counts)
        if (count > Problems::KeptPerKind)
            out << QCoreApplication::translate(
                       "pelmar-words", "... and %1 more warnings of this kind; the first %2 are listed")
                       .arg(count - Problems::KeptPerKind)
                       .arg(Problems::KeptPerKind)
                << '\n';
}
