#pragma once
// `class`: a whole class's record files at a glance. Each learner (the name stamped in a
// summary line, or the record file's name when none was typed) by each test: the latest and
// the best percent and the number of rounds; each learner's rounds over the dates; the words
// the class misses most, and who missed them. Written as one self-contained HTML page and as a
// CSV table a spreadsheet opens.

#include "Retry.h"

#include <QDate>
#include <QMap>
#include <QStringList>

struct ClassRound
{
    QDate date; // invalid when the date text reads in no known format
    QString test;
    int percent;
};

struct ClassCell
{
    int latest = 0;
    int best = 0;
    int rounds = 0;
};

struct ClassMiss
{
    Pair pair;
    int count = 0;
    QMap<QString, int> byLearner;
};

struct ClassData
{
    QStringList learners;                          // in name order
    QStringList tests;                             // in title order
    QMap<QString, QMap<QString, ClassCell>> cells; // learner, then test
    QMap<QString, QList<ClassRound>> rounds;       // learner: in date order
    QList<ClassMiss> missed;                       // most often missed first
    QDate first;
    QDate last;
    int recordFiles = 0;
};

ClassData CollectClass(const QList<RecordInput> &records);

// The page: no script, no address outside it, charts as inline SVG; fits A4 when printed.
QString ClassReportHtml(const ClassData &data, int missedShown = 20);
// UTF-8 with a byte order mark, as Excel on a Japanese machine reads it.
QByteArray ClassTableCsv(const ClassData &data);
