#include "MakePreview.h"

#include "Check.h"
#include "CommandSupport.h"
#include "Exceptions.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <new>

namespace {
QString Tr(const char *text)
{
    return QCoreApplication::translate("MakePreview", text);
}

// The pair whose lines in the input begin at or before line.
qsizetype RowOfInputLine(const QList<int> &pairLines, int line)
{
    const auto after = std::upper_bound(pairLines.begin(), pairLines.end(), line);
    return after == pairLines.begin() ? -1 : (after - pairLines.begin()) - 1;
}

// make names a place as "FILE:LINE:" or "FILE:LINE:COLUMN:"; anything else is about the whole.
void PlaceMakeProblems(MakePreview &preview, const QString &input)
{
    QString printed;
    QTextStream stream(&printed);
    preview.made.problems.print(stream);
    stream.flush();
    const QRegularExpression place(QStringLiteral("^(\\d+):"));
    for (const QString &problem : printed.split(u'\n', Qt::SkipEmptyParts)) {
        qsizetype row = -1;
        if (problem.startsWith(input + u':')) {
            const auto match = place.match(QStringView(problem).mid(input.size() + 1));
            if (match.hasMatch())
                row = RowOfInputLine(preview.made.pairLines, match.captured(1).toInt());
        }
        if (row >= 0 && row < preview.rows.size())
            preview.rows[row].problems.append(problem.mid(input.size() + 1));
        else
            preview.general.append(problem);
    }
}

// check reads the written file: its findings name the file's own lines.
void PlaceCheckFindings(MakePreview &preview)
{
    const CheckReport report = CheckQuestionBytes(QString(), preview.made.bytes);
    for (const Finding &finding : report.findings) {
        const QString text =
            (finding.severity == Finding::Error ? Tr("エラー: ") : Tr("注意: ")) + finding.message;
        const int row = finding.line > HeaderLines ? (finding.line - HeaderLines - 1) / 2 : -1;
        if (row >= 0 && row < preview.rows.size())
            preview.rows[row].problems.append(text);
        else
            preview.general.append(text);
    }
}
} // namespace

MakePreview PreviewMake(MakeOptions options)
{
    MakePreview preview;
    options.notePairLines = true;
    try {
        CheckReadable(options.inputs);
        CheckInputSize(options.inputs);
        preview.made = MakeQuestionFile(options);
    } catch (const Refusal &refusal) {
        preview.failure = refusal.message;
        return preview;
    } catch (const Exception &error) {
        preview.failure = error.Message();
        return preview;
    } catch (const std::bad_alloc &) {
        // A list past what memory holds fails its read, never the window.
        preview.failure =
            Tr("%1: メモリが足りないので読めません。リストを分けてください。").arg(options.inputs.value(0));
        return preview;
    }
    const bool writable = preview.made.problems.isEmpty();
    // With problems the bytes are the pairs' lines alone: read under a header all the same, so
    // that the quiz's own reader splits them.
    const QuestionFile read = QuestionFileFromBytes(
        writable ? preview.made.bytes : ComposeQuestionFile(preview.made.header, {}) + preview.made.bytes);
    preview.rows.reserve(read.pairs.size());
    for (const Pair &pair : read.pairs)
        preview.rows.append({ShownText(pair.english), ShownText(pair.japanese), {}});
    if (writable)
        PlaceCheckFindings(preview);
    else
        PlaceMakeProblems(preview, options.inputs.value(0));
    return preview;
}
