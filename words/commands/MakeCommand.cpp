/*
 * Builds one question file from the inputs named on the command line and tells what was done to
 * the list on the way. RunMake checks the paths, OptionsOf turns the parsed command line into a
 * MakeOptions, MakeQuestionFile makes the bytes in memory, and the write follows if no problems
 * were found. ShowMade then reports on out, ending with the warnings that a check of the very
 * bytes written gives. Mistakes in the options throw Refusal; problems in the lists are printed on
 * err and give the status Failed.
 */
#include "MakeCommand.h"

#include "Check.h"
#include "CommandSupport.h"
#include "FileBytes.h"
#include "Make.h"
#include "Translation.h"

#include <QCoreApplication>
#include <QRandomGenerator>

void AddMakeOptions(QCommandLineParser &parser)
{
    AddOutputOptions(parser);
    AddHeaderOptions(parser);
    parser.addOption(
        {QStringLiteral("header"),
         QCoreApplication::translate("pelmar-words", "CSV/TSV: the first row names the columns; skip "
                                                     "it. Default: found from the rows.")});
    // Two flags give three states: --header, --no-header, or neither, which leaves the question to
    // be settled from the rows. OptionsOf refuses both together.
    parser.addOption(
        {QStringLiteral("no-header"),
         QCoreApplication::translate("pelmar-words", "CSV/TSV: the first row is a pair like the others.")});
    parser.addOption({QStringLiteral("columns"),
                      QCoreApplication::translate("pelmar-words",
                                                  "The English and the Japanese column by number from 1, "
                                                  "letter or heading (CSV/TSV, workbooks), or translation "
                                                  "identifiers by id, locale or name (KVTML). Default: the "
                                                  "columns the heading row names, else those of English and "
                                                  "of Japanese words (CSV/TSV), 0,1 (KVTML)."),
                      QStringLiteral("E,J")});
    parser.addOption({QStringLiteral("encoding"),
                      QCoreApplication::translate(
                          "pelmar-words", "The encoding of CSV/TSV and text inputs: utf-8, utf-16 or cp932. "
                                          "Default: a byte order mark, else UTF-8 if the bytes are, else "
                                          "cp932."),
                      QStringLiteral("ENC")});
    parser.addOption(
        {QStringLiteral("sheet"),
         QCoreApplication::translate("pelmar-words", "The sheet of a workbook (.xlsx, .ods) to read, by name "
                                                     "or by number from 1; the file is titled after the "
                                                     "sheet unless --title is given. Default: the first."),
         QStringLiteral("NAME|N")});
    // Given bare or as --shuffle=SEED, which works because RunWords sends the arguments through
    // WithOptionalValuesSplit first; a seed after a blank, as in "--shuffle 7", is read as an
    // input file named 7.
    AddOptionalValueOption(
        parser, {QStringLiteral("shuffle"),
                 QCoreApplication::translate(
                     "pelmar-words", "Shuffle the pairs, keeping each meaning four pairs from the same "
                                     "meaning. --shuffle=SEED gives the same order again.")});
    parser.addOption({QStringLiteral("replace"),
                      QCoreApplication::translate("pelmar-words", "Write '?' for characters Shift-JIS cannot "
                                                                  "hold, and a blank for a line "
                                                                  "break inside a field.")});
}

namespace {
// What the quiz will make of the file written: each kind of warning once, counted, with the
// first place and what clears it. Hundreds of lines of one warning would bury the advice.
void ShowWarningCounts(QTextStream &out, const QString &path, const AnsiString &bytes, bool shuffled)
{
    // With a limit of 1 the findings hold one example per kind, while the counts still cover the
    // whole file.
    const CheckReport report = CheckQuestionBytes(path, bytes, 1);
    for (const Finding &finding : report.findings) {
        out << path;
        // A finding whose line is 0 has no line to point at, so it is shown with the path alone.
        if (finding.line > 0)
            out << ':' << finding.line;
        out << QCoreApplication::translate("pelmar-words", ": warning: ") << finding.message << '\n';
        // The finding just shown is one of the count: 12 of a kind print "... and 11 more of this
        // kind", a single one prints nothing more.
        if (const qint64 more = report.counts[finding.kind] - 1; more > 0)
            out << QCoreApplication::translate("pelmar-words", "  ... and %1 more of this kind").arg(more)
                << '\n';
        const bool near =
            finding.kind == Finding::RepeatedMeaning || finding.kind == Finding::RepeatedEnglish;
        // After a shuffle this advice would be pointless; ShowMade has by then told of the pairs
        // that are still too near.
        if (near && !shuffled)
            out << QCoreApplication::translate(
                       "pelmar-words", "  --shuffle keeps each word four pairs away from the same word")
                << '\n';
    }
}
} // namespace

namespace {
// The command line as make's options; raises Refusal for one that cannot be followed.
MakeOptions OptionsOf(const QCommandLineParser &parser)
{
    MakeOptions options;
    options.inputs = parser.positionalArguments();
    // isSet tells an empty title that was typed from no title at all; in the second case
    // options.title is left untouched.
    if (parser.isSet(QStringLiteral("title")))
        options.title = parser.value(QStringLiteral("title"));
    options.fontSize = NumberOption(parser, QStringLiteral("font"), FontSizeFrom, FontSizeTo);
    // The same bounds stand in ApplyHeaderOptions; a change to one needs the other, or commands
    // would disagree on the same option.
    options.seconds = NumberOption(parser, QStringLiteral("seconds"), SecondsAtLeast, 3600);
    if (parser.isSet(QStringLiteral("header")) && parser.isSet(QStringLiteral("no-header")))
        throw Refusal{QCoreApplication::translate("pelmar-words", "give --header or --no-header, not both")};
    if (parser.isSet(QStringLiteral("header")) || parser.isSet(QStringLiteral("no-header")))
        options.header = parser.isSet(QStringLiteral("header"));
    options.replace = parser.isSet(QStringLiteral("replace"));
    options.sheet = parser.value(QStringLiteral("sheet"));
    if (parser.isSet(QStringLiteral("columns"))) {
        // "2,1" gives the English column 2 and the Japanese column 1. "1,2,3" and "2," are
        // refused, and since the comma separates, a heading that holds one cannot be named here.
        const QStringList columns = parser.value(QStringLiteral("columns")).split(QLatin1Char(','));
        if (columns.size() != 2 || columns.at(0).trimmed().isEmpty() || columns.at(1).trimmed().isEmpty())
            throw Refusal{QCoreApplication::translate(
                "pelmar-words", "--columns: give two columns, English first: --columns 2,1")};
        options.englishColumn = columns.at(0).trimmed();
        options.japaneseColumn = columns.at(1).trimmed();
    }
    if (parser.isSet(QStringLiteral("encoding"))) {
        options.encoding = EncodingNamed(parser.value(QStringLiteral("encoding")));
        if (!options.encoding)
            throw Refusal{
                QCoreApplication::translate("pelmar-words", "--encoding %1: give utf-8, utf-16 or cp932")
                    .arg(parser.value(QStringLiteral("encoding")))};
    }
    if (parser.isSet(QStringLiteral("shuffle"))) {
        // Empty means a bare --shuffle, which draws a random 32-bit seed; ok starts as true so
        // that this way passes the check below. toUInt fails on a negative number, on text and
        // above 4294967295.
        const QString seed = OptionalValue(parser, QStringLiteral("shuffle"));
        bool ok = true;
        options.shuffleSeed = seed.isEmpty() ? QRandomGenerator::global()->generate() : seed.toUInt(&ok);
        if (!ok)
            throw Refusal{QCoreApplication::translate(
                              "pelmar-words", "--shuffle=%1: give a whole number from 0 to 4294967295")
                              .arg(seed)};
    }
    return options;
}

// What was written, and what was done to the list on the way.
void ShowMade(QTextStream &out, const QString &output, const MakeOptions &options, const MadeFile &made)
{
    Describe(out, output, made.header, made.pairs);
    if (made.lookAlikes.count > 0)
        out << made.lookAlikes.summary() << '\n';
    if (made.replaced > 0)
        out << Counted(made.replaced, QT_TRANSLATE_NOOP("pelmar-words", "%1 character written as '?'"),
                       QT_TRANSLATE_NOOP("pelmar-words", "%1 characters written as '?'"))
            << '\n';
    if (made.lineBreaks > 0)
        out << Counted(made.lineBreaks,
                       QT_TRANSLATE_NOOP("pelmar-words", "%1 line break inside fields written as a blank"),
                       QT_TRANSLATE_NOOP("pelmar-words", "%1 line breaks inside fields written as a blank"))
            << '\n';
    // The seed was stored in the options, a drawn one too, so a random order can be repeated. The
    // one arg() fills both %1.
    if (options.shuffleSeed)
        out << QCoreApplication::translate("pelmar-words",
                                           "shuffled with seed %1; --shuffle=%1 gives this order again")
                   .arg(*options.shuffleSeed)
            << '\n';
    if (made.stillNear > 0)
        out << Counted(made.stillNear,
                       QT_TRANSLATE_NOOP(
                           "pelmar-words",
                           "%1 pair still within four of the same meaning: too many pairs share it"),
                       QT_TRANSLATE_NOOP(
                           "pelmar-words",
                           "%1 pairs still within four of the same meaning: too many pairs share it"))
            << '\n';
    ShowWarningCounts(out, output, made.bytes, options.shuffleSeed.has_value());
}
} // namespace

int RunMake(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    const QStringList inputs = parser.positionalArguments();
    if (inputs.isEmpty())
        throw Refusal{QCoreApplication::translate("pelmar-words", "name at least one input file")};
    const QString output = parser.value(QStringLiteral("output"));
    CheckReadable(inputs);
    CheckInputSize(inputs);
    // The paths are checked before the options and the lists are read, so a refused output ends
    // the run before the work of making the file.
    CheckOutput(output, inputs, parser.isSet(QStringLiteral("force")));
    const MakeOptions options = OptionsOf(parser);
    const MadeFile made = MakeQuestionFile(options);
    // Notes go to out before the problems are looked at, so they are shown also when nothing gets
    // written.
    for (const QString &note : made.notes)
        out << note << '\n';
    // Returning before WriteFileBytes keeps a file already at the output path as it was, even with
    // --force.
    if (!made.problems.isEmpty()) {
        made.problems.print(err);
        return Failed;
    }
    WriteFileBytes(output, made.bytes);
    ShowMade(out, output, options, made);
    return 0;
}
