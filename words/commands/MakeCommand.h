#pragma once
// The `make` command's options and its run, for the table of commands.

#include <QCommandLineParser>
#include <QTextStream>

void AddMakeOptions(QCommandLineParser &parser);
int RunMake(const QCommandLineParser &parser, QTextStream &out, QTextStream &err);
