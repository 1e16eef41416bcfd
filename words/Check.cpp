/*
 * Judges one question file, collects what it finds in a CheckReport and renders that as text or as
 * JSON. Reading from disk leads into the check on bytes, which takes the header, the encoding, the
 * single bytes, the pairs and the repeats in that order and appends a Finding for what is wrong. A
 * file shorter than its header ends the check early with loaded left false, and both renderers
 * then leave out the header values. The exit status is worked out from the findings on demand.
 */
#include "Check.h"

#include "Exceptions.h"
#include "FileBytes.h"
#include "SourceText.h"

#include <QJsonArray>
#include <QMap>

namespace {
// Two equal texts among the four choices of one question: the pair and the three after it.
void FindRepeatedChoices(const QuestionFile &file, CheckReport &report)
{
    // Each row drives one pass over the pairs: the member to compare, and how far its line lies
    // below the pair's English line, so 1 for the Japanese text.
    const struct
    {
        AnsiString Pair::*side;
        int lineOffset;
        const char *what;
        Finding::Kind kind;
    } sides[] = {{&Pair::japanese, 1, "meaning", Finding::RepeatedMeaning},
                 {&Pair::english, 0, "English word", Finding::RepeatedEnglish}};
    for (const auto &[side, lineOffset, what, kind] : sides) {
        for (qsizetype later = 1; later < file.pairs.size(); ++later) {
            const AnsiString &text = file.pairs.at(later).*side;
            // A later pair is compared with the three before it, which covers the same groups of
            // four as looking ahead. For later = 5 this tries pairs 2, 3 and 4; for later = 1 just
            // pair 0, as max keeps the index from going below zero.
            for (qsizetype earlier = std::max<qsizetype>(0, later - 3); earlier < later; ++earlier) {
                if (file.pairs.at(earlier).*side != text)
                    continue;
                report.findings.append(
                    {kind, Finding::Warning, EnglishLineOf(int(later)) + lineOffset, 0,
                     QStringLiteral("the %1 \"%2\" of line %3 comes again within four pairs; a question "
                                    "may offer it twice and only one counts as right")
                         .arg(QLatin1String(what), SjisToUnicode(text))
                         .arg(EnglishLineOf(int(earlier)) + lineOffset)});
                // One finding per later pair and side is enough, and it names the earliest match
                // in the window. With the same text in pairs 0, 1 and 2, pairs 1 and 2 are both
                // reported, each against pair 0.
                break;
            }
        }
    }
}
QString KindSummary(Finding::Kind kind)
{
    switch (kind) {
    case Finding::NotAQuestionFile:
        return QStringLiteral("Not a question file");
    case Finding::NotShiftJisFile:
        return QStringLiteral("Saved in another encoding than Shift-JIS");
    case Finding::TooFewPairs:
        return QStringLiteral("Fewer than four pairs");
    case Finding::FontSize:
        return QStringLiteral("Font size the program does not apply");
    case Finding::Seconds:
        return QStringLiteral("Seconds per question below 5");
    case Finding::NotShiftJisByte:
        return QStringLiteral("Bytes that are not Shift-JIS text");
    case Finding::EmptyEnglish:
        return QStringLiteral("Empty English lines");
    case Finding::EmptyJapanese:
        return QStringLiteral("Empty Japanese lines");
    case Finding::Unpaired:
        return QStringLiteral("Last line without a partner");
    case Finding::RepeatedMeaning:
        return QStringLiteral("Meanings repeated within four pairs");
    case Finding::RepeatedEnglish:
        return QStringLiteral("English words repeated within four pairs");
    case Finding::Unreadable:
        return QStringLiteral("Cannot be opened for reading");
    }
    return {};
}

QString SentenceCase(const QString &message)
{
    return message.left(1).toUpper() + message.mid(1);
}
} // namespace

int CheckReport::exitStatus() const
{
    // The worst finding decides: no findings give 0, warnings alone 1, and one error among them 2.
    // PrintCheckReport uses the result as an array index, so it has to stay within 0 to 2.
    int status = 0;
    for (const Finding &finding : findings)
        status = std::max(status, finding.severity == Finding::Error ? 2 : 1);
    return status;
}

CheckReport CheckQuestionFile(const QString &path)
{
    // A file that cannot be opened becomes a report with one error, so a run over several files
    // can go on to the next. Other exception types pass through to the caller.
    try {
        return CheckQuestionBytes(path, ReadFileBytes(path));
    } catch (const EFOpenError &) {
        CheckReport report;
        report.path = path;
        report.findings.append(
            {Finding::Unreadable, Finding::Error, 0, 0, QStringLiteral("cannot be opened for reading")});
        return report;
    }
}

CheckReport CheckQuestionBytes(const QString &path, const AnsiString &bytes)
{
    CheckReport report;
    report.path = path;
    const QuestionFile file = QuestionFileFromBytes(bytes);
    // The header values are taken below, once the four lines are known to exist. A shorter file
    // returns here with loaded still false and this one error.
    if (file.lines.size() < HeaderLines) {
        report.findings.append(
            {Finding::NotAQuestionFile, Finding::Error, 0, 0,
             QStringLiteral("not a question file: %1 lines, the program needs the four header lines "
                            "(title, font size, a free line, seconds)")
                 .arg(file.lines.size())});
        return report;
    }
    report.loaded = true;
    report.title = SjisToUnicode(file.title());
    report.fontSize = file.fontSize();
    report.fontApplied = FontSizeApplied(report.fontSize);
    report.secondsRead = file.secondsRead();
    report.seconds = file.seconds();
    report.pairs = int(file.pairs.size());

    if (!report.fontApplied)
        report.findings.append(
            {Finding::FontSize, Finding::Warning, 2, 0,
             QStringLiteral("font size %1 is outside %2 to %3; the program keeps its fonts")
                 .arg(report.fontSize)
                 .arg(FontSizeFrom)
                 .arg(FontSizeTo)});
    if (report.secondsRead < SecondsAtLeast)
        report.findings.append({Finding::Seconds, Finding::Warning, 4, 0,
                                QStringLiteral("%1 seconds per question is below %2; the program gives %3")
                                    .arg(report.secondsRead)
                                    .arg(SecondsAtLeast)
                                    .arg(FallbackSeconds)});
    // A file saved as UTF-8 or UTF-16 is named as such, rather than each of its bytes.
    const auto detected = DetectEncoding(bytes);
    // A guess of another encoding is believed when a byte order mark backs it or when the bytes do
    // not hold up as Shift-JIS. Without either, the file goes on being treated as Shift-JIS, so a
    // mere guess does not make an error of it.
    const bool unicode = detected && detected->encoding != TextEncoding::Cp932 &&
                         (detected->byteOrderMark || !InvalidSjisPositions(bytes).isEmpty());
    if (unicode)
        report.findings.append(
            {Finding::NotShiftJisFile, Finding::Error, 0, 0,
             QStringLiteral(
                 "this file is %1, and the quiz reads Shift-JIS; `pelmar-words make %2 -o NEW.dat` "
                 "converts it")
                 .arg(detected->name(), path)});
    for (qsizetype line = 0; line < file.lines.size() && !unicode; ++line) {
        // The uchar cast matters where char is signed: there byte 0x85 would be -123 and no longer
        // print as two hex digits.
        for (qsizetype at : InvalidSjisPositions(file.lines.at(line)))
            report.findings.append({Finding::NotShiftJisByte, Finding::Warning, int(line) + 1, int(at) + 1,
                                    QStringLiteral("byte 0x%1 is not Shift-JIS text")
                                        .arg(QString::number(uchar(file.lines.at(line).at(at)), 16)
                                                 .toUpper()
                                                 .rightJustified(2, u'0'))});
    }
    for (qsizetype k = 0; k < file.pairs.size(); ++k) {
        const int line = EnglishLineOf(int(k));
        if (file.pairs.at(k).english.isEmpty())
            report.findings.append({Finding::EmptyEnglish, Finding::Warning, line, 0,
                                    QStringLiteral("the English line is empty")});
        if (file.pairs.at(k).japanese.isEmpty())
            report.findings.append({Finding::EmptyJapanese, Finding::Warning, line + 1, 0,
                                    QStringLiteral("the Japanese line is empty")});
    }
    // The leftover line is the last of the file, so the line count is also its number counted from
    // 1.
    if (file.unpairedLast)
        report.findings.append({Finding::Unpaired, Finding::Warning, int(file.lines.size()), 0,
                                QStringLiteral("the last line \"%1\" has no partner and is never asked")
                                    .arg(SjisToUnicode(file.lines.last()))});
    FindRepeatedChoices(file, report);
    if (report.pairs < MinimumPairs)
        report.findings.append(
            {Finding::TooFewPairs, Finding::Error, 0, 0,
             QStringLiteral("fewer than four pairs (%1): the program cannot ask a question")
                 .arg(report.pairs)});
    return report;
}

void PrintCheckReport(QTextStream &out, const CheckReport &report, int examplesPerKind)
{
    out << report.path << '\n';
    if (report.loaded) {
        out << "  title: " << report.title << '\n';
        out << "  font size: " << report.fontSize << (report.fontApplied ? " (applied)" : " (not applied)")
            << '\n';
        out << "  seconds per question: " << report.seconds;
        if (report.seconds != report.secondsRead)
            out << " (the file says " << report.secondsRead << ", below " << SecondsAtLeast << ')';
        out << '\n';
        out << "  pairs: " << report.pairs << '\n';
    }
    // Holds pointers into report.findings, which stay valid because the report is const here and
    // outlives the map. QMap sorts by key, so kinds come out in the order the enum declares them,
    // and findings within a kind in the order they were appended.
    QMap<Finding::Kind, QList<const Finding *>> byKind;
    int counts[2] = {0, 0};
    for (const Finding &finding : report.findings) {
        byKind[finding.kind].append(&finding);
        ++counts[finding.severity];
    }
    out << "  warnings: " << counts[Finding::Warning] << ", errors: " << counts[Finding::Error] << '\n';
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
        out << "    " << QString::number(it.value().size()).rightJustified(6) << "  " << KindSummary(it.key())
            << '\n';

    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) {
        const QList<const Finding *> &findings = it.value();
        // A negative limit means no limit. With a limit of 10 and 25 findings of a kind, 10 are
        // printed and the closing line says 15 more; with 3 findings there is no closing line.
        const qsizetype shown =
            examplesPerKind < 0 ? findings.size() : std::min<qsizetype>(examplesPerKind, findings.size());
        for (qsizetype k = 0; k < shown; ++k) {
            const Finding &finding = *findings.at(k);
            out << report.path;
            if (finding.line > 0)
                out << ':' << finding.line;
            if (finding.column > 0)
                out << ':' << finding.column;
            out << (finding.severity == Finding::Error ? ": error: " : ": warning: ")
                << SentenceCase(finding.message) << '\n';
        }
        if (shown < findings.size())
            out << "  ... and " << findings.size() - shown << " more of this kind; --all lists every one\n";
    }
    static const char *const verdicts[] = {"clean", "warnings", "errors"};
    out << "  result: " << verdicts[report.exitStatus()] << '\n';
}

QJsonObject CheckReportJson(const CheckReport &report)
{
    // These three fields are present in either case. The header fields are added for a loaded file
    // alone, so a reader of the JSON has to look at questionFile before using them.
    QJsonObject json{{QStringLiteral("file"), report.path},
                     {QStringLiteral("questionFile"), report.loaded},
                     {QStringLiteral("status"), report.exitStatus()}};
    if (report.loaded) {
        json.insert(QStringLiteral("title"), report.title);
        json.insert(QStringLiteral("fontSize"), report.fontSize);
        json.insert(QStringLiteral("fontApplied"), report.fontApplied);
        json.insert(QStringLiteral("secondsRead"), report.secondsRead);
        json.insert(QStringLiteral("seconds"), report.seconds);
        json.insert(QStringLiteral("secondsFallback"), report.seconds != report.secondsRead);
        json.insert(QStringLiteral("pairs"), report.pairs);
    }
    QJsonArray warnings;
    QJsonArray errors;
    for (const Finding &finding : report.findings) {
        // The kind is not written out; an item is told by its message and by which of the two
        // arrays holds it. A position of 0 is left out, so a missing line means the whole file.
        QJsonObject item{{QStringLiteral("message"), finding.message}};
        if (finding.line > 0)
            item.insert(QStringLiteral("line"), finding.line);
        if (finding.column > 0)
            item.insert(QStringLiteral("column"), finding.column);
        (finding.severity == Finding::Error ? errors : warnings).append(item);
    }
    json.insert(QStringLiteral("warnings"), warnings);
    json.insert(QStringLiteral("errors"), errors);
    return json;
}
