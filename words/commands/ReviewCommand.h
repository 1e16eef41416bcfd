#pragma once
// The `review` command's options and its run, for the table of commands.

#include <QCommandLineParser>
#include <QTextStream>

void AddReviewOptions(QCommandLineParser &parser);
int RunReview(const QCommandLineParser &parser, QTextStream &out, QTextStream &err);
