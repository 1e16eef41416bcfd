#pragma once
// The `retry` command's options and its run, for the table of commands.

#include <QCommandLineParser>
#include <QTextStream>

void AddRetryOptions(QCommandLineParser &parser);
int RunRetry(const QCommandLineParser &parser, QTextStream &out, QTextStream &err);
