/*
 * Tells what kind of list a file is, by its bytes and its suffix, and describes the known kinds
 * for dialogs and help. One static table feeds the suffix tests, the open dialog's patterns and
 * the help text, so a new suffix is added in one place. Spare files are handled apart from it, by
 * name alone: one function recognises such a file when it is given as input, another looks for one
 * beside a real list. Both give an empty string when there is nothing to say.
 */
#include "ListFormats.h"

#include "Workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
// The workbook a spare file stands for, and the program that left it; empty for another file.
std::pair<QString, QString> SpareFileOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString folder = path.chopped(name.size()); // as the path gives it, relative or not
    // The size tests here and below demand at least one character of the workbook's own name, so a
    // bare "~$" or ".~lock.#" is no spare file.
    if (name.startsWith(QLatin1String("~$")) && name.size() > 2)
        return {folder + name.mid(2), QStringLiteral("Excel")};
    // The prefix is 7 characters and the "#" one more: ".~lock.a.ods#" gives "a.ods".
    if (name.startsWith(QLatin1String(".~lock.")) && name.endsWith(u'#') && name.size() > 8)
        return {folder + name.mid(7).chopped(1), QStringLiteral("LibreOffice")};
    return {};
}
} // namespace

const QList<ListFormat> &ListFormats()
{
    // Built once, on the first call; the names stay untranslated here and are looked up at each
    // use.
    static const QList<ListFormat> formats{
        {ListKind::Table,
         QT_TRANSLATE_NOOP("pelmar-words", "CSV/TSV text (Excel, LibreOffice, Anki, Quizlet)"),
         {QStringLiteral("csv"), QStringLiteral("tsv"), QStringLiteral("tab"), QStringLiteral("txt")}},
        {ListKind::Workbook, QT_TRANSLATE_NOOP("pelmar-words", "Excel workbook"), {QStringLiteral("xlsx")}},
        {ListKind::Workbook,
         QT_TRANSLATE_NOOP("pelmar-words", "OpenDocument spreadsheet"),
         {QStringLiteral("ods")}},
        {ListKind::Kvtml,
         QT_TRANSLATE_NOOP("pelmar-words", "KVTML 2.0 vocabulary"),
         {QStringLiteral("kvtml")}},
        {ListKind::QuestionFile, QT_TRANSLATE_NOOP("pelmar-words", "question file"), {QStringLiteral("dat")}},
        {ListKind::Workbook,
         QT_TRANSLATE_NOOP("pelmar-words", "Excel 97-2003 and binary workbooks: not read; saved as CSV UTF-8 "
                                           "they are"),
         {QStringLiteral("xls"), QStringLiteral("xlsb")},
         false},
    };
    return formats;
}

ListKind KindOfList(const QString &path, const QByteArray &bytes)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const auto named = [&](ListKind kind) {
        return std::any_of(ListFormats().cbegin(), ListFormats().cend(), [&](const ListFormat &format) {
            return format.kind == kind && format.suffixes.contains(suffix);
        });
    };
    // Content outranks the name, so a workbook renamed to .csv or .dat is still taken as one.
    if (WorkbookKindOf(bytes) != WorkbookKind::None)
        return ListKind::Workbook;
    if (named(ListKind::QuestionFile))
        return ListKind::QuestionFile;
    if (named(ListKind::Kvtml) || bytes.left(512).contains("<kvtml"))
        return ListKind::Kvtml;
    // Whatever is left is read as text, including an unknown suffix, or .xlsx without a workbook's
    // content.
    return ListKind::Table;
}

QString ListPatterns()
{
    QStringList patterns;
    // The read flag is not consulted, so *.xls and *.xlsb are offered too.
    for (const ListFormat &format : ListFormats())
        for (const QString &suffix : format.suffixes)
            patterns.append(QStringLiteral("*.") + suffix);
    return patterns.join(u' ');
}

QString ListFormatsText()
{
    QString text;
    for (const ListFormat &format : ListFormats()) {
        QStringList suffixes;
        for (const QString &suffix : format.suffixes)
            suffixes.append(u'.' + suffix);
        text += QStringLiteral("  %1: %2\n")
                    .arg(suffixes.join(QStringLiteral(", ")),
                         QCoreApplication::translate("pelmar-words", format.name));
    }
    return text;
}

QString SpareFileAdvice(const QString &path)
{
    const auto [workbook, program] = SpareFileOf(path);
    if (workbook.isEmpty())
        return {};
    // Filled by one arg call, so that a "%1" within a path is not itself replaced.
    return QCoreApplication::translate("pelmar-words",
                                       "%1 is a file %2 keeps beside %3 while it has it open, not a word "
                                       "list; open %3 itself")
        .arg(path, program, workbook);
}

QString OpenElsewhereNote(const QString &path)
{
    const QFileInfo file(path);
    // For "lesson.ods" these are "~$lesson.ods" and ".~lock.lesson.ods#", sought in the list's own
    // folder; the first found names the program.
    for (const auto &[spare, program] :
         {std::pair{QStringLiteral("~$") + file.fileName(), QStringLiteral("Excel")},
          std::pair{QStringLiteral(".~lock.") + file.fileName() + u'#', QStringLiteral("LibreOffice")}})
        if (QFileInfo::exists(file.dir().filePath(spare)))
            return QCoreApplication::translate(
                       "pelmar-words",
                       "%1: %2 has it open now; edits not yet saved there are not in what was read")
                .arg(path, program);
    return {};
}
