/*
 * Collects a class's record files into one ClassData and renders that as an HTML page or a CSV
 * table. CollectClass hands the records one by one to a Collector, which credits misses as it
 * reads but holds the rounds back; finish() then sorts them by date across the files and fills in
 * cells, tests, date range and name checks. It has to come after the last add(). Learners are
 * referred to by their index in data.learners, so that list may grow but must not be reordered.
 * The renderers read ClassData without changing it, and take a test's position in data.tests as
 * its column and its line style.
 */
#include "Class.h"

#include "LearnerName.h"
#include "NaturalOrder.h"
#include "Progress.h"
#include "ReviewSchedule.h"

#include <QCoreApplication>
#include <QLocale>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
QString Percent(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

// Twenty colours, dark ones first; past them the dash of the line tells the tests apart.
const char *const Colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2",
                               "#7f7f7f", "#bcbd22", "#17becf", "#000080", "#808000", "#008080", "#800000",
                               "#ff1493", "#4b0082", "#00ced1", "#b8860b", "#32cd32", "#ff4500"};
// The dash changes after a full run of the colours, so 20 colours by 4 dashes give 80 distinct
// lines; test 80 looks like test 0 again.
const char *const Dashes[] = {"none", "6 3", "2 2", "8 3 2 3"};

// test is an index into data.tests, counted from 0, and wraps round: test 23 takes Colours[3],
// "#ff7f0e".
QString Colour(qsizetype test)
{
    return QLatin1String(Colours[test % qsizetype(std::size(Colours))]);
}

// The division counts full runs of the colours and the remainder picks the dash: test 23 gives 23
// / 20 = 1, "6 3"; test 80 gives 4, which wraps to 0, "none".
QString Dash(qsizetype test)
{
    return QLatin1String(Dashes[test / qsizetype(std::size(Colours)) % qsizetype(std::size(Dashes))]);
}

// The line a test is drawn with, as a key beside its name.
QString KeySvg(qsizetype test)
{
    // Takes colour and dash from the same two functions as TrendSvg, so the key matches the line
    // as long as both are given the same index.
    return QStringLiteral("<svg class=\"key\" viewBox=\"0 0 20 8\" width=\"20\" height=\"8\"><line x1=\"0\" "
                          "y1=\"4\" x2=\"20\" y2=\"4\" stroke=\"%1\" stroke-width=\"3\" "
                          "stroke-dasharray=\"%2\"/></svg>")
        .arg(Colour(test), Dash(test));
}

// One learner's percent over the class's dates, a line for each test.
QString TrendSvg(const ClassData &data, const QList<ClassRound> &rounds)
{
    const int width = 300, height = 130, left = 34, right = 8, top = 8, bottom = 20;
    // At least 1, since x() divides by it: a class with rounds on a single date, or with no dated
    // round, would otherwise divide by zero. With one date the points stand at the left edge, x =
    // 34.
    const qint64 span = std::max<qint64>(1, data.first.daysTo(data.last));
    // The plot is 300 - 34 - 8 = 258 wide, so a date halfway through the range lands at 34 + 129 =
    // 163.
    const auto x = [&](const QDate &date) {
        return left + (width - left - right) * double(data.first.daysTo(date)) / double(span);
    };
    // SVG's y grows downwards, hence 100 - percent: 100 lands at 8, 50 at 59 and 0 at 110. The
    // clamp keeps a percent outside 0 to 100 within the plot.
    const auto y = [&](int percent) {
        return top + (height - top - bottom) * (100 - std::clamp(percent, 0, 100)) / 100.0;
    };
    QString svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" width=\"%1\" "
                       "height=\"%2\" role=\"img\">")
            .arg(width)
            .arg(height);
    // Grid lines at 0, 50 and 100. The label's baseline is set 3 below the line so that the figure
    // looks centred on it; the last % in the pattern is a plain percent sign.
    for (int percent = 0; percent <= 100; percent += 50)
        svg += QStringLiteral("<line x1=\"%1\" x2=\"%2\" y1=\"%3\" y2=\"%3\" stroke=\"#ccc\"/><text x=\"%4\" "
                              "y=\"%5\" font-size=\"10\" text-anchor=\"end\">%6%</text>")
                   .arg(left)
                   .arg(width - right)
                   .arg(y(percent))
                   .arg(left - 4)
                   .arg(y(percent) + 3)
                   .arg(percent);
    svg += QStringLiteral(
               "<text x=\"%1\" y=\"%2\" font-size=\"10\">%3</text><text x=\"%4\" y=\"%2\" font-size=\"10\" "
               "text-anchor=\"end\">%5</text>")
               .arg(left)
               .arg(height - 5)
               .arg(QLocale().toString(data.first, QLocale::ShortFormat))
               .arg(width - right)
               .arg(QLocale().toString(data.last, QLocale::ShortFormat));
    // t is the index KeySvg gets in the results table's header, which ties a line here to its key
    // there.
    for (qsizetype t = 0; t < data.tests.size(); ++t) {
        QStringList points;
        QString dots;
        // A review round asked only the pairs due: a ring of the lesson's colour, off its line.
        for (const ClassRound &round : rounds) {
            // A round without a valid date has no place on the x axis and is left off the chart,
            // though the results table still counts it.
            if (round.test != data.tests.at(t) || !round.date.isValid())
                continue;
            // The points join up in the order of rounds, which finish() filled in date order; an
            // unsorted list would make the line double back. A round of 80 percent on the first
            // date becomes "34.0,28.4".
            if (!round.review)
                points.append(
                    QStringLiteral("%1,%2").arg(x(round.date), 0, 'f', 1).arg(y(round.percent), 0, 'f', 1));
            // The last five values go in through one arg() call, which fills them in a single
            // pass, so a test title that itself holds text like %7 is left as it is. The title is
            // escaped because it ends up in markup.
            dots += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"3\" fill=\"%3\" stroke=\"%4\"><title>%5 "
                                   "%6 %7</title></circle>")
                        .arg(x(round.date), 0, 'f', 1)
                        .arg(y(round.percent), 0, 'f', 1)
                        .arg(round.review ? QStringLiteral("#fff") : Colour(t), Colour(t),
                             QLocale().toString(round.date, QLocale::ShortFormat),
                             round.review ? QCoreApplication::translate("pelmar-words", "%1 (review)")
                                                .arg(round.test.toHtmlEscaped())
                                          : round.test.toHtmlEscaped(),
                             Percent(round.percent));
        }
        // A test with nothing but review rounds gets rings and no line. A single point gives a
        // polyline with nothing to draw, and its dot shows the round instead.
        if (!points.isEmpty())
            svg += QStringLiteral("<polyline fill=\"none\" stroke=\"%1\" stroke-width=\"2\" "
                                  "stroke-dasharray=\"%2\" points=\"%3\"/>")
                       .arg(Colour(t), Dash(t), points.join(u' '));
        // Added after the line so that the dots are painted over it.
        svg += dots;
    }
    return svg + QStringLiteral("</svg>");
}

// Printed across an A4 page turned sideways: the table's columns share its width and wrap
// within it, so a class with many tests loses none off the right-hand edge.
const char Style[] = R"(
@page { size: A4 landscape; margin: 10mm; }
body { font-family: "Noto Sans CJK JP", "IPAGothic", "VL PGothic", sans-serif; font-size: 10pt; color: #000;
       max-width: 277mm; margin: 0 auto; }
h1 { font-size: 16pt; margin: 0 0 2mm; }
h2 { font-size: 12pt; margin: 6mm 0 2mm; break-after: avoid; }
table { border-collapse: collapse; width: 100%; table-layout: fixed; }
th, td { border: 1px solid #888; padding: 1mm 0.8mm; text-align: left; vertical-align: top;
         overflow-wrap: break-word; }
#results th:first-child { width: 24mm; }
#missed th:first-child { width: 8mm; }
thead th { background: #eee; }
td.number, th.number { text-align: right; }
tr, figure { break-inside: avoid; }
small { color: #444; }
svg.key { width: 20px; height: 8px; margin-right: 3px; }
.trends { display: flex; flex-wrap: wrap; gap: 3mm; }
figure { margin: 0; width: 88mm; }
figcaption { font-weight: bold; }
figure svg { width: 88mm; height: auto; }
@media print { thead th { background: none; } #results { font-size: 8pt; } }
)";
} // namespace

namespace {
// The learner a record's summary lines name, as first typed, when they name exactly one.
QString OwnerOf(const RecordInput &record)
{
    QString owner;
    QString ownerKey;
    for (const AnsiString &line : record.lines) {
        // Log lines are ruled out first, as in Collector::add(), so both read the same lines as
        // summaries.
        if (ParseLogLine(line))
            continue;
        const auto summary = ParseSummaryLine(line);
        if (!summary)
            continue;
        const QString typed = SjisToUnicode(summary->name).trimmed();
        const QString key = LearnerKey(typed);
        // A blank name says nothing about the owner, and another form of the same name leaves the
        // first form typed in place.
        if (key.isEmpty() || key == ownerKey)
            continue;
        // With a second name in the record, a nameless round could be either learner's, so the
        // record has no owner.
        if (!ownerKey.isEmpty())
            return QString();
        owner = typed;
        ownerKey = key;
    }
    return owner;
}

// The test a round counts for: a review's rounds are its lesson's.
std::pair<QString, bool> TestOf(const SummaryLine &summary)
{
    // The bool tells a review from a round of the whole test. Both titles are trimmed alike, so a
    // review and its lesson meet under one key in the learner's cells.
    if (const auto lesson = ReviewedTitle(summary.title))
        return {SjisToUnicode(*lesson).trimmed(), true};
    return {SjisToUnicode(summary.title).trimmed(), false};
}

QString LineList(const QList<qsizetype> &lines)
{
    QStringList shown;
    for (qsizetype line : lines.mid(0, 5))
        shown.append(QString::number(line));
    return shown.join(QStringLiteral(", ")) + QLatin1String(lines.size() > 5 ? ", ..." : "");
}

// Gathers the class record by record; learners found as their records are met.
class Collector
{
public:
    // Keeps references to both arguments, so they must outlive the collector.
    Collector(ClassData &data, const QHash<QString, QString> &folders) : m_data(data), m_folders(folders) {}

    // Misses wait in pending until a summary line tells whose they are: in the order miss, miss,
    // summary of A, miss, summary of B, the first two go to A and the third to B. A summary line
    // that is not accepted leaves them waiting for the next one.
    void add(const RecordInput &record)
    {
        // A round's log lines come before the summary line stamped after it.
        QList<Pair> pending;
        // Empty when the record is not in the map, which from here on means "in no learner's
        // folder".
        const QString folder = m_folders.value(record.path);
        // In a folder the folder settles who the learner is, so the other lines need not be
        // searched for a name.
        const QString owner = folder.isEmpty() ? OwnerOf(record) : QString();
        qsizetype learner = -1;
        QList<qsizetype> unowned; // review rounds no one's, by line
        for (qsizetype n = 0; n < record.lines.size(); ++n) {
            if (const auto log = ParseLogLine(record.lines.at(n))) {
                // Any outcome other than Correct counts as a miss.
                if (log->outcome != Outcome::Correct)
                    pending.append(PairFromBody(*log));
                continue;
            }
            const auto summary = TrueSummaryLine(record, n, m_data.notes);
            if (!summary)
                continue;
            QString typed = SjisToUnicode(summary->name).trimmed();
            // The owner may be empty too; learnerOf() then falls back on the folder or the
            // record's name.
            if (IsNameless(typed))
                typed = owner;
            // Its misses are dropped with it. Left in pending, they would be credited to whoever
            // the next summary line names.
            if (folder.isEmpty() && typed.isEmpty() && ReviewedTitle(summary->title)) {
                unowned.append(n + 1);
                pending.clear();
                continue;
            }
            learner = learnerOf(record.path, folder, typed);
            // Cells are not filled yet: a later record may hold an earlier date, and "latest"
            // depends on date order.
            m_stamped.append(Stamped{learner, record.path, *summary});
            for (const Pair &pair : std::as_const(pending))
                miss(pair, learner);
            pending.clear();
        }
        // Misses with no summary line after them still count. Where no round was credited they go
        // to the owner or, without one, to the record's name, unless the record had unowned review
        // rounds; such misses may belong to those, and no learner is made up for them.
        if (learner < 0 && !pending.isEmpty() && unowned.isEmpty())
            learner = learnerOf(record.path, folder, owner);
        // Otherwise they go to the learner of the last round credited in this record.
        if (learner >= 0)
            for (const Pair &pair : std::as_const(pending))
                miss(pair, learner);
        if (!unowned.isEmpty())
            m_data.notes.append(
                (unowned.size() == 1
                     ? QCoreApplication::translate("pelmar-words",
                                                   "%1: %2 review round that names no learner left out (line "
                                                   "%3): put the record in its learner's own folder")
                     : QCoreApplication::translate(
                           "pelmar-words", "%1: %2 review rounds that name no learner left out (lines "
                                           "%3): put the record in its learner's own folder"))
                    .arg(record.path)
                    .arg(unowned.size())
                    .arg(LineList(unowned)));
    }

    void finish();

private:
    // A round already credited to a learner, held until finish(). The path stays with it so that
    // checkNames() can tell which files a day's rounds came from.
    struct Stamped
    {
        qsizetype learner;
        QString path;
        SummaryLine summary;
    };

    // Returns the learner's index in m_data.learners, adding the learner on first meeting, and
    // notes the typed form and the record. The id is settled by folder first, then typed name,
    // then record name.
    qsizetype learnerOf(const QString &path, const QString &folder, const QString &typed)
    {
        // Drops the directory and the last suffix: "b/unit.3.log" gives "unit.3". Records with
        // neither folder nor name therefore count as one learner if their base names have the same
        // key.
        const QString recordName = QFileInfo(path).completeBaseName();
        const QString key = LearnerKey(typed);
        // The folder names the learner whatever was typed. A key holds no blank, so an id
        // starting with a line break is no typed name's.
        const QString id = !folder.isEmpty() ? QStringLiteral("\nfolder ") + folder
                           : !key.isEmpty()  ? key
                                             : QStringLiteral("\nrecord ") + LearnerKey(recordName);
        // Kept for checkNames() alone, which reports a name typed in several folders; it has no
        // part in choosing the learner. The contains() test must come before operator[], which
        // would insert the key.
        if (!folder.isEmpty() && !key.isEmpty()) {
            if (!m_foldersOfName.contains(key))
                m_namesInFolders.append(typed);
            if (!m_foldersOfName[key].contains(folder))
                m_foldersOfName[key].append(folder);
        }
        auto found = m_learnerIndex.constFind(id);
        if (found == m_learnerIndex.cend()) {
            const QString shown = !folder.isEmpty() ? QFileInfo(folder).fileName()
                                  : !key.isEmpty()  ? typed
                                                    : recordName;
            // The size before the append is the index the new learner will have, so the insert has
            // to come first.
            found = m_learnerIndex.insert(id, m_data.learners.size());
            m_data.learners.append(ClassLearner{shown, {}, {}, {}, {}});
        }
        // Taken after the append, which may move the list's elements and would leave an earlier
        // reference dangling.
        ClassLearner &learner = m_data.learners[*found];
        if (!key.isEmpty() && !learner.typed.contains(typed))
            learner.typed.append(typed);
        // Comparing with the last path is enough, as one record is read to its end before the next
        // begins. It also means that every learner has at least one record, which checkNames()
        // relies on.
        if (learner.records.isEmpty() || learner.records.constLast() != path)
            learner.records.append(path);
        return *found;
    }

    // Counts one miss for the pair and for the learner, so an entry's count equals the sum of its
    // byLearner values.
    void miss(const Pair &pair, qsizetype learner)
    {
        // The line break keeps the two halves apart: without it "ab" + "c" and "a" + "bc" would be
        // the same key.
        const AnsiString key = pair.english + '\n' + pair.japanese;
        auto found = m_missIndex.constFind(key);
        if (found == m_missIndex.cend()) {
            found = m_missIndex.insert(key, m_data.missed.size());
            m_data.missed.append(ClassMiss{pair, 0, {}});
        }
        ClassMiss &entry = m_data.missed[*found];
        ++entry.count;
        ++entry.byLearner[learner];
    }

    void checkNames();

    ClassData &m_data;
    const QHash<QString, QString> &m_folders;
    // In the order read until finish() sorts it.
    QList<Stamped> m_stamped;
    // learnerOf()'s id to the index in m_data.learners.
    QHash<QString, qsizetype> m_learnerIndex;
    // English and Japanese text to the index in m_data.missed. The indexes no longer hold once
    // finish() has sorted that list, so no add() may follow.
    QHash<AnsiString, qsizetype> m_missIndex;
    QHash<QString, QStringList> m_foldersOfName; // typed name's key: the folders it was typed in
    QStringList m_namesInFolders;                // each such name as first typed, in order met
};

// To be called once: it adds to the cells and round lists, and a second call would count the
// rounds again.
void Collector::finish()
{
    // Rounds with no valid date go after the dated ones. The sort is stable, so rounds of one day
    // stay in the order read and the one read last gives the "latest" percent.
    std::stable_sort(m_stamped.begin(), m_stamped.end(), [](const Stamped &a, const Stamped &b) {
        if (a.summary.date.isValid() != b.summary.date.isValid())
            return a.summary.date.isValid();
        return a.summary.date < b.summary.date;
    });
    QSet<QString> tests;
    for (const Stamped &s : std::as_const(m_stamped)) {
        const auto [test, review] = TestOf(s.summary);
        ClassLearner &learner = m_data.learners[s.learner];
        // operator[] makes an empty cell on first use. A lesson the learner has only reviewed thus
        // has a cell with rounds == 0, which the tables check for before showing percents.
        ClassCell &cell = learner.cells[test];
        if (review) {
            cell.reviewLatest = s.summary.percent;
            ++cell.reviewRounds;
            m_data.reviewed.insert(test);
        } else {
            // The first round sets best outright. Rounds of 60, 90 and 75 in date order leave best
            // 90, latest 75 and rounds 3.
            cell.best = cell.rounds == 0 ? s.summary.percent : std::max(cell.best, s.summary.percent);
            cell.latest = s.summary.percent;
            ++cell.rounds;
        }
        learner.rounds.append(ClassRound{s.summary.date, test, s.summary.percent, review});
        // The set makes the lookup quick, while the list is what gets shown. A review alone is
        // enough to bring its lesson in.
        if (!tests.contains(test)) {
            tests.insert(test);
            m_data.tests.append(test);
        }
        // Undated rounds leave the range alone; if no round is dated, first and last stay invalid
        // and the page omits the range.
        if (s.summary.date.isValid()) {
            if (!m_data.first.isValid() || s.summary.date < m_data.first)
                m_data.first = s.summary.date;
            if (!m_data.last.isValid() || s.summary.date > m_data.last)
                m_data.last = s.summary.date;
        }
    }
    // This order settles the columns of both tables and, through the index, each test's colour and
    // dash.
    SortNaturally(m_data.tests);
    // Pairs missed equally often stay in the order they were first met.
    std::stable_sort(m_data.missed.begin(), m_data.missed.end(),
                     [](const ClassMiss &a, const ClassMiss &b) { return a.count > b.count; });
    checkNames();
}

QString Quoted(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(QStringLiteral("\u201c%1\u201d").arg(name));
    return quoted.join(QStringLiteral(", "));
}

// What the teacher should look at. Doubts first: one name whose rounds of a test on one day
// come from two record files (two pupils who typed one name, as a class sits a test together),
// one typed name in several folders. Then the names merged: typed in several forms, or alike
// but in different folders. Learners who are simply in several files are only counted.
void Collector::checkNames()
{
    QStringList doubts, merged;
    int severalFiles = 0;
    // By the title as stamped: a review and a round of the whole lesson on one day are no doubt.
    QHash<qsizetype, QMap<std::pair<QDate, QString>, QStringList>> filesOfDay; // learner: day, title: files
    for (const Stamped &s : std::as_const(m_stamped)) {
        // An undated round still creates an entry, but its list stays empty: rounds without a date
        // cannot be said to fall on one day.
        QStringList &files =
            filesOfDay[s.learner][{s.summary.date, SjisToUnicode(s.summary.title).trimmed()}];
        if (s.summary.date.isValid() && !files.contains(s.path))
            files.append(s.path);
    }
    // A QHash has no useful order, so keys remembers the order in which the names were met.
    QHash<QString, QStringList> lookAlike; // key of the shown name: the learners' names
    QStringList keys;
    for (qsizetype l = 0; l < m_data.learners.size(); ++l) {
        const ClassLearner &learner = m_data.learners.at(l);
        // The first record is enough: a learner found by folder has records from that folder
        // alone, and any other learner has none from a folder.
        const bool inFolder = !m_folders.value(learner.records.constFirst()).isEmpty();
        // Different forms typed inside a learner's own folder merge nothing, since the folder made
        // them one learner.
        if (learner.typed.size() > 1 && !inFolder)
            merged.append(
                QCoreApplication::translate("pelmar-words", "%1: typed as %2; counted as one learner")
                    .arg(learner.name, Quoted(learner.typed)));
        if (learner.records.size() > 1 && !inFolder) {
            const auto &days = filesOfDay.value(l);
            // The QMap is ordered by day, then title, so this finds the earliest clash, and one
            // per learner is reported. Say two files both hold "Unit 3" stamped on the same day:
            // their list has two paths and is a clash. The result is a map iterator, which is why
            // key() can be asked for the day and title.
            const auto clash = std::find_if(days.cbegin(), days.cend(),
                                            [](const QStringList &files) { return files.size() > 1; });
            if (clash == days.cend())
                ++severalFiles;
            else
                doubts.append(
                    QCoreApplication::translate("pelmar-words",
                                                "%1: two learners? %2 on %3 in %4 record files (%5); counted "
                                                "as one learner: if they are two, give each a folder of "
                                                "their own")
                        .arg(Quoted({learner.name}),
                             clash.key().second.isEmpty()
                                 ? QCoreApplication::translate("pelmar-words", "(no title)")
                                 : clash.key().second,
                             clash.key().first.toString(Qt::ISODate))
                        .arg(clash->size())
                        .arg(clash->join(QStringLiteral(", "))));
        }
        const QString key = LearnerKey(learner.name);
        if (!lookAlike.contains(key))
            keys.append(key);
        lookAlike[key].append(learner.name);
    }
    // Loose records with the same typed name were already merged by learnerOf(). What turns up
    // here are learners with different kinds of id, or in different folders, whose shown names
    // come to one key, such as a folder's name and a name typed in a loose record.
    for (const QString &key : std::as_const(keys))
        if (lookAlike.value(key).size() > 1)
            merged.append(
                QCoreApplication::translate(
                    "pelmar-words", "%1 differ only in spaces, width or letter case; counted as %2 learners")
                    .arg(Quoted(lookAlike.value(key)))
                    .arg(lookAlike.value(key).size()));
    // Goes by the list rather than the hash to keep the order met, and shows the name as first
    // typed.
    for (const QString &typed : std::as_const(m_namesInFolders)) {
        const QStringList folders = m_foldersOfName.value(LearnerKey(typed));
        if (folders.size() > 1)
            doubts.append(QCoreApplication::translate(
                              "pelmar-words", "%1 was typed in the records of %2 folders (%3); each folder "
                                              "counted as its own learner")
                              .arg(Quoted({typed}))
                              .arg(folders.size())
                              .arg(folders.join(QStringLiteral(", "))));
    }
    // Doubts come first because they may mean that the counts are wrong for a pupil; merged names
    // are mostly for confirmation.
    m_data.nameChecks = doubts + merged;
    if (severalFiles > 0)
        m_data.nameChecks.append(
            (severalFiles == 1
                 ? QCoreApplication::translate("pelmar-words",
                                               "%1 learner in several record files, with no two rounds of a "
                                               "test on one day from different files; counted as one")
                 : QCoreApplication::translate(
                       "pelmar-words", "%1 learners each in several record files, with no two rounds "
                                       "of a test on one day from different files; each counted as one"))
                .arg(severalFiles));
}
} // namespace

// recordFiles counts every record passed in, including those that add no round. The names in data
// are plain text; the renderers escape or quote them.
ClassData CollectClass(const QList<RecordInput> &records, const QHash<QString, QString> &folders)
{
    ClassData data;
    data.recordFiles = int(records.size());
    Collector collector(data, folders);
    for (const RecordInput &record : records)
        collector.add(record);
    collector.finish();
    return data;
}

namespace {
// For cells with review rounds; the caller checks, as an empty cell would read as 0 rounds at 0%.
QString ReviewCount(const ClassCell &cell)
{
    return (cell.reviewRounds == 1
                ? QCoreApplication::translate("pelmar-words", "review: %1 round, latest %2")
                : QCoreApplication::translate("pelmar-words", "review: %1 rounds, latest %2"))
        .arg(cell.reviewRounds)
        .arg(Percent(cell.reviewLatest));
}

// One row per learner and one column per test, with header and cells both following data.tests.
// The sentence on review rounds appears only if some test has any.
QString ResultsTable(const ClassData &data)
{
    QString html =
        QStringLiteral(
            "<h2>%1</h2>\n<p><small>%2</small></p>\n<table id=\"results\">\n<thead><tr><th>%3</th>")
            .arg(QCoreApplication::translate("pelmar-words", "Results by learner and test"),
                 QCoreApplication::translate(
                     "pelmar-words",
                     "Each cell: the latest percent, the best percent and the number of rounds.") +
                     (data.reviewed.isEmpty()
                          ? QString()
                          : QLatin1Char(' ') +
                                QCoreApplication::translate(
                                    "pelmar-words",
                                    "Review rounds ask only the pairs due that day: they stand under their "
                                    "lesson, counted apart, with the latest percent.")),
                 QCoreApplication::translate("pelmar-words", "Learner"));
    for (qsizetype t = 0; t < data.tests.size(); ++t)
        html += QStringLiteral("<th>%1%2</th>")
                    .arg(KeySvg(t), data.tests.at(t).isEmpty()
                                        ? QCoreApplication::translate("pelmar-words", "(no title)")
                                        : data.tests.at(t).toHtmlEscaped());
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const ClassLearner &learner : data.learners) {
        html += QStringLiteral("<tr><th>%1</th>").arg(learner.name.toHtmlEscaped());
        for (const QString &test : data.tests) {
            const auto cell = learner.cells.constFind(test);
            // No cell means no round of either kind; a cell that exists has at least one round or
            // review round.
            if (cell == learner.cells.cend()) {
                html += QStringLiteral("<td class=\"number\">-</td>");
                continue;
            }
            html += QStringLiteral("<td class=\"number\">");
            // Rounds of 60, 90 and 75 read "75% best 90%, 3 rounds".
            if (cell->rounds > 0)
                html += QStringLiteral("%1 <small>%2</small>")
                            .arg(Percent(cell->latest),
                                 (cell->rounds == 1
                                      ? QCoreApplication::translate("pelmar-words", "best %1, %2 round")
                                      : QCoreApplication::translate("pelmar-words", "best %1, %2 rounds"))
                                     .arg(Percent(cell->best))
                                     .arg(cell->rounds));
            // The line break is put in only when whole-test results stand above it in the same
            // cell.
            if (cell->reviewRounds > 0)
                html += QStringLiteral("%1<small class=\"review\">%2</small>")
                            .arg(cell->rounds > 0 ? QStringLiteral(" <br>") : QString(),
                                 ReviewCount(*cell).toHtmlEscaped());
            html += QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</tbody>\n</table>\n");
}

QString MissedTable(const ClassData &data, int missedShown)
{
    // The heading uses this number too, so with 20 asked for and 7 pairs missed it speaks of 7
    // words.
    const qsizetype shown = std::min<qsizetype>(missedShown, data.missed.size());
    QString html =
        QStringLiteral("<h2>%1</h2>\n<table id=\"missed\">\n<thead><tr><th class=\"number\">#</th><th>%2</th>"
                       "<th>%3</th><th class=\"number\">%4</th><th>%5</th></tr></thead>\n<tbody>\n")
            .arg(QCoreApplication::translate("pelmar-words", "The %1 words the class misses most").arg(shown),
                 QCoreApplication::translate("pelmar-words", "English"),
                 QCoreApplication::translate("pelmar-words", "Japanese"),
                 QCoreApplication::translate("pelmar-words", "Misses"),
                 QCoreApplication::translate("pelmar-words", "Missed by"));
    for (qsizetype k = 0; k < shown; ++k) {
        const ClassMiss &entry = data.missed.at(k);
        QStringList who;
        // The keys are indexes into data.learners and the map is sorted by them, so names appear
        // in the order the learners were met. The figures in brackets add up to the Misses column.
        for (auto it = entry.byLearner.cbegin(); it != entry.byLearner.cend(); ++it)
            who.append(QStringLiteral("%1 (%2)")
                           .arg(data.learners.at(it.key()).name.toHtmlEscaped())
                           .arg(it.value()));
        html += QStringLiteral(
                    "<tr><td class=\"number\">%1</td><td>%2</td><td>%3</td><td class=\"number\">%4</td>"
                    "<td>%5</td></tr>\n")
                    .arg(k + 1)
                    .arg(SjisToUnicode(entry.pair.english).toHtmlEscaped(),
                         SjisToUnicode(entry.pair.japanese).toHtmlEscaped())
                    .arg(entry.count)
                    .arg(who.join(QStringLiteral(", ")));
    }
    return html + QStringLiteral("</tbody>\n</table>\n");
}
} // namespace

// Puts the page together from top to bottom: date range and counts, names to check, results, a
// chart per learner, missed words. data.notes is not written into it.
QString ClassReportHtml(const ClassData &data, int missedShown)
{
    const QString title = QCoreApplication::translate("pelmar-words", "Class report");
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>%1</title>\n<style>%2</style>\n</head>\n<body>\n")
                       .arg(title, QLatin1String(Style));
    html += QStringLiteral("<h1>%1</h1>\n<p id=\"range\">").arg(title);
    // The dates as the teacher's locale writes them; the machine-readable form stays in the markup.
    const QLocale locale;
    // Returns markup, so its result goes into the range line without escaping.
    const auto time = [&](QDate date) {
        return QStringLiteral("<time datetime=\"%1\">%2</time>")
            .arg(date.toString(Qt::ISODate), locale.toString(date, QLocale::ShortFormat));
    };
    if (data.first.isValid())
        html += QCoreApplication::translate("pelmar-words", "Rounds from %1 to %2: ")
                    .arg(time(data.first), time(data.last));
    html += QCoreApplication::translate("pelmar-words", "%1 learners, %2 tests, %3 record files.")
                .arg(data.learners.size())
                .arg(data.tests.size())
                .arg(data.recordFiles) +
            QStringLiteral("</p>\n");
    // With nothing to check, the heading is left out as well.
    if (!data.nameChecks.isEmpty()) {
        html += QStringLiteral("<h2>%1</h2>\n<ul id=\"names\">\n")
                    .arg(QCoreApplication::translate("pelmar-words", "Names to check"));
        // The checks hold names as typed and are escaped here, not where checkNames() builds them.
        for (const QString &check : data.nameChecks)
            html += QStringLiteral("<li>%1</li>\n").arg(check.toHtmlEscaped());
        html += QStringLiteral("</ul>\n");
    }
    html += ResultsTable(data);
    html += QStringLiteral("<h2>%1</h2>\n<div class=\"trends\">\n")
                .arg(QCoreApplication::translate("pelmar-words", "Each learner's rounds"));
    // The charts share the class's date range and the 0 to 100 scale, so learners can be compared
    // side by side. A learner with no dated round gets an empty grid.
    for (const ClassLearner &learner : data.learners)
        html += QStringLiteral("<figure><figcaption>%1</figcaption>%2</figure>\n")
                    .arg(learner.name.toHtmlEscaped(), TrendSvg(data, learner.rounds));
    html += QStringLiteral("</div>\n");
    return html + MissedTable(data, missedShown) + QStringLiteral("</body>\n</html>\n");
}

QString CsvCell(const QString &text)
{
    // A spreadsheet reads a cell starting with one of these as a formula (OWASP's list).
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // The apostrophe is added before the quoting below, so it ends up inside the quotes: =1+2
    // becomes '=1+2, and -a,b becomes "'-a,b".
    QString cell = !text.isEmpty() && formulaStarts.contains(text.front()) ? QLatin1Char('\'') + text : text;
    if (!cell.contains(u',') && !cell.contains(u'"') && !cell.contains(u'\n') && !cell.contains(u'\r'))
        return cell;
    // Quotes inside the cell are doubled, so that a reader does not take them for its end: say
    // "hi" becomes "say ""hi""".
    return QLatin1Char('"') + cell.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Header and rows must add columns under the same conditions and in the same order, or the figures
// slip under the wrong headings. A test takes three columns, and two more if it is in
// data.reviewed: four tests, one of them reviewed, make 1 + 12 + 2 = 15 columns.
QByteArray ClassTableCsv(const ClassData &data)
{
    // A lesson's review rounds stand beside its own columns, for the lessons that have any.
    QStringList header{CsvCell(QCoreApplication::translate("pelmar-words", "Learner"))};
    for (const QString &test : data.tests) {
        header << CsvCell(QCoreApplication::translate("pelmar-words", "%1 latest %").arg(test))
               << CsvCell(QCoreApplication::translate("pelmar-words", "%1 best %").arg(test))
               << CsvCell(QCoreApplication::translate("pelmar-words", "%1 rounds").arg(test));
        if (data.reviewed.contains(test))
            header << CsvCell(QCoreApplication::translate("pelmar-words", "%1 review rounds").arg(test))
                   << CsvCell(QCoreApplication::translate("pelmar-words", "%1 review latest %").arg(test));
    }
    QStringList rows{header.join(u',')};
    for (const ClassLearner &learner : data.learners) {
        QStringList row{CsvCell(learner.name)};
        for (const QString &test : data.tests) {
            // value() gives a zeroed cell when the learner has none for this test, so both checks
            // below then write blanks.
            const ClassCell cell = learner.cells.value(test);
            // Blank rather than 0, as 0 percent is a real result and would spoil an average worked
            // out in the spreadsheet.
            if (cell.rounds == 0)
                row << QString() << QString() << QString();
            else
                row << QString::number(cell.latest) << QString::number(cell.best)
                    << QString::number(cell.rounds);
            // Depends on the test, not on this learner: someone without review rounds still needs
            // the two blank cells where others have them.
            if (!data.reviewed.contains(test))
                continue;
            if (cell.reviewRounds == 0)
                row << QString() << QString();
            else
                row << QString::number(cell.reviewRounds) << QString::number(cell.reviewLatest);
        }
        rows.append(row.join(u','));
    }
    // Rows end in CR LF, the last one included.
    return QByteArray("\xEF\xBB\xBF") + rows.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}
