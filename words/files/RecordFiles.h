#pragma once
// The learners' record files: found among the files and folders named (a class folder with one
// sub-folder per learner included), in natural order, and read in their encodings.

#include "Retry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

// The record files named, and those of each folder named (.rec and .txt, as the result window
// saves them), in natural order; a folder without any is refused.
QStringList RecordPaths(const QStringList &arguments);

// A record file to read, and the learner's folder it lies in: a sub-folder of a class folder
// named on the command line, which then names the learner; empty otherwise.
struct RecordPath
{
    QString path;
    QString folder;
    bool named = false; // named on the command line itself, not found in a folder
};
// As RecordPaths, and the records of each sub-folder of a folder named too (a class folder
// with one sub-folder per learner), files and folders in natural order. A file of a folder
// that cannot be read (a pipe, a device, a link to nothing, no right to read) is left out and
// named on err, never opened: a pipe would block.
QList<RecordPath> FindRecords(const QStringList &arguments, QTextStream &err);
QStringList PathsOf(const QList<RecordPath> &records);
// A record's path to its learner's folder, for the records found in a class folder's sub-folders.
QHash<QString, QString> LearnerFolders(const QList<RecordPath> &records);
// The records read; one found in a folder that fails as it is read is left out, named on err.
QList<RecordInput> ReadRecords(const QList<RecordPath> &records, QTextStream &err);
// Each record read in its encoding; one not saved as Shift-JIS is named on err with the one read.
QList<RecordInput> ReadRecords(const QStringList &paths, QTextStream &err);
