#pragma once
// The `progress` command's options and its run, for the table of commands.

#include <QCommandLineParser>
#include <QTextStream>

void AddProgressOptions(QCommandLineParser &parser);
int RunProgress(const QCommandLineParser &parser, QTextStream &out, QTextStream &err);
