/*
 * Runs the check over the files named on the command line and returns the worst status among them,
 * from 0 to 2. Text reports are printed as the files are done, while JSON is gathered and written
 * as one document at the end.
 */
#include "CheckCommand.h"

#include "Check.h"
#include "CommandSupport.h"

#include <QJsonArray>
#include <QJsonDocument>

void AddCheckOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print the reports as JSON.")});
    parser.addOption({QStringLiteral("all"),
                      QStringLiteral("List every warning and error, not the first ten of each kind.")});
}

int RunCheck(const QCommandLineParser &parser, QTextStream &out, QTextStream &)
{
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        throw Refusal{QStringLiteral("name at least one question file")};
    CheckInputSize(files);
    int status = 0;
    QJsonArray json;
    for (const QString &file : files) {
        const CheckReport report = CheckQuestionFile(file);
        // Kept as a maximum, so a later file with status 0 does not hide an earlier error.
        status = std::max(status, report.exitStatus());
        if (parser.isSet(QStringLiteral("json")))
            json.append(CheckReportJson(report));
        else
            PrintCheckReport(out, report, parser.isSet(QStringLiteral("all")) ? -1 : 10);
    }
    if (parser.isSet(QStringLiteral("json")))
        out << QJsonDocument(QJsonObject{{QStringLiteral("files"), json}, {QStringLiteral("status"), status}})
                   .toJson(QJsonDocument::Indented);
    return status;
}
