#pragma once
// What every command of pelmar-words shares: the shape of a command's entry in the table, the
// options and messages more than one command gives, and (from files/) the checks of the files
// they read and write and the records they find.

#include "FileChecks.h"
#include "QuestionFile.h"
#include "RecordFiles.h"

#include <QCommandLineParser>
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
std::optional<int> NumberOption(const QCommandLineParser &parser, const QString &name, int from, int to);
void Describe(QTextStream &out, const QString &path, const QuestionHeader &header, qsizetype pairs);
// The file just written, checked as the quiz would load it; its warnings are worth seeing.
void ShowWarnings(QTextStream &out, const QString &path, const AnsiString &bytes);
