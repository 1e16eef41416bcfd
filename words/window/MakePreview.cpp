/*
 * Runs make in memory for one list and sorts the outcome into what the window shows. Previewed
 * surveys the file, makes the question file and splits its bytes back into pairs, one row for
 * each. Problems from make, or findings from check when make had none, then go to the row of the
 * pair they name or to the general list. A failed read ends early with its message in failure.
 * PreviewMake puts the texts through InWindowWords last, so the steps before work on the command's
 * own wording.
 */
#include "MakePreview.h"

#include "Check.h"
#include "FileChecks.h"
#include "Exceptions.h"
#include "FileBytes.h"
#include "Workbook.h"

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
        // For the input a.csv, "a.csv:12: text" is searched from "12:", and the row's text starts
        // there too, without the file name.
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
        // After the header a pair takes two lines: HeaderLines + 1 and + 2 give row 0, HeaderLines
        // + 3 gives row 1. A finding on the header itself gives -1 and is general.
        const int row = finding.line > HeaderLines ? (finding.line - HeaderLines - 1) / 2 : -1;
        if (row >= 0 && row < preview.rows.size())
            preview.rows[row].problems.append(text);
        else
            preview.general.append(text);
    }
}

// The kind of list and, of a workbook, its sheets: read from the file before make reads it.
void Survey(MakePreview &preview, const QString &path)
{
    const QByteArray bytes = ReadFileBytes(path);
    preview.kind = KindOfList(path, bytes);
    const WorkbookKind workbook = WorkbookKindOf(bytes);
    if (workbook == WorkbookKind::Xlsx || workbook == WorkbookKind::Ods)
        preview.sheets = WorkbookSheetNames(path, bytes);
}

void Reword(QStringList &messages)
{
    for (QString &message : messages)
        message = InWindowWords(message);
}

MakePreview Previewed(MakeOptions options)
{
    MakePreview preview;
    options.notePairLines = true;
    try {
        CheckReadable(options.inputs);
        CheckInputSize(options.inputs);
        // Before make, so that the kind and the sheets are known even when make then throws, and
        // another sheet can be chosen.
        Survey(preview, options.inputs.value(0));
        preview.made = MakeQuestionFile(options);
        preview.headings = preview.made.headings;
    } catch (const Refusal &refusal) {
        preview.failure = refusal.message;
        return preview;
    } catch (const ColumnsInDoubt &doubt) {
        preview.failure = doubt.Message();
        // The throw left preview.made unset, so the headings come from the exception; the window
        // needs them to offer the candidate columns.
        preview.headings = doubt.headings;
        preview.doubt = doubt.candidates;
        preview.doubtJapanese = doubt.japanese;
        return preview;
    } catch (const EFOpenError &) {
        preview.failure =
            QCoreApplication::translate("pelmar-words", "%1 cannot be opened for reading; check that it is "
                                                        "there and that you may read it")
                .arg(options.inputs.value(0));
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
    // The findings name lines of a finished question file, the problems name lines of the list; so
    // one or the other is placed, by whether a file was made.
    if (writable)
        PlaceCheckFindings(preview);
    else
        PlaceMakeProblems(preview, options.inputs.value(0));
    return preview;
}
} // namespace

MakePreview PreviewMake(MakeOptions options)
{
    MakePreview preview = Previewed(std::move(options));
    preview.failure = InWindowWords(preview.failure);
    // made.problems keeps the command's wording; its printed copies in the rows and in general are
    // the ones shown.
    Reword(preview.general);
    Reword(preview.made.notes);
    for (PreviewRow &row : preview.rows)
        Reword(row.problems);
    return preview;
}

QString InWindowWords(const QString &message)
{
    // The longer names first: "--no-header" holds "--header".
    static const QList<std::pair<QRegularExpression, const char *>> settings{
        {QRegularExpression(QStringLiteral("--columns(?: [^\\s,)]+,[^\\s,)]+)?")),
         QT_TRANSLATE_NOOP("MakePreview", "「列の選択」")},
        {QRegularExpression(QStringLiteral("--header(?:、| and | or )--no-header|--no-header|--header")),
         QT_TRANSLATE_NOOP("MakePreview", "「1 行目は見出し」")},
        {QRegularExpression(QStringLiteral("--sheet")), QT_TRANSLATE_NOOP("MakePreview", "シート")},
        {QRegularExpression(QStringLiteral("--replace")),
         QT_TRANSLATE_NOOP("MakePreview", "「? と空白にする」のチェック")},
        {QRegularExpression(QStringLiteral("--encoding(?: utf-8\\|utf-16\\|cp932)?")),
         QT_TRANSLATE_NOOP("MakePreview", "「文字コード」")},
        {QRegularExpression(QStringLiteral("--title")), QT_TRANSLATE_NOOP("MakePreview", "タイトル")},
        {QRegularExpression(QStringLiteral("--shuffle(?:=\\S+)?")),
         QT_TRANSLATE_NOOP("MakePreview", "「順番を混ぜる」")},
        {QRegularExpression(QStringLiteral("\"?pelmar-words make [^\"]*\"?")),
         QT_TRANSLATE_NOOP("MakePreview", "このタブ")},
    };
    // An example of the command line means nothing in the window.
    static const QRegularExpression example(QStringLiteral(" \\((?:e\\.g\\.|例:) --[^)]*\\)"));
    QString worded = message;
    // The examples go first: their pattern looks for "--" after the opening words, which the
    // replacements below would have taken away.
    worded.remove(example);
    // In list order, each on the result of the one before. "--header or --no-header" matches as a
    // whole and becomes one setting's name, not two.
    for (const auto &[option, setting] : settings)
        worded.replace(option, Tr(setting));
    return worded;
}
