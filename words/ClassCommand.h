#pragma once
// The `class` command's options and its run, for the table of commands.

#include <QCommandLineParser>
#include <QTextStream>

void AddClassOptions(QCommandLineParser &parser);
int RunClass(const QCommandLineParser &parser, QTextStream &out, QTextStream &err);
