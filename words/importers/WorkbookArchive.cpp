#include "WorkbookArchive.h"

#include "Exceptions.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

WorkbookArchive::WorkbookArchive(const QString &path, const QByteArray &bytes, qint64 budget)
    : m_path(path), m_bytes(bytes), m_buffer(&m_bytes), m_zip(std::make_unique<QuaZip>(&m_buffer)),
      m_left(budget), m_budget(budget)
{
    if (!m_zip->open(QuaZip::mdUnzip))
        throw Exception(QCoreApplication::translate(
                            "pelmar-words",
                            "%1: the file looks like a workbook, but its archive is damaged and cannot "
                            "be opened; open it in the spreadsheet program and save it again")
                            .arg(path));
}

WorkbookArchive::~WorkbookArchive() = default;

bool WorkbookArchive::has(const QString &part) const
{
    return m_zip->setCurrentFile(part, QuaZip::csInsensitive);
}

void WorkbookArchive::readXml(const QString &part, const std::function<void(QXmlStreamReader &)> &read)
{
    QuaZipFile file(m_zip.get());
    if (!has(part) || !file.open(QIODevice::ReadOnly))
        throw Exception(QCoreApplication::translate(
                            "pelmar-words",
                            "%1: the workbook has no part \"%2\" or it cannot be unpacked; open it in the "
                            "spreadsheet program and save it again")
                            .arg(m_path, part));
    // A few kilobytes can unpack to gigabytes: refused at once by the size the archive states,
    // and counted as it is unpacked, since that size may lie.
    QuaZipFileInfo64 info;
    const quint64 stated = m_zip->getCurrentFileInfo(&info) ? info.uncompressedSize : 0;
    if (stated > quint64(m_left))
        spend(m_left + 1);
    QByteArray bytes;
    bytes.reserve(qsizetype(stated));
    char chunk[1 << 16];
    for (qint64 got; (got = file.read(chunk, sizeof chunk)) > 0;) {
        spend(got);
        bytes.append(chunk, got);
    }
    QXmlStreamReader xml(bytes);
    read(xml);
    if (xml.hasError() || file.getZipError() != 0)
        throw Exception(
            QCoreApplication::translate("pelmar-words",
                                        "%1: the workbook is damaged (%2 in \"%3\", line %4); open it in the "
                                        "spreadsheet program and save it again")
                .arg(m_path, xml.errorString(), part)
                .arg(xml.lineNumber()));
}

void WorkbookArchive::spend(qint64 characters)
{
    if ((m_left -= characters) < 0)
        throw Exception(QCoreApplication::translate(
                            "pelmar-words",
                            "%1: the workbook unpacks to more than %2 MiB; pelmar-words reads at most "
                            "%2 MiB")
                            .arg(m_path)
                            .arg(m_budget >> 20));
}

bool IsSheetWanted(const QString &wanted, int index, const QString &name)
{
    if (wanted.isEmpty())
        return index == 0;
    bool number = false;
    const int asked = wanted.toInt(&number);
    return name.compare(wanted, Qt::CaseInsensitive) == 0 || (number && asked == index + 1);
}

void RefuseMissingSheet(const QString &path, const QString &wanted, const QStringList &names)
{
    if (names.isEmpty())
        throw Exception(
            QCoreApplication::translate("pelmar-words", "%1: the workbook has no sheet").arg(path));
    throw Exception(QCoreApplication::translate(
                        "pelmar-words", "%1: --sheet %2: the workbook has no such sheet; its sheets are %3")
                        .arg(path, wanted, names.join(QLatin1String(", "))));
}

bool NextElement(QXmlStreamReader &xml)
{
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            return true;
        if (token == QXmlStreamReader::EndDocument || token == QXmlStreamReader::Invalid)
            return false;
    }
    return false;
}
