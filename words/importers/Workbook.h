#pragma once
// Word lists kept as workbooks: one sheet of an Excel (.xlsx) or OpenDocument (.ods) file,
// read straight from its zip archive into the table text a CSV list gives, so that make reads
// it by the same rules. Each place in that text is named by its cell ("B12"). Workbooks of
// other kinds are recognised by their content and named, with what to do instead.

#include "SourceText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class WorkbookKind {
    None,         // not a workbook at all
    Xlsx,         // Excel 2007 and later, LibreOffice and Google Sheets downloads
    Ods,          // OpenDocument spreadsheet
    LockedOds,    // OpenDocument spreadsheet locked with a password
    Xls,          // Excel 97-2003, or a workbook locked with a password
    Xlsb,         // Excel binary workbook
    Numbers,      // Apple Numbers
    AnkiPackage,  // a deck exported as .apkg
    OtherArchive, // a zip archive of something else
    CutArchive,   // a zip archive cut short or damaged: what it holds cannot be told
};

WorkbookKind WorkbookKindOf(const QByteArray &bytes);

// What a file of this kind is, and what to do with it to make a question file; for check.
QString WorkbookAdvice(const QString &path, WorkbookKind kind);

// The sheet named `sheet` (a name, or a number from 1; the first when empty) as table text.
// Raises the library's Exception for a workbook that cannot be read, naming why. The unpacked
// parts count against the input limit as a file's bytes do, whatever sizes the archive states.
SourceText ReadWorkbook(const QString &path, const QByteArray &bytes, const QString &sheet);

// The names of a workbook's sheets (.xlsx, .ods), in order. Raises the library's Exception for a
// workbook that cannot be read.
QStringList WorkbookSheetNames(const QString &path, const QByteArray &bytes);
