/*
 * Turns the summary lines of record files into dated results and shows them as a text table or a
 * chart image. CollectResults filters lines through TrueSummaryLine and sorts what is left, the
 * order in which the chart expects its rounds. SaveChart sets up a painter for SVG or PNG and
 * hands it to DrawChart, which groups the rounds by lesson, settles a ChartFrame and then draws
 * axes and lessons. That frame is the state the drawing helpers share: it maps dates and percents
 * to pixels and tells whether a mark is a round or a week, so it must be complete before they run.
 */
#include "Progress.h"

#include "FileBytes.h"
#include "ReviewSchedule.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <numeric>

std::optional<SummaryLine> TrueSummaryLine(const RecordInput &record, qsizetype n, QStringList &notes)
{
    const AnsiString &line = record.lines.at(n);
    // The log format is tried first: a line that reads as an answer is not a summary, even if it
    // would parse as one.
    if (ParseLogLine(line))
        return std::nullopt;
    auto summary = ParseSummaryLine(line);
    if (summary && summary->percent > 100) {
        // The note counts lines from 1, as Result does, and quotes at most 200 units of the text
        // so that a huge line cannot swell it.
        notes.append(QCoreApplication::translate("pelmar-words",
                                                 "%1:%2: %3% is more than 100%; this line is left out: %4")
                         .arg(record.path)
                         .arg(n + 1)
                         .arg(summary->percent)
                         .arg(SjisToUnicode(line.left(200))));
        return std::nullopt;
    }
    return summary;
}

QList<Result> CollectResults(const QList<RecordInput> &records, QStringList &notes)
{
    QList<Result> results;
    for (const RecordInput &record : records)
        for (qsizetype n = 0; n < record.lines.size(); ++n)
            if (const auto summary = TrueSummaryLine(record, n, notes))
                results.append(Result{record.path, int(n) + 1, *summary});
    // Validity is compared first because an invalid QDate would otherwise sort ahead of the real
    // ones. Two invalid dates are equal here, so the stable sort leaves them, like rounds of the
    // same day, in the order they were read.
    std::stable_sort(results.begin(), results.end(), [](const Result &a, const Result &b) {
        if (a.summary.date.isValid() != b.summary.date.isValid())
            return a.summary.date.isValid();
        return a.summary.date < b.summary.date;
    });
    return results;
}

void PrintResults(QTextStream &out, const QList<Result> &results)
{
    QList<QStringList> rows{{QStringLiteral("date"), QStringLiteral("name"), QStringLiteral("percent"),
                             QStringLiteral("questions"), QStringLiteral("title"), QStringLiteral("record")}};
    for (const Result &result : results) {
        const SummaryLine &s = result.summary;
        // A date that could not be read is shown as it stands in the record, with a question mark
        // after it.
        rows.append(
            {s.date.isValid() ? s.date.toString(Qt::ISODate) : SjisToUnicode(s.dateText) + QLatin1Char('?'),
             SjisToUnicode(s.name), QString::number(s.percent) + QLatin1Char('%'),
             QString::number(s.questions), SjisToUnicode(s.title),
             QStringLiteral("%1:%2").arg(result.path).arg(result.line)});
    }
    // Columns padded by display width: a Japanese character takes two cells of a terminal.
    // Counted and written in place: a title may be a line of megabytes.
    const auto width = [](QStringView text) {
        int cells = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            // A surrogate pair is measured as one character; the extra step of i keeps its second
            // half from being counted again.
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(text[i], text[i + 1]), ++i;
            // From U+1100 up a character takes two cells, except the half-width forms U+FF61 to
            // U+FF9F. So "第2課" measures 2 + 1 + 2 = 5.
            cells += (c >= 0x1100 && !(c >= 0xff61 && c <= 0xff9f)) ? 2 : 1;
        }
        return cells;
    };
    // The header row is measured too, so a column is at least as wide as its heading.
    QList<int> widths(rows.first().size(), 0);
    for (const QStringList &row : rows)
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], width(row.at(c)));
    // Written a piece at a time, as the stream holds what it is given until it writes: a title
    // of megabytes pads the other rows as wide.
    const auto write = [&out](QStringView cell) {
        while (!cell.isEmpty()) {
            qsizetype piece = std::min<qsizetype>(cell.size(), 16384);
            // The first test also proves that another unit follows, so taking one more stays
            // inside the cell.
            if (piece < cell.size() && cell.at(piece - 1).isHighSurrogate())
                ++piece; // a character of two units goes whole
            out << cell.first(piece);
            cell = cell.sliced(piece);
        }
    };
    const auto pad = [&out](qsizetype cells) {
        static const QString spaces(256, QLatin1Char(' '));
        // 600 cells go out as 256, 256 and 88; the count then drops below zero and ends the loop.
        // A padding of zero writes nothing.
        for (; cells > 0; cells -= spaces.size())
            out << QStringView(spaces).left(std::min(cells, spaces.size()));
    };
    for (const QStringList &row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            // Percent and questions are numbers and align right, so their padding goes before the
            // text instead of after it.
            const bool right = c == 2 || c == 3;
            const bool last = c + 1 == row.size();
            // The last column is left unpadded, so one long record path does not give the other
            // rows trailing spaces.
            const int padding = right || !last ? widths[c] - width(row.at(c)) : 0;
            if (right) {
                pad(padding);
                write(row.at(c));
            } else {
                write(row.at(c));
                pad(padding);
            }
            if (!last)
                out << "  ";
        }
        out << '\n';
    }
}

bool IsChartSuffix(const QString &path)
{
    // Lower-casing lets "Chart.PNG" pass. SaveChart does not make this check itself: it writes PNG
    // for any suffix other than svg.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("svg");
}

namespace {
const QSize ChartSize(900, 520);

// Past this many dated rounds a point each would be a tangle on a plot some 560 pixels wide:
// the chart shows each week's mean instead, with a bar from its lowest to its highest.
constexpr qsizetype WeeklyFrom = 120;

// Where a date and a percent stand on the chart.
struct ChartFrame
{
    QDate first;
    QDate last;
    qint64 span; // days, at least one
    QRect plot;
    QRect dates; // inset from the axes, so that the first and last points stand clear of them
    // Set by DrawChart from the number of dated rounds; it changes the title, the marks and how
    // far the dates reach.
    bool weekly = false;

    double xOf(const QDate &date) const
    {
        // With dates starting at pixel 100 and 500 wide, day 5 of a 10-day span lands at 100 + 500
        // * 5 / 10 = 350. The division is why span may not be zero.
        return dates.left() + dates.width() * double(first.daysTo(date)) / double(span);
    }
    // Pixels count downwards, so the percent is taken off the bottom edge: with the bottom at 449
    // and a height of 410, 50% lies at 449 - 205 = 244.
    double yOf(double percent) const { return plot.bottom() - plot.height() * percent / 100.0; }
};

constexpr int LegendWidth = 240;

QString ChartTitle(bool weekly)
{
    return weekly ? QCoreApplication::translate(
                        "pelmar-words", "Percent correct by week (the mean; a bar from lowest to highest)")
                  : QCoreApplication::translate("pelmar-words", "Percent correct by date");
}

void DrawAxes(QPainter &painter, const ChartFrame &frame)
{
    const QRect &plot = frame.plot;
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 8, ChartSize.width(), 24), Qt::AlignHCenter, ChartTitle(frame.weekly));
    // Grid and the percent axis.
    for (int percent = 0; percent <= 100; percent += 20) {
        painter.setPen(QPen(QColor(225, 225, 225), 1));
        painter.drawLine(QPointF(plot.left(), frame.yOf(percent)), QPointF(plot.right(), frame.yOf(percent)));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, frame.yOf(percent) - 10, plot.left() - 8, 20),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(percent));
    }
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    // The date axis: whole days apart, as many labels as fit side by side.
    const qint64 maxLabels = std::max(1, plot.width() / 110);
    // Rounds up so that the labels do not crowd. With room for 560 / 110 = 5, a span of 30 days
    // gives (30 + 4) / 5 = 6: labels at days 0, 6 and so on to 30, which are 100 pixels apart.
    const qint64 stepDays = std::max<qint64>(1, (frame.span + maxLabels - 1) / maxLabels);
    // Runs to the real distance between the dates and not to span, which is 1 even for a single
    // date; that date then gets one label.
    for (qint64 day = 0; day <= frame.first.daysTo(frame.last); day += stepDays) {
        const double x = frame.xOf(frame.first.addDays(day));
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 5));
        painter.drawText(QRectF(x - 50, plot.bottom() + 8, 100, 20), Qt::AlignHCenter,
                         frame.first.addDays(day).toString(Qt::ISODate));
    }
    painter.drawText(QRect(plot.left(), plot.bottom() + 34, plot.width(), 20), Qt::AlignHCenter,
                     QStringLiteral("date"));
    // The axis title is drawn around a moved and turned origin. Without the restore, the lessons
    // drawn next would be turned as well.
    painter.save();
    painter.translate(18, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-100, -10, 200, 20), Qt::AlignCenter,
                     QCoreApplication::translate("pelmar-words", "percent correct"));
    painter.restore();
}

// What one mark of the chart stands for: a round, or a week's rounds of one kind.
struct ChartPoint
{
    QDate date;
    // A round's own score, or the mean of a week's scores.
    double percent;
    // For a single round, lowest and highest both equal its percent; ByWeek relies on this and
    // reads lowest as the score.
    int lowest;
    int highest;
};

// One lesson's rounds: those of the whole test joined by its line, the review rounds (only the
// pairs due that day) as rings of its colour beside it.
struct LessonRounds
{
    QList<ChartPoint> whole;
    QList<ChartPoint> review;
};

// Each week (Monday to Sunday) as one point at its middle.
QList<ChartPoint> ByWeek(const QList<ChartPoint> &rounds)
{
    // Keyed by the week's Monday: dayOfWeek is 1 on Monday and 7 on Sunday, so a Sunday steps back
    // six days. QMap keeps the keys sorted, so the points come out in date order.
    QMap<QDate, QList<int>> weeks;
    for (const ChartPoint &round : rounds)
        weeks[round.date.addDays(1 - round.date.dayOfWeek())].append(round.lowest);
    QList<ChartPoint> points;
    for (auto it = weeks.cbegin(); it != weeks.cend(); ++it) {
        // A week exists in the map only once a score was appended, so the list is not empty and
        // both iterators can be read. Scores of 60, 70 and 95 give a mean of 75 with a bar from 60
        // to 95, placed on the Thursday.
        const auto [lowest, highest] = std::minmax_element(it->cbegin(), it->cend());
        points.append(ChartPoint{it.key().addDays(3),
                                 std::accumulate(it->cbegin(), it->cend(), 0.0) / it->size(), *lowest,
                                 *highest});
    }
    return points;
}

void DrawPoints(QPainter &painter, const ChartFrame &frame, const QList<ChartPoint> &points,
                const QColor &colour, bool joined)
{
    // The bars go first, in a lighter shade, so that the line and the marks are painted over them.
    if (frame.weekly) {
        painter.setPen(QPen(colour.lighter(140), 1.5));
        for (const ChartPoint &point : points)
            painter.drawLine(QPointF(frame.xOf(point.date), frame.yOf(point.lowest)),
                             QPointF(frame.xOf(point.date), frame.yOf(point.highest)));
    }
    if (joined) {
        QPainterPath path;
        // The line visits points in the order given, so unsorted rounds would make it run back and
        // forth.
        for (const ChartPoint &point : points) {
            const QPointF at(frame.xOf(point.date), frame.yOf(point.percent));
            path.elementCount() == 0 ? path.moveTo(at) : path.lineTo(at);
        }
        painter.setPen(QPen(colour, 2.5));
        // drawPath fills as well as strokes: a brush left from earlier marks would colour the area
        // under the line.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.setPen(QPen(colour, joined ? 2.5 : 1.5));
    // Review marks are filled with white, so that a line running beneath does not show through the
    // ring.
    painter.setBrush(joined ? QBrush(colour) : QBrush(Qt::white));
    for (const ChartPoint &point : points)
        painter.drawEllipse(QPointF(frame.xOf(point.date), frame.yOf(point.percent)), joined ? 4 : 3.5,
                            joined ? 4 : 3.5);
}

// One colour per lesson, with its entry in the legend; the legend names as many lessons as fit.
void DrawLessons(QPainter &painter, const ChartFrame &frame, const QMap<QString, LessonRounds> &lessons)
{
    static const QColor colours[] = {QColor(31, 119, 180),  QColor(214, 39, 40),   QColor(44, 160, 44),
                                     QColor(255, 127, 14),  QColor(148, 103, 189), QColor(140, 86, 75),
                                     QColor(227, 119, 194), QColor(23, 190, 207)};
    const QFontMetrics metrics(painter.font());
    const int x = frame.plot.right() + 30;
    // Keeps 30 pixels back for the rows after the list: a plot 410 high holds (410 - 30) / 24 = 15
    // lessons.
    const int entries = (frame.plot.height() - 30) / 24;
    bool reviews = false;
    int index = 0;
    for (auto it = lessons.cbegin(); it != lessons.cend(); ++it, ++index) {
        // The colours repeat after eight lessons. They follow the map's title order, so a new
        // title can shift the colours of those behind it.
        const QColor colour = colours[index % std::size(colours)];
        DrawPoints(painter, frame, frame.weekly ? ByWeek(it->whole) : it->whole, colour, true);
        DrawPoints(painter, frame, frame.weekly ? ByWeek(it->review) : it->review, colour, false);
        // Noted before the legend's cut-off, so the ring is explained even when the only reviewed
        // lesson has no entry of its own.
        reviews = reviews || !it->review.isEmpty();
        if (index >= entries)
            continue;
        const int y = frame.plot.top() + 10 + index * 24;
        painter.setPen(QPen(colour, 2.5));
        painter.setBrush(colour);
        painter.drawLine(x, y, x + 24, y);
        painter.drawEllipse(QPointF(x + 12, y), 4, 4);
        painter.setPen(Qt::black);
        const QString label = metrics.elidedText(
            it.key().isEmpty() ? QCoreApplication::translate("pelmar-words", "(no title)") : it.key(),
            Qt::ElideRight, LegendWidth - 40);
        painter.drawText(QRect(x + 32, y - 10, LegendWidth - 36, 20), Qt::AlignVCenter | Qt::AlignLeft,
                         label);
    }
    // The first free row below the entries. The "more" line takes it when lessons were cut, and
    // moves the ring's entry down one row.
    int y = frame.plot.top() + 10 + int(std::min<qsizetype>(entries, lessons.size())) * 24;
    painter.setPen(Qt::black);
    if (lessons.size() > entries) {
        painter.drawText(
            QRect(x, y - 10, LegendWidth, 20), Qt::AlignVCenter | Qt::AlignLeft,
            QCoreApplication::translate("pelmar-words", "and %1 more").arg(lessons.size() - entries));
        y += 24;
    }
    if (reviews) {
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(x + 12, y), 3.5, 3.5);
        painter.drawText(QRect(x + 32, y - 10, LegendWidth - 36, 20), Qt::AlignVCenter | Qt::AlignLeft,
                         QCoreApplication::translate("pelmar-words", "review rounds"));
    }
}

void DrawChart(QPainter &painter, const QList<Result> &results)
{
    QMap<QString, LessonRounds> lessons;
    ChartFrame frame;
    qsizetype dated = 0;
    for (const Result &result : results) {
        const QDate &date = result.summary.date;
        if (!date.isValid())
            continue;
        // Keeps a mark inside the plot whatever list the caller passes.
        const int percent = std::clamp(result.summary.percent, 0, 100);
        const auto lesson = ReviewedTitle(result.summary.title);
        // A review round is filed under the title of the lesson it reviews, so both kinds share
        // one entry and one colour. Other rounds go under their own title.
        LessonRounds &rounds = lessons[SjisToUnicode(lesson.value_or(result.summary.title))];
        (lesson ? rounds.review : rounds.whole).append(ChartPoint{date, double(percent), percent, percent});
        ++dated;
        if (!frame.first.isValid() || date < frame.first)
            frame.first = date;
        if (!frame.last.isValid() || date > frame.last)
            frame.last = date;
    }
    // With no dated round, today stands in for both ends, so the axes can still be drawn.
    if (!frame.first.isValid())
        frame.first = frame.last = QDate::currentDate();
    // Counts the rounds of all lessons together: 120 are still drawn singly, 121 by week.
    frame.weekly = dated > WeeklyFrom;
    if (frame.weekly) {
        // Widened to whole weeks because ByWeek places its points on Thursdays: if the first round
        // were on a Friday, its week's point would fall left of the axis start.
        frame.first = frame.first.addDays(1 - frame.first.dayOfWeek());
        frame.last = frame.last.addDays(7 - frame.last.dayOfWeek());
    }
    // Taken after the widening, which changes both ends. One day at least, so that xOf does not
    // divide by zero when all the rounds share a date.
    frame.span = std::max<qint64>(1, frame.first.daysTo(frame.last));
    frame.plot = QRect(70, 40, ChartSize.width() - 70 - LegendWidth - 30, ChartSize.height() - 40 - 70);
    frame.dates = frame.plot.adjusted(30, 0, -30, 0);

    painter.setRenderHint(QPainter::Antialiasing);
    // A new QImage holds undefined pixels, so the whole area has to be painted before anything
    // else.
    painter.fillRect(QRect(QPoint(0, 0), ChartSize), Qt::white);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    DrawAxes(painter, frame);
    DrawLessons(painter, frame, lessons);
}
} // namespace

void SaveChart(const QString &path, const QList<Result> &results)
{
    // The chart is built in memory and handed to WriteFileBytes in one go, after the drawing is
    // finished.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (QFileInfo(path).suffix().toLower() == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(ChartSize);
        svg.setViewBox(QRect(QPoint(0, 0), ChartSize));
        svg.setTitle(QCoreApplication::translate("pelmar-words", "Percent correct by date"));
        // Declared after the generator, so it is destroyed first; ending the painter completes the
        // SVG text while the buffer is still open.
        QPainter painter(&svg);
        DrawChart(painter, results);
    } else {
        QImage image(ChartSize, QImage::Format_RGB32);
        {
            // The inner scope ends the painter before the image is encoded.
            QPainter painter(&image);
            DrawChart(painter, results);
        }
        image.save(&buffer, "PNG");
    }
    buffer.close();
    WriteFileBytes(path, bytes);
}
