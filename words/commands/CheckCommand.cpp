/*
 * Checks the question files named on the command line and reports the findings as text or as one
 * JSON document. RunCheck takes the files in turn, prints or collects each report, and returns the
 * highest exit status among them.
 */
#include "CheckCommand.h"

#include "Check.h"
#include "CommandSupport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

void AddCheckOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {QStringLiteral("json"), QCoreApplication::translate("pelmar-words", "Print the reports as JSON.")});
    parser.addOption({QStringLiteral("all"),
                      QCoreApplication::translate(
                          "pelmar-words", "List every warning and error, not the first ten of each kind.")});
}

namespace {
constexpr int Examples = 10; // of each kind of finding
} // namespace

int RunCheck(const QCommandLineParser &parser, QTextStream &out, QTextStream &)
{
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        throw Refusal{QCoreApplication::translate("pelmar-words", "name at least one question file")};
    // The sizes of the whole list are checked before the first report is made.
    CheckInputSize(files);
    int status = 0;
    QJsonArray json;
    for (const QString &file : files) {
        // Only the examples shown are kept, unless every finding is asked for.
        const bool every = parser.isSet(QStringLiteral("json")) || parser.isSet(QStringLiteral("all"));
        // A limit of -1 stands for no limit. JSON output holds all findings even without --all.
        const CheckReport report = CheckQuestionFile(file, every ? -1 : Examples);
        // The maximum keeps a later file with a lower status from hiding an earlier finding.
        status = std::max(status, report.exitStatus());
        if (parser.isSet(QStringLiteral("json")))
            json.append(CheckReportJson(report));
        else
            PrintCheckReport(out, report, parser.isSet(QStringLiteral("all")) ? -1 : Examples);
    }
    // Written once after the loop, so that several files still make one valid document.
    if (parser.isSet(QStringLiteral("json")))
        out << QJsonDocument(QJsonObject{{QStringLiteral("files"), json}, {QStringLiteral("status"), status}})
                   .toJson(QJsonDocument::Indented);
    return status;
}
