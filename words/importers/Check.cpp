/*
 * Checks a question file and reports what it finds, as text or JSON. CheckQuestionBytes first
 * turns away workbooks, word lists and files too short for a header, each with a single error;
 * otherwise it fills in the header values and the pair count, which the later checks read, and
 * goes through header, encoding and pairs. Findings are added through CheckReport::add, which
 * counts each one but keeps only so many of a kind. So totals must come from `counts`, while
 * examples and the exit status come from `findings`.
 */
#include "Check.h"

#include "Exceptions.h"
#include "FileBytes.h"
#include "SourceText.h"
#include "StringList.h"
#include "TableColumns.h"
#include "Workbook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QMap>

namespace {
// Two equal texts among the four choices of one question: the pair and the three after it.
// The lines are taken one at a time, with the three before kept, as the file may be large.
void FindRepeatedChoices(const TStringList &lines, CheckReport &report)
{
    // lineOffset is added to a pair's English line: 0 is that line, 1 the Japanese line below it.
    // The words are only marked for translation here and translated where the message is built.
    const struct
    {
        int lineOffset;
        const char *what;
        Finding::Kind kind;
    } sides[] = {{1, QT_TRANSLATE_NOOP("pelmar-words", "meaning"), Finding::RepeatedMeaning},
                 {0, QT_TRANSLATE_NOOP("pelmar-words", "English word"), Finding::RepeatedEnglish}};
    for (const auto &[lineOffset, what, kind] : sides) {
        QList<AnsiString> window; // the side of the three pairs before, the earliest first
        for (qsizetype later = 0; later < report.pairs; ++later) {
            // EnglishLineOf counts lines from 1 and the list from 0, hence the -1.
            const AnsiString text = lines.Strings(EnglishLineOf(int(later)) - 1 + lineOffset);
            for (qsizetype k = 0; k < window.size(); ++k) {
                if (window.at(k) != text)
                    continue;
                // The window ends at the pair just before `later`: for pair 7 it holds 4, 5 and 6,
                // so k = 1 gives 7 - 3 + 1 = 5.
                const qsizetype earlier = later - window.size() + k;
                report.add(
                    {kind, Finding::Warning, EnglishLineOf(int(later)) + lineOffset, 0,
                     QCoreApplication::translate(
                         "pelmar-words", "the %1 \"%2\" of line %3 comes again within four pairs; a question "
                                         "may offer it twice and only one counts as right")
                         .arg(QCoreApplication::translate("pelmar-words", what), SjisToUnicode(text))
                         .arg(EnglishLineOf(int(earlier)) + lineOffset)});
                // One finding for each later pair and side, naming the earliest match. If pairs 4,
                // 5 and 6 are equal, 5 and 6 each point to 4.
                break;
            }
            // Added even after a match, since the window has to hold exactly the pairs before the
            // next one. With three kept, pair 3 is still compared with pair 0, but pair 4 is not.
            window.append(text);
            if (window.size() > 3)
                window.removeFirst();
        }
    }
}

QString KindSummary(Finding::Kind kind)
{
    switch (kind) {
    case Finding::NotAQuestionFile:
        return QCoreApplication::translate("pelmar-words", "Not a question file");
    case Finding::WordList:
        return QCoreApplication::translate("pelmar-words", "A word list, not a question file");
    case Finding::NotShiftJisFile:
        return QCoreApplication::translate("pelmar-words", "Saved in another encoding than Shift-JIS");
    case Finding::TooFewPairs:
        return QCoreApplication::translate("pelmar-words", "Fewer than four pairs");
    case Finding::FontSize:
        return QCoreApplication::translate("pelmar-words", "Font size the program does not apply");
    case Finding::Seconds:
        return QCoreApplication::translate("pelmar-words", "Seconds per question below 5");
    case Finding::NotShiftJisByte:
        return QCoreApplication::translate("pelmar-words", "Bytes that are not Shift-JIS text");
    case Finding::EmptyEnglish:
        return QCoreApplication::translate("pelmar-words", "Empty English lines");
    case Finding::EmptyJapanese:
        return QCoreApplication::translate("pelmar-words", "Empty Japanese lines");
    case Finding::Unpaired:
        return QCoreApplication::translate("pelmar-words", "Last line without a partner");
    case Finding::RepeatedMeaning:
        return QCoreApplication::translate("pelmar-words", "Meanings repeated within four pairs");
    case Finding::RepeatedEnglish:
        return QCoreApplication::translate("pelmar-words", "English words repeated within four pairs");
    case Finding::EnglishSide:
        return QCoreApplication::translate("pelmar-words",
                                           "English lines that are mostly Japanese or numbers");
    case Finding::Unreadable:
        return QCoreApplication::translate("pelmar-words", "Cannot be opened for reading");
    // Not a kind of finding, so it gets the empty text below.
    case Finding::KindCount:
        break;
    }
    return {};
}

// Used for the printed report only; the JSON carries the message as it was added. An empty message
// stays empty.
QString SentenceCase(const QString &message)
{
    return message.left(1).toUpper() + message.mid(1);
}
} // namespace

void CheckReport::add(Finding finding)
{
    // The increment stands left of the ||, so it happens for each finding, kept or not. With
    // keptPerKind 2 the old counts 0 and 1 are kept and the third finding is only counted; a
    // negative value keeps all.
    if (counts[finding.kind]++ < keptPerKind || keptPerKind < 0)
        findings.append(std::move(finding));
}

// 0 without findings, 1 with warnings only, 2 with any error. It goes by the findings kept, so at
// least one of each kind has to be kept for the status to show it.
int CheckReport::exitStatus() const
{
    int status = 0;
    for (const Finding &finding : findings)
        status = std::max(status, finding.severity == Finding::Error ? 2 : 1);
    return status;
}

// A file that cannot be opened becomes a report with one error, so the caller handles it like any
// other result. Other exceptions thrown on the way pass through.
CheckReport CheckQuestionFile(const QString &path, qsizetype keptPerKind)
{
    try {
        return CheckQuestionBytes(path, ReadFileBytes(path), keptPerKind);
    } catch (const EFOpenError &) {
        CheckReport report;
        report.path = path;
        report.add({Finding::Unreadable, Finding::Error, 0, 0,
                    QCoreApplication::translate("pelmar-words", "cannot be opened for reading")});
        return report;
    }
}

namespace {
bool IsAscii(const AnsiString &bytes)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass the test without the
    // cast. Empty bytes count as ASCII.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// Needs the header values already in the report. The lines named, 2 and 4, are the fixed places of
// font size and seconds.
void CheckHeader(CheckReport &report)
{
    if (!report.fontApplied)
        report.add({Finding::FontSize, Finding::Warning, 2, 0,
                    QCoreApplication::translate(
                        "pelmar-words", "font size %1 is outside %2 to %3; the program keeps its fonts")
                        .arg(report.fontSize)
                        .arg(FontSizeFrom)
                        .arg(FontSizeTo)});
    if (report.secondsRead < SecondsAtLeast)
        report.add({Finding::Seconds, Finding::Warning, 4, 0,
                    QCoreApplication::translate("pelmar-words",
                                                "%1 seconds per question is below %2; the program gives %3")
                        .arg(report.secondsRead)
                        .arg(SecondsAtLeast)
                        .arg(FallbackSeconds)});
}

// A file saved as UTF-8 or UTF-16 is named as such, rather than each of its bytes. Plain
// ASCII reads the same either way; only a file that is UTF-8 is read whole as Shift-JIS here.
bool CheckUnicode(CheckReport &report, const AnsiString &bytes)
{
    const auto detected = DetectUnicode(bytes);
    // A byte order mark settles it alone. Without one the bytes must also fail as Shift-JIS,
    // because some UTF-8 text is valid Shift-JIS too and a good question file must not be refused
    // for that.
    const bool unicode = detected && (detected->byteOrderMark || (!IsAscii(bytes) && !IsShiftJis(bytes)));
    if (unicode)
        report.add(
            {Finding::NotShiftJisFile, Finding::Error, 0, 0,
             QCoreApplication::translate(
                 "pelmar-words", "this file is %1, and the quiz reads Shift-JIS; `pelmar-words make %2 -o "
                                 "NEW.dat` converts it")
                 .arg(detected->name(), report.path)});
    return unicode;
}

void CheckBytes(CheckReport &report, const TStringList &lines)
{
    for (int line = 0; line < lines.Count(); ++line) {
        const AnsiString text = lines.Strings(line);
        // Plain ASCII is Shift-JIS as it stands, and reading a long line as Shift-JIS would take
        // twice its size again.
        if (IsAscii(text))
            continue;
        // Positions count bytes from 0 and the report counts from 1, so the column is a byte
        // column: a two-byte character before it moves it by two. The cast to uchar keeps the
        // value between 0 and 255, so that 0xFD prints as FD.
        for (qsizetype at : InvalidSjisPositions(text))
            report.add({Finding::NotShiftJisByte, Finding::Warning, line + 1, int(at) + 1,
                        QCoreApplication::translate("pelmar-words", "byte 0x%1 is not Shift-JIS text")
                            .arg(QString::number(uchar(text.at(at)), 16).toUpper().rightJustified(2, u'0'))});
    }
}

// A list made with the wrong columns: the sides swapped, or a column of row numbers taken as
// the English. One warning for the file, since every pair shares the cause.
void CheckEnglishSide(CheckReport &report, const TStringList &lines)
{
    int japanese = 0, numbers = 0;
    for (int k = 0; k < report.pairs; ++k) {
        const AnsiString english = lines.Strings(EnglishLineOf(k) - 1);
        // An ASCII line can be widened byte by byte; only the others need decoding from Shift-JIS.
        const CellKind kind =
            IsAscii(english) ? KindOfCell(QString::fromLatin1(english)) : KindOfCell(SjisToUnicode(english));
        // Each comparison adds 0 or 1, and a line has one kind, so no line is in both counts.
        japanese += kind == CellKind::Japanese;
        numbers += kind == CellKind::Number;
    }
    if (report.pairs == 0 || 2 * std::max(japanese, numbers) <= report.pairs)
        return;
    // Filled in two steps: each branch puts its count in %1, and the arg() call below puts the
    // number of pairs in %2. A tie is told as Japanese.
    const QString message =
        japanese >= numbers
            ? QCoreApplication::translate("pelmar-words",
                                          "%1 of the %2 English lines are Japanese: the sides may be "
                                          "swapped; make the file again with --columns naming the "
                                          "English column first")
                  .arg(japanese)
            : QCoreApplication::translate("pelmar-words",
                                          "%1 of the %2 English lines are numbers: a column of numbers "
                                          "may have been taken as the English; make the file again "
                                          "with --columns naming the English and the Japanese column")
                  .arg(numbers);
    report.add({Finding::EnglishSide, Finding::Warning, 0, 0, message.arg(report.pairs)});
}

void CheckPairs(CheckReport &report, const TStringList &lines)
{
    for (int k = 0; k < report.pairs; ++k) {
        // `line` counts from 1, so as an index it already points to the Japanese line:
        // Strings(line - 1) is the English one, and Strings(line) is reported as line + 1.
        const int line = EnglishLineOf(k);
        if (lines.Strings(line - 1).isEmpty())
            report.add({Finding::EmptyEnglish, Finding::Warning, line, 0,
                        QCoreApplication::translate("pelmar-words", "the English line is empty")});
        if (lines.Strings(line).isEmpty())
            report.add({Finding::EmptyJapanese, Finding::Warning, line + 1, 0,
                        QCoreApplication::translate("pelmar-words", "the Japanese line is empty")});
    }
    const int count = lines.Count();
    // The pair loop stops at whole pairs, so a line left over is reported here on its own.
    if (HasUnpairedLast(count))
        report.add({Finding::Unpaired, Finding::Warning, count, 0,
                    QCoreApplication::translate("pelmar-words",
                                                "the last line \"%1\" has no partner and is never asked")
                        .arg(SjisToUnicode(lines.Strings(count - 1)))});
    FindRepeatedChoices(lines, report);
    CheckEnglishSide(report, lines);
}

// A spreadsheet's list read as a question file has its first rows for title and font size:
// told by its name, Anki's header lines, or the same separator in the first two lines where the
// font size should stand alone.
bool IsWordList(const QString &path, const TStringList &lines)
{
    static const QStringList suffixes{QStringLiteral("csv"),   QStringLiteral("tsv"),  QStringLiteral("tab"),
                                      QStringLiteral("kvtml"), QStringLiteral("xlsx"), QStringLiteral("ods")};
    // The name alone decides here, whatever the file holds.
    if (suffixes.contains(QFileInfo(path).suffix().toLower()))
        return true;
    // The tests below compare two lines; a shorter file is left to the check for header lines.
    if (lines.Count() < 2)
        return false;
    const AnsiString first = lines.Strings(0);
    const AnsiString second = lines.Strings(1).trimmed();
    if (first.startsWith("#separator:") || first.startsWith("#html:"))
        return true;
    // Digits and signs only, blanks at the ends aside, and an empty line is no number. The titled
    // file "Unit 3, animals" then "12" is thus no word list, while "dog,inu" then "cat,neko" is
    // one, with a comma in both lines.
    const bool number = !second.isEmpty() && std::all_of(second.begin(), second.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+';
    });
    return !number &&
           ((first.contains('\t') && second.contains('\t')) || (first.contains(',') && second.contains(',')));
}
} // namespace

// The lines are read from the list one at a time, never all copied at once: the file may be
// hundreds of megabytes.
CheckReport CheckQuestionBytes(const QString &path, const AnsiString &bytes, qsizetype keptPerKind)
{
    CheckReport report;
    report.path = path;
    report.keptPerKind = keptPerKind;
    // Comes first, on the raw bytes: a workbook is not text, and splitting it into lines would
    // tell nothing.
    if (const WorkbookKind workbook = WorkbookKindOf(bytes); workbook != WorkbookKind::None) {
        report.add({Finding::NotAQuestionFile, Finding::Error, 0, 0, WorkbookAdvice(path, workbook)});
        return report;
    }
    TStringList lines;
    lines.SetText(bytes);
    // Tested before the number of lines, so that a list of two rows is answered with how to
    // convert it and not with a complaint about its header.
    if (IsWordList(path, lines)) {
        report.add({Finding::WordList, Finding::Error, 0, 0,
                    QCoreApplication::translate("pelmar-words",
                                                "this is a word list, not a question file: "
                                                "`pelmar-words make %1 -o NEW.dat` makes one from it")
                        .arg(path)});
        return report;
    }
    // HeadOf and the pair count below rely on the header lines being there, so a shorter file has
    // to stop here.
    if (lines.Count() < HeaderLines) {
        report.add(
            {Finding::NotAQuestionFile, Finding::Error, 0, 0,
             QCoreApplication::translate(
                 "pelmar-words", "not a question file: %1 lines, the program needs the four header lines "
                                 "(title, font size, a free line, seconds)")
                 .arg(lines.Count())});
        return report;
    }
    const QuestionFile head = HeadOf(lines);
    // Set once the header can be read; both output functions show the title, font, seconds and
    // pairs only then.
    report.loaded = true;
    report.title = SjisToUnicode(head.title());
    report.fontSize = head.fontSize();
    report.fontApplied = FontSizeApplied(report.fontSize);
    report.secondsRead = head.secondsRead();
    report.seconds = head.seconds();
    report.pairs = int(PairCount(lines.Count()));

    CheckHeader(report);
    // Once the whole file is named as Unicode, its single bytes are not reported. The pairs are
    // still checked below.
    if (!CheckUnicode(report, bytes))
        CheckBytes(report, lines);
    CheckPairs(report, lines);
    // An error and not a warning, so the exit status is 2 even when the pairs there are have
    // nothing else to report.
    if (report.pairs < MinimumPairs)
        report.add({Finding::TooFewPairs, Finding::Error, 0, 0,
                    QCoreApplication::translate(
                        "pelmar-words", "fewer than four pairs (%1): the program cannot ask a question")
                        .arg(report.pairs)});
    return report;
}

// Prints the header values, the totals by severity and kind, the examples, and a verdict last. A
// negative examplesPerKind shows all the findings kept.
void PrintCheckReport(QTextStream &out, const CheckReport &report, int examplesPerKind)
{
    out << report.path << '\n';
    if (report.loaded) {
        out << QCoreApplication::translate("pelmar-words", "  title: ") << report.title << '\n';
        out << QCoreApplication::translate("pelmar-words", "  font size: ") << report.fontSize
            << (report.fontApplied ? QCoreApplication::translate("pelmar-words", " (applied)")
                                   : QCoreApplication::translate("pelmar-words", " (not applied)"))
            << '\n';
        out << QCoreApplication::translate("pelmar-words", "  seconds per question: ") << report.seconds;
        if (report.seconds != report.secondsRead)
            out << QCoreApplication::translate("pelmar-words", " (the file says %1, below %2)")
                       .arg(report.secondsRead)
                       .arg(SecondsAtLeast);
        out << '\n';
        out << QCoreApplication::translate("pelmar-words", "  pairs: ") << report.pairs << '\n';
    }
    // The map sorts by the value of Kind, so reordering that enum reorders the report. It holds
    // pointers into report.findings, which must stay unchanged while they are in use.
    QMap<Finding::Kind, QList<const Finding *>> byKind;
    // Indexed by severity, so Warning and Error have to be 0 and 1.
    qint64 counts[2] = {0, 0};
    for (const Finding &finding : report.findings) {
        QList<const Finding *> &ofKind = byKind[finding.kind];
        if (ofKind.isEmpty()) // a kind's count once: its findings share their severity
            counts[finding.severity] += report.counts[finding.kind];
        ofKind.append(&finding);
    }
    out << QCoreApplication::translate("pelmar-words", "  warnings: %1, errors: %2")
               .arg(counts[Finding::Warning])
               .arg(counts[Finding::Error])
        << '\n';
    // Totals from `counts`, so they include findings that were counted but not kept.
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
        out << "    " << QString::number(report.counts[it.key()]).rightJustified(6) << "  "
            << KindSummary(it.key()) << '\n';

    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) {
        const QList<const Finding *> &findings = it.value();
        const qsizetype shown =
            examplesPerKind < 0 ? findings.size() : std::min<qsizetype>(examplesPerKind, findings.size());
        for (qsizetype k = 0; k < shown; ++k) {
            const Finding &finding = *findings.at(k);
            out << report.path;
            // 0 means no particular place: a finding about the whole file prints the path alone,
            // one about a line has no column.
            if (finding.line > 0)
                out << ':' << finding.line;
            if (finding.column > 0)
                out << ':' << finding.column;
            out << (finding.severity == Finding::Error
                        ? QCoreApplication::translate("pelmar-words", ": error: ")
                        : QCoreApplication::translate("pelmar-words", ": warning: "))
                << SentenceCase(finding.message) << '\n';
        }
        // Measured against all those counted: with 40 counted, 10 kept and 3 shown, it says 37
        // more.
        if (shown < report.counts[it.key()])
            out << QCoreApplication::translate("pelmar-words",
                                               "  ... and %1 more of this kind; --all lists every one")
                       .arg(report.counts[it.key()] - shown)
                << '\n';
    }
    // Indexed by exitStatus(), so the order has to stay 0, 1, 2.
    static const char *const verdicts[] = {QT_TRANSLATE_NOOP("pelmar-words", "  result: clean"),
                                           QT_TRANSLATE_NOOP("pelmar-words", "  result: warnings"),
                                           QT_TRANSLATE_NOOP("pelmar-words", "  result: errors")};
    out << QCoreApplication::translate("pelmar-words", verdicts[report.exitStatus()]) << '\n';
}

// The keys are what programs reading this output depend on. "status" has the meaning of
// exitStatus(), and the header values are present only when "questionFile" is true.
QJsonObject CheckReportJson(const CheckReport &report)
{
    QJsonObject json{{QStringLiteral("file"), report.path},
                     {QStringLiteral("questionFile"), report.loaded},
                     {QStringLiteral("status"), report.exitStatus()}};
    if (report.loaded) {
        json.insert(QStringLiteral("title"), report.title);
        json.insert(QStringLiteral("fontSize"), report.fontSize);
        json.insert(QStringLiteral("fontApplied"), report.fontApplied);
        json.insert(QStringLiteral("secondsRead"), report.secondsRead);
        json.insert(QStringLiteral("seconds"), report.seconds);
        // The two differ when the program's own value replaces the one in the file, which
        // "secondsRead" still gives.
        json.insert(QStringLiteral("secondsFallback"), report.seconds != report.secondsRead);
        json.insert(QStringLiteral("pairs"), report.pairs);
    }
    // The lists hold the findings kept, in the order they were added and not grouped by kind;
    // keptPerKind limits how many of each kind appear.
    QJsonArray warnings;
    QJsonArray errors;
    for (const Finding &finding : report.findings) {
        QJsonObject item{{QStringLiteral("message"), finding.message}};
        // Left out when 0, so a reader must take an absent line or column as no particular place.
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
