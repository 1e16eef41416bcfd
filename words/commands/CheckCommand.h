#pragma once
// The `check` command's options and its run, for the table of commands.

#include <QCommandLineParser>
#include <QTextStream>

void AddCheckOptions(QCommandLineParser &parser);
int RunCheck(const QCommandLineParser &parser, QTextStream &out, QTextStream &err);
