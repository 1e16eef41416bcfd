#pragma once
// `class`: a whole class's record files at a glance. Each learner by each test: the latest and
// the best percent and the number of rounds, and the review rounds of that lesson apart (a
// review asks only the pairs due that day, so it never stands for the whole test); each
// learner's rounds over the dates; the words the class misses most, and who missed them.
// Written as one self-contained HTML page and as a CSV table a spreadsheet opens.
//
// Who a learner is: in a class folder with one sub-folder per learner, the sub-folder; else
// the name stamped in a summary line (compared as LearnerKey does). A line stamped with no name
// is the learner's whom the record's other lines name; failing that, an ordinary round is the
// record file's name, and a review round (the quiz keeps those without a name, in a file named
// after the lesson) is left out and named. Names merged are listed as such; of the learners
// found in several files, only those that look like two pupils under one name are listed one
// by one, the rest counted.

#include "Retry.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

struct ClassRound
{
    QDate date; // invalid when the date text reads in no known format
    QString test;
    int percent;
    bool review = false;
};

struct ClassCell
{
    int latest = 0; // of the rounds of the whole test
    int best = 0;
    int rounds = 0;
    int reviewLatest = 0; // of the review rounds of the lesson
    int reviewRounds = 0;
};

struct ClassLearner
{
    QString name;                    // as shown: the folder's name, the first form typed, or the record's
    QStringList typed;               // each form of the name typed, once
    QStringList records;             // the record files the learner's rounds come from
    QHash<QString, ClassCell> cells; // by test
    QList<ClassRound> rounds;        // in date order
};

struct ClassMiss
{
    Pair pair;
    int count = 0;
    QMap<qsizetype, int> byLearner; // learner's index: misses
};

struct ClassData
{
    QList<ClassLearner> learners; // in the order of their records
    QStringList tests;            // in natural order; a review's rounds under its lesson
    QSet<QString> reviewed;       // the tests with review rounds
    QList<ClassMiss> missed;      // most often missed first
    QStringList nameChecks;       // for the teacher to check, one line each
    QStringList notes;            // lines left out, each with its place
    QDate first;
    QDate last;
    int recordFiles = 0;
};

// folders: a record's path to its learner's folder, for records found in a class folder's
// sub-folders.
ClassData CollectClass(const QList<RecordInput> &records, const QHash<QString, QString> &folders = {});

// The page: no script, no address outside it, charts as inline SVG; fits A4 when printed.
QString ClassReportHtml(const ClassData &data, int missedShown = 20);
// UTF-8 with a byte order mark, as Excel on a Japanese machine reads it. A cell that a
// spreadsheet would take for a formula is written as text.
QByteArray ClassTableCsv(const ClassData &data);
// One cell as written: quoted when it must be, and "'" before a leading =, +, -, @, tab or CR.
QString CsvCell(const QString &text);
