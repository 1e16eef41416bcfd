/*
 * Turns record files into figures for a whole class and renders them as an HTML page or a CSV
 * table. CollectClass reads the lines, sorts the rounds by date across the files and then fills
 * the cells, so the latest percent and the charts depend on that sort. Both renderers walk the
 * sorted learners and tests of the resulting ClassData, which keeps rows and columns in the same
 * order in both.
 */
#include "Class.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {
QString LearnerOf(const AnsiString &name, const QString &path)
{
    // A name of nothing but blanks counts as not typed. The fallback drops just the last suffix,
    // so class.a.txt gives class.a.
    const QString typed = SjisToUnicode(name).trimmed();
    return typed.isEmpty() ? QFileInfo(path).completeBaseName() : typed;
}

QString Percent(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

const char *const Colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                               "#9467bd", "#8c564b", "#e377c2", "#17becf"};

QString Colour(qsizetype test)
{
    // Eight colours are used in turn, so test 8 gets the same one as test 0. The key in the table
    // header and the chart lines agree because both pass the index into data.tests.
    return QLatin1String(Colours[test % qsizetype(std::size(Colours))]);
}

// One learner's percent over the class's dates, a line for each test.
QString TrendSvg(const ClassData &data, const QList<ClassRound> &rounds)
{
    const int width = 300, height = 130, left = 34, right = 8, top = 8, bottom = 20;
    // At least one day, so that a class with a single date does not divide by zero; its dots then
    // sit at the left edge. With first and last 10 days apart, a round on day 5 lands at 34 + 258
    // * 5 / 10 = 163.
    const qint64 span = std::max<qint64>(1, data.first.daysTo(data.last));
    const auto x = [&](const QDate &date) {
        return left + (width - left - right) * double(data.first.daysTo(date)) / double(span);
    };
    // SVG counts y downwards, so the percent is turned round: 100 is at 8, 50 at 59 and 0 at 110.
    // Values outside 0 to 100 are held at the edge.
    const auto y = [&](int percent) {
        return top + (height - top - bottom) * (100 - std::clamp(percent, 0, 100)) / 100.0;
    };
    QString svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" width=\"%1\" "
                       "height=\"%2\" role=\"img\">")
            .arg(width)
            .arg(height);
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
               .arg(data.first.toString(Qt::ISODate))
               .arg(width - right)
               .arg(data.last.toString(Qt::ISODate));
    for (qsizetype t = 0; t < data.tests.size(); ++t) {
        QStringList points;
        QString dots;
        for (const ClassRound &round : rounds) {
            // A round without a readable date has no place on the axis and is left out here,
            // though its percent still counts in the table.
            if (round.test != data.tests.at(t) || !round.date.isValid())
                continue;
            points.append(
                QStringLiteral("%1,%2").arg(x(round.date), 0, 'f', 1).arg(y(round.percent), 0, 'f', 1));
            dots += QStringLiteral(
                        "<circle cx=\"%1\" cy=\"%2\" r=\"3\" fill=\"%3\"><title>%4 %5 %6</title></circle>")
                        .arg(x(round.date), 0, 'f', 1)
                        .arg(y(round.percent), 0, 'f', 1)
                        .arg(Colour(t), round.date.toString(Qt::ISODate), round.test.toHtmlEscaped(),
                             Percent(round.percent));
        }
        if (points.isEmpty())
            continue;
        // The dots follow the line so that they are drawn over it. They also keep a test with a
        // single round visible, as a polyline of one point draws nothing.
        svg += QStringLiteral("<polyline fill=\"none\" stroke=\"%1\" stroke-width=\"2\" points=\"%2\"/>")
                   .arg(Colour(t), points.join(u' ')) +
               dots;
    }
    return svg + QStringLiteral("</svg>");
}

// Two figures of 88mm and a 3mm gap make 179mm, which fits the 182mm that A4 leaves between its
// 14mm margins. At 90mm they would need 183mm and wrap to one in a row.
const char Style[] = R"(
@page { size: A4; margin: 14mm; }
body { font-family: "Noto Sans CJK JP", "IPAGothic", "VL PGothic", sans-serif; font-size: 10pt; color: #000;
       max-width: 182mm; margin: 0 auto; }
h1 { font-size: 16pt; margin: 0 0 2mm; }
h2 { font-size: 12pt; margin: 6mm 0 2mm; break-after: avoid; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #888; padding: 1mm 1.5mm; text-align: left; vertical-align: top; }
thead th { background: #eee; }
td.number, th.number { text-align: right; }
tr, figure { break-inside: avoid; }
small { color: #444; }
.key { display: inline-block; width: 10px; height: 10px; margin-right: 3px; }
.trends { display: flex; flex-wrap: wrap; gap: 3mm; }
figure { margin: 0; width: 88mm; }
figcaption { font-weight: bold; }
svg { width: 88mm; height: auto; }
@media print { thead th { background: none; } }
)";
} // namespace

ClassData CollectClass(const QList<RecordInput> &records)
{
    ClassData data;
    data.recordFiles = int(records.size());
    struct Stamped
    {
        QString learner;
        SummaryLine summary;
    };
    QList<Stamped> stamped;
    // Maps a pair to its index in data.missed, not to a pointer, because the list may move its
    // entries as it grows. The indexes go stale when the list is sorted at the end, after the last
    // use of miss.
    QHash<AnsiString, qsizetype> missIndex;
    const auto miss = [&](const Pair &pair, const QString &learner) {
        // The newline keeps the two halves apart: without it, ab with c and a with bc would share
        // one key.
        const AnsiString key = pair.english + '\n' + pair.japanese;
        auto found = missIndex.constFind(key);
        if (found == missIndex.cend()) {
            found = missIndex.insert(key, data.missed.size());
            data.missed.append(ClassMiss{pair, 0, {}});
        }
        ClassMiss &entry = data.missed[*found];
        ++entry.count;
        ++entry.byLearner[learner];
    };

    for (const RecordInput &record : records) {
        // A round's log lines come before the summary line stamped after it.
        QList<Pair> pending;
        // The file name stands in until a summary line is met. One file may hold rounds of several
        // learners, as each summary line sets the name anew.
        QString learner = QFileInfo(record.path).completeBaseName();
        for (const AnsiString &line : record.lines) {
            if (const auto log = ParseLogLine(line)) {
                if (log->outcome != Outcome::Correct)
                    pending.append(PairFromBody(*log));
                continue;
            }
            const auto summary = ParseSummaryLine(line);
            if (!summary)
                continue;
            learner = LearnerOf(summary->name, record.path);
            stamped.append(Stamped{learner, *summary});
            // The misses gathered so far belong to the round this summary closes. Two wrong
            // answers, a summary for A, one wrong answer and a summary for B give A two misses and
            // B one; without the clear, B would get three.
            for (const Pair &pair : std::as_const(pending))
                miss(pair, learner);
            pending.clear();
        }
        // Log lines after the last summary still count, for the learner that summary named, or for
        // the file name if the record has no summary.
        for (const Pair &pair : std::as_const(pending))
            miss(pair, learner);
    }

    // Files are read one after another, so this puts the rounds of the whole class in date order
    // before they are counted. Dated rounds go before undated ones, and equal dates keep the order
    // in which they were read.
    std::stable_sort(stamped.begin(), stamped.end(), [](const Stamped &a, const Stamped &b) {
        if (a.summary.date.isValid() != b.summary.date.isValid())
            return a.summary.date.isValid();
        return a.summary.date < b.summary.date;
    });
    for (const Stamped &s : std::as_const(stamped)) {
        const QString test = SjisToUnicode(s.summary.title).trimmed();
        ClassCell &cell = data.cells[s.learner][test];
        // The first round sets best directly. Rounds of 40, 90 and 70 in date order leave best 90,
        // latest 70 and rounds 3.
        cell.best = cell.rounds == 0 ? s.summary.percent : std::max(cell.best, s.summary.percent);
        cell.latest = s.summary.percent;
        ++cell.rounds;
        data.rounds[s.learner].append(ClassRound{s.summary.date, test, s.summary.percent});
        if (!data.tests.contains(test))
            data.tests.append(test);
        if (s.summary.date.isValid()) {
            if (!data.first.isValid() || s.summary.date < data.first)
                data.first = s.summary.date;
            if (!data.last.isValid() || s.summary.date > data.last)
                data.last = s.summary.date;
        }
    }
    data.learners = data.cells.keys();
    // A learner with misses but no summary line has no cell, so is added here. ClassReportHtml
    // gives that learner a row of dashes and a chart without lines.
    for (const ClassMiss &entry : std::as_const(data.missed))
        for (auto it = entry.byLearner.cbegin(); it != entry.byLearner.cend(); ++it)
            if (!data.learners.contains(it.key()))
                data.learners.append(it.key());
    data.learners.sort();
    data.tests.sort();
    std::stable_sort(data.missed.begin(), data.missed.end(),
                     [](const ClassMiss &a, const ClassMiss &b) { return a.count > b.count; });
    return data;
}

QString ClassReportHtml(const ClassData &data, int missedShown)
{
    // Learner names, test titles and words come from the records and pass through toHtmlEscaped
    // before they enter the page, so that markup characters in them show as text.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>Class report</title>\n<style>%1</style>\n</head>\n<body>\n")
                       .arg(QLatin1String(Style));
    html += QStringLiteral("<h1>Class report</h1>\n<p id=\"range\">");
    if (data.first.isValid())
        html += QStringLiteral("Rounds from <time>%1</time> to <time>%2</time>: ")
                    .arg(data.first.toString(Qt::ISODate), data.last.toString(Qt::ISODate));
    html += QStringLiteral("%1 learners, %2 tests, %3 record files.</p>\n")
                .arg(data.learners.size())
                .arg(data.tests.size())
                .arg(data.recordFiles);

    html += QStringLiteral("<h2>Results by learner and test</h2>\n<p><small>Each cell: the latest percent, "
                           "the best percent and the number of rounds.</small></p>\n<table id=\"results\">\n"
                           "<thead><tr><th>Learner</th>");
    for (qsizetype t = 0; t < data.tests.size(); ++t)
        html += QStringLiteral("<th><span class=\"key\" style=\"background:%1\"></span>%2</th>")
                    .arg(Colour(t), data.tests.at(t).isEmpty() ? QStringLiteral("(no title)")
                                                               : data.tests.at(t).toHtmlEscaped());
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const QString &learner : data.learners) {
        html += QStringLiteral("<tr><th>%1</th>").arg(learner.toHtmlEscaped());
        const QMap<QString, ClassCell> cells = data.cells.value(learner);
        for (const QString &test : data.tests) {
            const auto cell = cells.constFind(test);
            if (cell == cells.cend()) {
                html += QStringLiteral("<td class=\"number\">-</td>");
                continue;
            }
            html += QStringLiteral("<td class=\"number\">%1 <small>best %2, %3 round%4</small></td>")
                        .arg(Percent(cell->latest), Percent(cell->best))
                        .arg(cell->rounds)
                        .arg(QLatin1String(cell->rounds == 1 ? "" : "s"));
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n");

    html += QStringLiteral("<h2>Each learner's rounds</h2>\n<div class=\"trends\">\n");
    for (const QString &learner : data.learners)
        html += QStringLiteral("<figure><figcaption>%1</figcaption>%2</figure>\n")
                    .arg(learner.toHtmlEscaped(), TrendSvg(data, data.rounds.value(learner)));
    html += QStringLiteral("</div>\n");

    // The heading uses this smaller number, so it tells the true count: with 7 pairs missed and a
    // limit of 20 it says 7.
    const qsizetype shown = std::min<qsizetype>(missedShown, data.missed.size());
    html += QStringLiteral("<h2>The %1 words the class misses most</h2>\n<table id=\"missed\">\n<thead><tr>"
                           "<th class=\"number\">#</th><th>English</th><th>Japanese</th><th class=\"number\">"
                           "Misses</th><th>Missed by</th></tr></thead>\n<tbody>\n")
                .arg(shown);
    for (qsizetype k = 0; k < shown; ++k) {
        const ClassMiss &entry = data.missed.at(k);
        QStringList who;
        for (auto it = entry.byLearner.cbegin(); it != entry.byLearner.cend(); ++it)
            who.append(QStringLiteral("%1 (%2)").arg(it.key().toHtmlEscaped()).arg(it.value()));
        html += QStringLiteral(
                    "<tr><td class=\"number\">%1</td><td>%2</td><td>%3</td><td class=\"number\">%4</td>"
                    "<td>%5</td></tr>\n")
                    .arg(k + 1)
                    .arg(SjisToUnicode(entry.pair.english).toHtmlEscaped(),
                         SjisToUnicode(entry.pair.japanese).toHtmlEscaped())
                    .arg(entry.count)
                    .arg(who.join(QStringLiteral(", ")));
    }
    html += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    return html;
}

QByteArray ClassTableCsv(const ClassData &data)
{
    // A field with a comma, a quote or a line feed is wrapped in quotes and its own quotes are
    // doubled: a"b,c becomes "a""b,c". Other fields go out as they are.
    const auto field = [](const QString &text) {
        if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
            return text;
        return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) +
               QLatin1Char('"');
    };
    QStringList header{QStringLiteral("Learner")};
    for (const QString &test : data.tests)
        header << field(test + QStringLiteral(" latest %")) << field(test + QStringLiteral(" best %"))
               << field(test + QStringLiteral(" rounds"));
    QStringList rows{header.join(u',')};
    for (const QString &learner : data.learners) {
        QStringList row{field(learner)};
        const QMap<QString, ClassCell> cells = data.cells.value(learner);
        for (const QString &test : data.tests) {
            if (!cells.contains(test)) {
                // Three empty fields stand for a test this learner has no rounds of, matching the
                // three header columns of a test; fewer would shift the rest of the row.
                row << QString() << QString() << QString();
                continue;
            }
            const ClassCell &cell = cells[test];
            row << QString::number(cell.latest) << QString::number(cell.best) << QString::number(cell.rounds);
        }
        rows.append(row.join(u','));
    }
    return QByteArray("\xEF\xBB\xBF") + rows.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}
