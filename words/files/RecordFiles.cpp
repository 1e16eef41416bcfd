/*
 * Turns the files and folders named by a command into records to read, then reads them.
 * RecordPaths looks in a named folder itself; FindRecords also looks one level down and leaves
 * out, with a line on err, what it finds but cannot use. Each RecordPath carries two marks from
 * there: `named` settles in ReadRecords whether a file that cannot be opened ends the command with
 * a Refusal or is only noted, and `folder` is what LearnerFolders hands on.
 */
#include "RecordFiles.h"

#include "Exceptions.h"
#include "FileChecks.h"
#include "NaturalOrder.h"
#include "RecordFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
// With QDir::System, also what is not a regular file, and links to nothing.
QFileInfoList RecordFilesIn(const QString &folder, QDir::Filters filters = QDir::Files)
{
    // QDir matches name filters in any letter case, so "A.REC" is found as well.
    QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.rec"), QStringLiteral("*.txt")}, filters);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        // All the files come from one folder, so their names alone settle the order.
        return NaturallyBefore(a.fileName(), b.fileName());
    });
    return files;
}

QString NoRecordsIn(const QString &folder)
{
    return QCoreApplication::translate("pelmar-words", "%1: no record files (*.rec, *.txt) in this folder")
        .arg(folder);
}
} // namespace

QStringList RecordPaths(const QStringList &arguments)
{
    QStringList paths;
    for (const QString &argument : arguments) {
        // Whatever is not a folder passes through unchecked, a path that does not exist included;
        // it fails only when it is read.
        if (!QFileInfo(argument).isDir()) {
            paths.append(argument);
            continue;
        }
        const QFileInfoList files = RecordFilesIn(argument);
        // Tested for each folder, so one without records stops the command even when other
        // arguments gave some.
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
    // What a folder yields is tested here before it joins the list, and `named` stays false, so a
    // later failure to open it is noted and not refused.
    const auto take = [&](const QFileInfo &file, const QString &folder) {
        if (const QString why = Unreadable(file.filePath()); !why.isEmpty())
            err << QCoreApplication::translate("pelmar-words", "%1: left out: %2").arg(file.filePath(), why)
                << '\n';
        else
            records.append(RecordPath{file.filePath(), folder});
    };
    for (const QString &argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            // Marked as named and not tested here: ReadRecords refuses it if it cannot be opened.
            records.append(RecordPath{argument, QString(), true});
            continue;
        }
        // Earlier arguments have filled the same list, so only its growth tells whether this
        // folder gave anything.
        const qsizetype before = records.size();
        const QFileInfoList files = RecordFilesIn(argument, QDir::Files | QDir::System);
        for (const QFileInfo &file : files)
            take(file, QString());
        // One level only: folders inside a learner's folder are not searched.
        QStringList folders = QDir(argument).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        SortNaturally(folders);
        // Counts files found, even those `take` leaves out, to keep the two refusals below apart.
        // A folder holding just a.rec, a link to nothing, has anyFound true but adds no record, so
        // it is refused as unreadable and not as empty.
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
    // Records with an empty folder get no entry, so a path not in the hash has no learner's folder
    // to go by.
    QHash<QString, QString> folders;
    for (const RecordPath &record : records)
        if (!record.folder.isEmpty())
            folders.insert(record.path, record.folder);
    return folders;
}

QList<RecordInput> ReadRecords(const QStringList &paths, QTextStream &err)
{
    // Paths without marks count as named, so the first that cannot be opened ends the reading with
    // a Refusal.
    QList<RecordPath> named;
    for (const QString &path : paths)
        named.append(RecordPath{path, QString(), true});
    return ReadRecords(named, err);
}

QList<RecordInput> ReadRecords(const QList<RecordPath> &records, QTextStream &err)
{
    QList<RecordInput> read;
    for (const RecordPath &record : records) {
        // The read comes before the append, so a file that throws leaves no half-filled entry. The
        // result can then be shorter than `records`: match the two by path, not by index.
        // Exceptions other than EFOpenError pass through.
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
