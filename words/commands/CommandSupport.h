#pragma once
// What every command of pelmar-words shares: the shape of a command's entry in the table,
// the refusal a command raises for a command line or an input it cannot use, and the checks
// and messages more than one command gives.

#include "QuestionFile.h"
#include "Retry.h"

#include <QCommandLineParser>
#include <QHash>
#include <QStringList>
#include <QTextStream>
#include <optional>

// One command: its help texts, the options it takes and what it does. The table of them in
// Commands.cpp is all that parsing, help and dispatch read.
struct Command
{
    const char *name;
    const char *summary; // one line, for the tool's list of commands
    const char *synopsis;
    const char *description;
    const char *example;
    void (*addOptions)(QCommandLineParser &parser);
    // Returns the exit status; raises Refusal or the library's exceptions.
    int (*run)(const QCommandLineParser &parser, QTextStream &out, QTextStream &err);
};

// A command line that cannot be followed, or an input that cannot be used.
struct Refusal
{
    QString message;
};

inline constexpr int Failed = 2;

// A flag that may carry a value, "--NAME" or "--NAME=VALUE" (QCommandLineParser has no such
// option): the flag, and a hidden twin "NAME-value" that the value is handed to.
void AddOptionalValueOption(QCommandLineParser &parser, const QCommandLineOption &flag);
QString OptionalValue(const QCommandLineParser &parser, const QString &name);
// Arguments with each "--NAME=VALUE" of such a flag written as "--NAME --NAME-value=VALUE".
QStringList WithOptionalValuesSplit(const QStringList &arguments,
                                    void (*addOptions)(QCommandLineParser &parser));

void AddOutputOptions(QCommandLineParser &parser); // -o FILE and --force
void AddHeaderOptions(QCommandLineParser &parser); // --title, --font, --seconds
// The title, font and seconds given on the command line, over those of header.
void ApplyHeaderOptions(const QCommandLineParser &parser, QuestionHeader &header);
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

std::optional<int> NumberOption(const QCommandLineParser &parser, const QString &name, int from, int to);
// The one file a command writes: never an input (the same device and inode, whatever the path
// says), in a folder that exists, and an existing file only when asked.
void CheckOutput(const QString &output, const QStringList &inputs, bool force);
// True when the two paths name one file, or would once a new one is written.
bool SameFile(const QString &a, const QString &b);
// "not found", or why the file cannot be read, before anything is read.
void CheckReadable(const QStringList &inputs);
// The files of one command written all or none: when one cannot be written, those written
// before it are put back as they were.
void WriteAllOrNone(const QList<std::pair<QString, QByteArray>> &files);
// All the files one command reads together, in bytes: past this a command would need several
// times as much memory, so the inputs are refused by their sizes before any is read.
inline constexpr qint64 InputLimit = qint64(512) << 20;
void CheckInputSize(const QStringList &inputs);
// Each record read in its encoding; one not saved as Shift-JIS is named on err with the one read.
QList<RecordInput> ReadRecords(const QStringList &paths, QTextStream &err);

void Describe(QTextStream &out, const QString &path, const QuestionHeader &header, qsizetype pairs);
// The file just written, checked as the quiz would load it; its warnings are worth seeing.
void ShowWarnings(QTextStream &out, const QString &path, const AnsiString &bytes);
