/*
 * Gives the commands their common options, number checks and messages, and makes flags with an
 * optional value work with QCommandLineParser. Such a flag is registered with a hidden twin;
 * WithOptionalValuesSplit rewrites the arguments before the real parse so that the value lands in
 * the twin, and OptionalValue reads it back there. The three must agree on the "-value" ending.
 * Option values that do not fit are reported by throwing Refusal.
 */
#include "CommandSupport.h"

#include "Check.h"
#include "Problems.h"

#include <QCoreApplication>

void AddOptionalValueOption(QCommandLineParser &parser, const QCommandLineOption &flag)
{
    parser.addOption(flag);
    QCommandLineOption value(flag.names().constFirst() + QStringLiteral("-value"), QString(),
                             QStringLiteral("VALUE"));
    value.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(value);
}

QString OptionalValue(const QCommandLineParser &parser, const QString &name)
{
    // Empty both for a bare flag and for "--NAME=", so a caller that must know whether the flag
    // was given asks isSet(name).
    return parser.value(name + QStringLiteral("-value"));
}

QStringList WithOptionalValuesSplit(const QStringList &arguments,
                                    void (*addOptions)(QCommandLineParser &parser))
{
    // The command's own options answer each question, as the real parse will read them.
    const auto parses = [&](const QStringList &probed, QStringList *positional = nullptr) {
        // A fresh parser for each probe, since a parse leaves its results in the parser. The mode
        // must be the one RunWords sets, or single-dash words would be read differently here.
        // --help is not among these options, so a probe with it fails and it is copied unchanged.
        QCommandLineParser probe;
        probe.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        addOptions(probe);
        const bool parsed = probe.parse(QStringList{arguments.value(0)} + probed);
        if (positional)
            *positional = probe.positionalArguments();
        return parsed;
    };
    QStringList split = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--")) { // the rest are files, whatever they look like
            split += arguments.mid(i);
            break;
        }
        // The first '=' ends the name. "--shuffle=7" gives the twin "--shuffle-value=7", which
        // parses, so "--shuffle" and the twin go on; "--title=A" gives "--title-value=A", which is
        // unknown, and stays whole.
        const qsizetype equals = argument.indexOf(u'=');
        if (argument.startsWith(QLatin1String("--")) && equals > 0) {
            const QString twin = argument.left(equals) + QStringLiteral("-value") + argument.mid(equals);
            if (parses({twin})) { // the twin exists only for such a flag
                split << argument.left(equals) << twin;
                continue;
            }
        } else if (argument.startsWith(u'-') && equals < 0 && i + 1 < arguments.size()) {
            // An option that takes a value takes the next argument as it stands.
            QStringList positional;
            // No positional left over means the option took "value" as its own. In "--title
            // --shuffle=7" the second word is therefore kept as the title and not split; after
            // "--force" the probe's "value" stays positional, so just the flag is copied.
            if (parses({argument, QStringLiteral("value")}, &positional) && positional.isEmpty()) {
                split += arguments.mid(i, 2);
                ++i;
                continue;
            }
        }
        split.append(argument);
    }
    return split;
}

void AddOutputOptions(QCommandLineParser &parser)
{
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QCoreApplication::translate("pelmar-words", "The file to write."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("force"),
                      QCoreApplication::translate("pelmar-words", "Replace the -o file if it exists.")});
}

void AddHeaderOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("title"),
                      QCoreApplication::translate("pelmar-words", "The test's title (line 1)."),
                      QStringLiteral("T")});
    parser.addOption({QStringLiteral("font"),
                      QCoreApplication::translate("pelmar-words", "Font size in points, 9 to 28."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("seconds"),
                      QCoreApplication::translate("pelmar-words", "Seconds per question, 5 or more."),
                      QStringLiteral("N")});
}

void ApplyHeaderOptions(const QCommandLineParser &parser, QuestionHeader &header)
{
    if (parser.isSet(QStringLiteral("title"))) {
        QList<qsizetype> unheld;
        header.title = UnicodeToSjis(parser.value(QStringLiteral("title")), &unheld);
        if (!unheld.isEmpty())
            throw Refusal{QCoreApplication::translate(
                "pelmar-words", "--title: Shift-JIS cannot hold every character of it")};
    }
    // NumberOption gives an empty optional when the option is absent, which leaves the header's
    // own value in place.
    if (const auto font = NumberOption(parser, QStringLiteral("font"), FontSizeFrom, FontSizeTo))
        header.fontSize = *font;
    if (const auto seconds = NumberOption(parser, QStringLiteral("seconds"), SecondsAtLeast, 3600))
        header.seconds = *seconds;
}

std::optional<int> NumberOption(const QCommandLineParser &parser, const QString &name, int from, int to)
{
    if (!parser.isSet(name))
        return std::nullopt;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    // toInt sets ok to false for an empty value, for text such as 12x and for a number too large
    // for an int; both bounds are allowed values.
    if (!ok || value < from || value > to)
        throw Refusal{
            QCoreApplication::translate("pelmar-words", "--%1 %2: give a whole number from %3 to %4")
                .arg(name, parser.value(name))
                .arg(from)
                .arg(to)};
    return value;
}

void Describe(QTextStream &out, const QString &path, const QuestionHeader &header, qsizetype pairs)
{
    out << QCoreApplication::translate("pelmar-words",
                                       "wrote %1: %2 pairs, title \"%3\", font %4, %5 seconds per question")
               .arg(path)
               .arg(pairs)
               .arg(SjisToUnicode(header.title))
               .arg(header.fontSize)
               .arg(header.seconds)
        << '\n';
}

void ShowWarnings(QTextStream &out, const QString &path, const AnsiString &bytes)
{
    // The list is capped per kind but the counts are not: with a cap of 10 and 13 warnings of a
    // kind, the line after the findings speaks of 3 more.
    const CheckReport report = CheckQuestionBytes(path, bytes, Problems::KeptPerKind);
    for (const Finding &finding : report.findings)
        out << path << ':' << finding.line << QCoreApplication::translate("pelmar-words", ": warning: ")
            << finding.message << '\n';
    for (qint64 count : report.counts)
        if (count > Problems::KeptPerKind)
            out << QCoreApplication::translate(
                       "pelmar-words", "... and %1 more warnings of this kind; the first %2 are listed")
                       .arg(count - Problems::KeptPerKind)
                       .arg(Problems::KeptPerKind)
                << '\n';
}
