// Workbooks as teachers keep their word lists: sheets written by LibreOffice and by Python's
// openpyxl read to the same question file as the CSV they came from; merged headings, empty
// rows, cells out of order, numbers, a phonetic guide and other sheets; a cell's line break
// named by its cell; workbooks that cannot be read named as what they are, with what to do; and
// workbooks of a few bytes describing enormous sheets read or refused within a memory limit.

#include "wordsrun.h"

#include "AnsiString.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

namespace {
// Debian's interpreter, where python3-openpyxl is installed.
const QString Python = QStringLiteral("/usr/bin/python3");

// Five pairs under a heading row. The quoted field holds a comma, and 12 and 3.5 become number
// cells when LibreOffice or openpyxl makes a workbook of them, so a reader that prints 12.0 or
// splits "dog, big" in two shows up in readsAsItsCsv.
const QString WordsCsv = QStringLiteral("English,Japanese\n"
                                        "apple,りんご\n"
                                        "12,十二\n"
                                        "\"dog, big\",大きい犬\n"
                                        "3.5,三・五\n"
                                        "bird,鳥\n");

// A teacher's sheet: numbers in the English column, a part of speech before the meaning, one
// of them left empty, an example after.
const QString LayoutCsv = QStringLiteral("No.,英語,品詞,日本語,例文\n"
                                         "1,100,数詞,百,I have 100 yen.\n"
                                         "2,0.5,数詞,半分,It is 0.5 metres long.\n"
                                         "3,apple,,りんご,I like apples.\n"
                                         "4,study,動詞,勉強する,We study every day.\n"
                                         "5,January,名詞,1月,It snows in January.\n");

// Runs one program to its end with `folder` as its working directory, so that the bare file names
// in the scripts below land in the test's own folder. It returns true only for a normal exit with
// status 0. Otherwise `why` gets the program's name and whatever it wrote to standard error; on
// success `why` is left as it was.
bool RunProgram(const QString &program, const QStringList &arguments, const QString &folder, QString &why)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // The wait comes first because the exit status and code mean something only once the process
    // has ended. It is also what catches a program that could not be started, which leaves nothing
    // on standard error: `why` is then just the name and a colon. The limit is three minutes.
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        why = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

// openpyxl builds the workbook that `script` describes in `book`, saved as `file`.
bool Openpyxl(const QString &folder, const QString &file, const QString &script, QString &why)
{
    // The script starts with `book` and its first `sheet` at hand and may point `sheet` at another
    // one. The arg call binds to the last literal alone, so a percent sign inside the script is
    // left as it is. The file name goes between single quotes and must not hold one itself.
    const QString program = QStringLiteral("import openpyxl\n"
                                           "book = openpyxl.Workbook()\n"
                                           "sheet = book.active\n") +
                            script +
                            QStringLiteral("\nbook.save(%1)\n").arg(QLatin1String("'") + file + u'\'');
    return RunProgram(Python, {QStringLiteral("-c"), program}, folder, why);
}

// A zip archive of the given parts, written by Python's zipfile: the shapes no spreadsheet
// program is at hand to write.
bool Zip(const QString &folder, const QString &file, const QList<QPair<QString, QString>> &parts,
         QString &why)
{
    // Names and texts are pasted into Python source, each text between triple single quotes. A
    // text must therefore not hold three single quotes in a row, and Python would interpret a
    // backslash in it. The three-argument arg below fills its places in one pass, so a %1 within a
    // part's text is not taken for a place to fill.
    QString program =
        QStringLiteral("import zipfile, sys\nz = zipfile.ZipFile('%1', 'w', zipfile.ZIP_DEFLATED)\n")
            .arg(file);
    // An OpenDocument file's type stands first and uncompressed, where it is read as it is.
    for (const auto &[name, text] : parts)
        program +=
            QStringLiteral("z.writestr('%1', '''%2''', zipfile.ZIP_%3)\n")
                .arg(name, text,
                     name == QLatin1String("mimetype") ? QLatin1String("STORED") : QLatin1String("DEFLATED"));
    program += QStringLiteral("z.close()\n");
    return RunProgram(Python, {QStringLiteral("-c"), program}, folder, why);
}

// The pairs of a written question file, one "english=japanese" each.
QStringList PairsOf(const QString &path)
{
    // The question file is Shift-JIS with CRLF line ends.
    const QStringList lines = SjisToUnicode(ReadBytes(path)).split(QStringLiteral("\r\n"));
    QStringList pairs;
    // The first four lines come before the pairs, then each pair takes two lines. The file's last
    // CRLF leaves an empty string at the end of the list, which `line + 1 < size` keeps out: with
    // two pairs there are 4 + 4 + 1 = 9 entries, the loop reads at 4 and 6, and stops at 8. A file
    // too short for a pair gives an empty list.
    for (qsizetype line = 4; line + 1 < lines.size(); line += 2)
        pairs.append(lines.at(line) + u'=' + lines.at(line + 1));
    // The order is the file's own, so the comparisons in the tests also check that rows keep their
    // order.
    return pairs;
}

// These three parts use single quotes for their attributes so that they can be pasted between
// double quotes in StreamedBook and between triple single quotes in Zip without escaping.
const QString XlsxTypes =
    QStringLiteral("<Types xmlns='http://schemas.openxmlformats.org/package/2006/content-types'/>");
// The sheet's r:id has to match the Id rId1 in the relationships below: that is how a reader gets
// from the sheet's name to its part.
const QString XlsxWorkbook =
    QStringLiteral("<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' "
                   "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
                   "<sheets><sheet name='単語' sheetId='1' r:id='rId1'/></sheets></workbook>");
// The two targets are written in the two forms the format allows: the sheet's is relative to the
// folder xl, the shared strings' starts from the root of the archive. Several workbooks below have
// no shared strings part at all although it is named here, and one of them, wider.xlsx, must still
// be read.
const QString XlsxRelations =
    QStringLiteral("<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
                   "<Relationship Id='rId1' "
                   "Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet' "
                   "Target='worksheets/sheet1.xml'/>"
                   "<Relationship Id='rId2' "
                   "Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings' "
                   "Target='/xl/sharedStrings.xml'/></Relationships>");

// A workbook Python writes part by part: `parts` calls stream(NAME, PIECES) for each part, and
// the pieces are written as they come, so that a part of hundreds of megabytes takes no room.
// An .xlsx has its workbook and relationships already.
bool StreamedBook(const QString &folder, const QString &file, const QString &parts, QString &why)
{
    // force_zip64 is given because the size of a streamed part is not known when it is opened, and
    // zipfile would otherwise refuse one that grows past its 32-bit limit. A piece may be text,
    // written as UTF-8, or bytes, which spares the encoding for large repeated blocks.
    QString program =
        QStringLiteral("import zipfile\nz = zipfile.ZipFile('%1', 'w', zipfile.ZIP_DEFLATED)\n"
                       "def stream(name, pieces):\n"
                       "    with z.open(name, 'w', force_zip64=True) as out:\n"
                       "        for piece in pieces:\n"
                       "            out.write(piece if isinstance(piece, bytes) else piece.encode())\n")
            .arg(file);
    // The file's ending decides the frame: anything but .xlsx is given the mimetype part of an
    // OpenDocument spreadsheet. That part is written before the caller's, since it has to stand
    // first in the archive and uncompressed.
    if (file.endsWith(QLatin1String(".xlsx")))
        program += QStringLiteral("z.writestr('xl/workbook.xml', \"%1\")\n"
                                  "z.writestr('xl/_rels/workbook.xml.rels', \"%2\")\n")
                       .arg(XlsxWorkbook, XlsxRelations);
    else
        program += QStringLiteral("z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet', "
                                  "zipfile.ZIP_STORED)\n");
    // The caller's Python is appended after arg has been applied to the frame, so percent signs
    // and the braces of f-strings in it come through unchanged.
    program += parts + QStringLiteral("\nz.close()\n");
    return RunProgram(Python, {QStringLiteral("-c"), program}, folder, why);
}

// The program itself on the file, in a process of its own whose address space is limited:
// what a workbook describes must never be built.
Run LimitedWords(const QStringList &arguments, qint64 bytes)
{
    // The limit must not touch the test's own process, which goes on to run the remaining rows.
    // The modifier below runs in the child between fork and exec, and the limit then carries over
    // into the program started there.
    QProcess process;
#if !defined(__SANITIZE_ADDRESS__)
    // A sanitizer reserves terabytes of address space it never uses.
    process.setChildProcessModifier([bytes] {
        // The soft and the hard limit are the same, so the program cannot raise its own. An
        // allocation past it fails at once instead of filling the machine's memory.
        const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
        setrlimit(RLIMIT_AS, &limit);
    });
#else
    // In such a build the program runs without the limit, and enormousSheets checks only its
    // messages, its status and the pairs.
    Q_UNUSED(bytes)
#endif
    process.start(QStringLiteral(PELMAR_WORDS_BINARY), arguments);
    process.waitForFinished(120000);
    // A crash, such as an abort after a failed allocation, is turned into -1. The tests expect 0
    // or 2, so it can pass for neither a workbook read nor one refused.
    return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               QString::fromUtf8(process.readAllStandardOutput()),
               QString::fromUtf8(process.readAllStandardError())};
}
} // namespace

// Qt Test calls initTestCase first and then the other slots in the order they are declared; a slot
// ending in _data fills the table whose rows the slot of the same name is run with. The tests
// share one folder. The files initTestCase puts there are read by later tests and must stay as
// they are, while those a test makes for itself are overwritten from row to row, which is why the
// commands carry --force.
class TestWorkbook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsAsItsCsv_data();
    void readsAsItsCsv();
    void sheetShapes_data();
    void sheetShapes();
    void refused_data();
    void refused();
    void enormousSheets_data();
    void enormousSheets();
    void layoutsByTheirHeadings_data();
    void layoutsByTheirHeadings();
    void sheetTitlesTheLesson_data();
    void sheetTitlesTheLesson();

private:
    // Removed with everything in it when the test object is destroyed.
    QTemporaryDir m_folder;
    // One text stands for all formats. The first conversion that fails ends the loop in
    // initTestCase and sets it, and the rows that need LibreOffice's .xlsx or .ods are then
    // skipped with it as the reason.
    QString m_office; // why LibreOffice's files could not be made, or empty
};

// A check that fails here stops the whole test, so only what cannot be done without is verified:
// the folder, the CSV files and openpyxl's workbook. A missing or failing LibreOffice is noted in
// m_office instead.
void TestWorkbook::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QString folder = m_folder.path();
    QFile csv(folder + QStringLiteral("/words.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write(WordsCsv.toUtf8());
    // Closed before LibreOffice or the program opens it, so that no text is still waiting in the
    // buffer.
    csv.close();

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        m_office = QStringLiteral("LibreOffice is not installed (scripts/install-deps.sh installs it)");
    } else {
        // A profile of its own: another LibreOffice running would take the conversion over.
        const QStringList common{QStringLiteral("-env:UserInstallation=file://") + folder +
                                     QStringLiteral("/profile"),
                                 QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76,1"),
                                 QStringLiteral("--convert-to")};
        // Written only on this branch, since LibreOffice alone reads it: the openpyxl row of
        // layoutsByTheirHeadings has the same table in its own script.
        QFile layout(folder + QStringLiteral("/layout.csv"));
        QVERIFY(layout.open(QIODevice::WriteOnly));
        layout.write(LayoutCsv.toUtf8());
        layout.close();
        // One start of LibreOffice a format: each start takes seconds.
        for (const auto &[format, lists] :
             {std::pair{"xlsx", QStringList{QStringLiteral("words.csv"), QStringLiteral("layout.csv")}},
              std::pair{"ods", QStringList{QStringLiteral("words.csv"), QStringLiteral("layout.csv")}},
              std::pair{"xls", QStringList{QStringLiteral("words.csv")}}})
            if (!RunProgram(soffice, common + QStringList{QLatin1String(format)} + lists, folder, m_office))
                break;
    }
    // Made whether or not LibreOffice is there. 12 and 3.5 are Python numbers, so openpyxl stores
    // number cells. The refused test needs this file too, both as a sound workbook handed to check
    // and as the one it cuts short.
    QString why;
    QVERIFY2(
        Openpyxl(folder, QStringLiteral("openpyxl.xlsx"),
                 QStringLiteral("for row in [('English', 'Japanese'), ('apple', 'りんご'), (12, '十二'), "
                                "('dog, big', '大きい犬'), (3.5, '三・五'), ('bird', '鳥')]:\n"
                                "    sheet.append(row)"),
                 why),
        qPrintable(why));
}

// The second column tells which rows depend on LibreOffice; the openpyxl row runs on any machine
// that got past initTestCase.
void TestWorkbook::readsAsItsCsv_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("byLibreOffice");
    QTest::newRow("LibreOffice's .xlsx") << QStringLiteral("words.xlsx") << true;
    QTest::newRow("LibreOffice's .ods") << QStringLiteral("words.ods") << true;
    QTest::newRow("openpyxl's .xlsx") << QStringLiteral("openpyxl.xlsx") << false;
}

// The question file made of the workbook is the one made of the CSV, byte for byte: every text,
// a comma inside a cell, and numbers as the sheet shows them ("12", not "12.0").
void TestWorkbook::readsAsItsCsv()
{
    QFETCH(QString, file);
    QFETCH(bool, byLibreOffice);
    if (byLibreOffice && !m_office.isEmpty())
        QSKIP(qPrintable(m_office));
    const QDir folder(m_folder.path());
    // Both runs get the same title. Without it the lesson would be named after the input file, as
    // sheetTitlesTheLesson shows for a workbook, and the two question files could not be equal
    // byte for byte.
    const QStringList common{QStringLiteral("--header"), QStringLiteral("--title"),
                             QStringLiteral("Lesson 1"), QStringLiteral("--force"), QStringLiteral("-o")};
    const Run fromCsv =
        Words(QStringList{QStringLiteral("make"), folder.filePath(QStringLiteral("words.csv"))} + common +
              QStringList{folder.filePath(QStringLiteral("csv.dat"))});
    QCOMPARE(fromCsv.status, 0);
    const Run fromBook = Words(QStringList{QStringLiteral("make"), folder.filePath(file)} + common +
                               QStringList{folder.filePath(QStringLiteral("book.dat"))});
    QVERIFY2(fromBook.status == 0, qPrintable(fromBook.err));
    // The report has to say that a sheet was read, so a workbook taken for anything else does not
    // pass.
    QVERIFY2(fromBook.out.contains(QStringLiteral("read as the sheet")), qPrintable(fromBook.out));
    // The pairs are compared with fixed texts before the bytes are: a failure here is readable,
    // and a mistake made alike for the CSV and the workbook would go unseen if the two files were
    // only compared with each other.
    QCOMPARE(PairsOf(folder.filePath(QStringLiteral("book.dat"))),
             QStringList({QStringLiteral("apple=りんご"), QStringLiteral("12=十二"),
                          QStringLiteral("dog, big=大きい犬"), QStringLiteral("3.5=三・五"),
                          QStringLiteral("bird=鳥")}));
    QCOMPARE(ReadBytes(folder.filePath(QStringLiteral("book.dat"))),
             ReadBytes(folder.filePath(QStringLiteral("csv.dat"))));
}

// A script takes one of three forms: Python for openpyxl, empty for the fixed hand-written rows in
// sheetShapes, or text starting with "<", which is used as the rows of the hand-written sheet.
void TestWorkbook::sheetShapes_data()
{
    QTest::addColumn<QString>("script"); // openpyxl's, or empty for the hand-written zip
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("pairs");
    // Most rows lay out these same four pairs in different ways, so what changes is the shape of
    // the sheet and not the expected result.
    const QStringList four{QStringLiteral("a=あ"), QStringLiteral("b=い"), QStringLiteral("c=う"),
                           QStringLiteral("d=え")};
    const QString fourRows =
        QStringLiteral("for row in [('a', 'あ'), ('b', 'い'), ('c', 'う'), ('d', 'え')]:\n"
                       "    sheet.append(row)\n");
    // append writes below the last row used, so the heading takes row 1 and the list starts in row
    // 2. The heading must yield no pair and must be reported, which the end of sheetShapes checks.
    QTest::newRow("heading across merged cells left out")
        << QStringLiteral("sheet.append(['第1課 単語'])\nsheet.merge_cells('A1:B1')\n") + fourRows
        << QStringList() << four;
    // The pairs stand in rows 3, 4, 9 and 20. The gaps must neither end the list nor turn into
    // empty pairs.
    QTest::newRow("empty rows and a list starting lower down")
        << QStringLiteral("sheet['A3'] = 'a'\nsheet['B3'] = 'あ'\nsheet['A4'] = 'b'\nsheet['B4'] = 'い'\n"
                          "sheet['A9'] = 'c'\nsheet['B9'] = 'う'\nsheet['A20'] = 'd'\nsheet['B20'] = 'え'\n")
        << QStringList() << four;
    // Words around the numbers: a column of numbers alone would be taken for a numbering column.
    QTest::newRow("whole, decimal and computed numbers as a sheet shows them")
        << QStringLiteral(
               "for row in [('apple', 'りんご'), (1, 'あ'), (2.0, 'い'), ('cat', '猫'), (0.1 + 0.2, 'う'),\n"
               "            (-40, 'え'), ('dog', '犬'), (True, 'お'), ('bird', '鳥')]:\n"
               "    sheet.append(row)\n")
        << QStringList()
        << QStringList{QStringLiteral("apple=りんご"), QStringLiteral("1=あ"),    QStringLiteral("2=い"),
                       QStringLiteral("cat=猫"),       QStringLiteral("0.3=う"),  QStringLiteral("-40=え"),
                       QStringLiteral("dog=犬"),       QStringLiteral("TRUE=お"), QStringLiteral("bird=鳥")};
    // The script points `sheet` at the new sheet before the four rows are appended, so they land
    // in the second one, and reading the first would give x=y. The name is asked for in lower
    // case: sheets are found whatever the case.
    QTest::newRow("second sheet by name")
        << QStringLiteral("sheet.append(['x', 'y'])\nsheet = book.create_sheet('Unit 2')\n") + fourRows
        << QStringList{QStringLiteral("--sheet"), QStringLiteral("unit 2")} << four;
    // Sheets are counted from 1, so 2 is the sheet created second.
    QTest::newRow("second sheet by number")
        << QStringLiteral("sheet.append(['x', 'y'])\nsheet = book.create_sheet('Unit 2')\n") + fourRows
        << QStringList{QStringLiteral("--sheet"), QStringLiteral("2")} << four;
    QTest::newRow("Japanese Excel's phonetic guide, rich text and inline strings")
        << QString() << QStringList() << four;
    // Rows of the hand-written sheet in place of the phonetic guide's.
    const auto cell = [](const char *ref, const char *text) {
        // Builds a cell that carries its own text instead of an index into the shared strings. The
        // reference is plain ASCII, the text UTF-8.
        return QStringLiteral("<c r='%1' t='inlineStr'><is><t>%2</t></is></c>")
            .arg(QLatin1String(ref), QString::fromUtf8(text));
    };
    // Position comes from the references and not from the order in the file: row 2 is written
    // before row 1, and B before A in both. B3 is written first as x and then as う, and the later
    // one counts.
    QTest::newRow("cells and rows out of order, a cell written twice")
        << "<row r='2'>" + cell("B2", "い") + cell("A2", "b") + "</row><row r='1'>" + cell("B1", "あ") +
               cell("A1", "a") + "</row><row r='3'>" + cell("A3", "c") + cell("B3", "x") + cell("B3", "う") +
               "</row><row r='4'>" + cell("A4", "d") + cell("B4", "え") + "</row>"
        << QStringList() << four;
    // Rows 1, 5 and 7 have a height but no cells, and the pairs stand in rows 2, 3, 4 and 6. An
    // empty first row must not be taken for a heading, nor row 5 for the end of the list.
    QTest::newRow("formatted empty rows as Excel writes them")
        << "<row r='1' ht='20' customHeight='1'/><row r='2'>" + cell("A2", "a") + cell("B2", "あ") +
               "</row><row r='3'>" + cell("A3", "b") + cell("B3", "い") + "</row><row r='4'>" +
               cell("A4", "c") + cell("B4", "う") + "</row><row r='5' ht='20' customHeight='1'/><row r='6'>" +
               cell("A6", "d") + cell("B6", "え") + "</row><row r='7' ht='20' customHeight='1'/>"
        << QStringList() << four;
}

void TestWorkbook::sheetShapes()
{
    QFETCH(QString, script);
    QFETCH(QStringList, options);
    QFETCH(QStringList, pairs);
    const QDir folder(m_folder.path());
    QString why;
    // A Python script goes to openpyxl. The other two forms share the branch below, which writes
    // the parts of the workbook by hand.
    if (!script.isEmpty() && !script.startsWith(u'<')) {
        QVERIFY2(Openpyxl(folder.path(), QStringLiteral("shape.xlsx"), script, why), qPrintable(why));
    } else {
        // Shared strings as Japanese Excel saves them: a reading in katakana beside the kanji.
        const QString strings =
            QStringLiteral("<sst xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'>"
                           "<si><t>あ</t><rPh sb='0' eb='1'><t>ア</t></rPh><phoneticPr fontId='1'/></si>"
                           "<si><r><rPr><b/></rPr><t>b</t></r></si>"
                           "<si><r><t>い</t></r><rPh sb='0' eb='1'><t>イ</t></rPh></si></sst>");
        // The fixed rows mix the ways a cell can hold text. Types "s" point into the shared
        // strings by index from 0, so B1 is あ, A2 is b and B2 is い, without the katakana readings.
        // The last two rows and their cells have no references and take the next free places, rows
        // 3 and 4, columns A and B. The cell with a formula counts as its stored value, d.
        const QString rows =
            !script.isEmpty()
                ? script
                : QStringLiteral("<row r='1'><c r='A1' t='inlineStr'><is><t>a</t></is></c><c r='B1' "
                                 "t='s'><v>0</v></c></row>"
                                 "<row r='2'><c r='A2' t='s'><v>1</v></c><c r='B2' t='s'><v>2</v></c></row>"
                                 "<row><c t='inlineStr'><is><t>c</t></is></c><c "
                                 "t='inlineStr'><is><t>う</t></is></c></row>"
                                 "<row><c t='str'><f>LOWER(\"D\")</f><v>d</v></c><c "
                                 "t='inlineStr'><is><t>え</t></is></c></row>");
        const QString sheet =
            QStringLiteral("<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'>"
                           "<sheetData>") +
            rows + QStringLiteral("</sheetData></worksheet>");
        // The same file name as on the openpyxl branch, so the command below is the same for all
        // shapes.
        QVERIFY2(Zip(folder.path(), QStringLiteral("shape.xlsx"),
                     {{QStringLiteral("[Content_Types].xml"), XlsxTypes},
                      {QStringLiteral("xl/workbook.xml"), XlsxWorkbook},
                      {QStringLiteral("xl/_rels/workbook.xml.rels"), XlsxRelations},
                      {QStringLiteral("xl/sharedStrings.xml"), strings},
                      {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}},
                     why),
                 qPrintable(why));
    }
    // No --header is given: whether the first row is a heading is left to the program.
    const Run run = Words(QStringList{QStringLiteral("make"), folder.filePath(QStringLiteral("shape.xlsx")),
                                      QStringLiteral("--force"), QStringLiteral("-o"),
                                      folder.filePath(QStringLiteral("shape.dat"))} +
                          options);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(PairsOf(folder.filePath(QStringLiteral("shape.dat"))), pairs);
    // Only a merged heading is a heading: an empty row, formatted or not, is no row at all.
    QCOMPARE(run.out.contains(QLatin1String("a heading across merged cells")),
             script.contains(QLatin1String("merge_cells")));
}

// The `make` column says how refused gets the file. Left empty, the file must already be there:
// openpyxl.xlsx from initTestCase, or words.xls, which exists only if LibreOffice made it.
void TestWorkbook::refused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("make"); // openpyxl's script, "zip:" parts, or "cut:" a file cut in half
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");

    // Eleven ordinary rows, w1 to w11, so that the row appended after them is the twelfth and its
    // second cell is B12.
    QString rows;
    for (int row = 1; row <= 11; ++row)
        rows += QStringLiteral("sheet.append(['w%1', '語%1'])\n").arg(row);
    // The doubled backslash reaches Python as \n within a string, which puts a real line break in
    // the cell.
    const QString lineBreak = rows + QStringLiteral("sheet.append(['w12', '一行目\\n二行目'])\n");
    QTest::newRow("line break in B12") << QStringLiteral("make") << QStringLiteral("break.xlsx") << lineBreak
                                       << QStringList() << QStringLiteral("break.xlsx:B12: a line break");
    // The same workbook as above, but read: the only row here that must end with status 0.
    QTest::newRow("line break in B12, written as a blank with --replace")
        << QStringLiteral("make") << QStringLiteral("break.xlsx") << lineBreak
        << QStringList{QStringLiteral("--replace")}
        << QStringLiteral("1 line break inside fields written as a blank");
    // B7 overwrites 語7. The dog lies outside the 16-bit range and takes two units in a QString,
    // and the message must still show it as one character with one code point. The x in C5 adds a
    // third column, which must not shift the cell that is named.
    QTest::newRow("a character Shift-JIS lacks, named by its cell")
        << QStringLiteral("make") << QStringLiteral("emoji.xlsx")
        << rows + QStringLiteral("sheet['C5'] = 'x'\nsheet['B7'] = '犬🐕'\n") << QStringList()
        << QStringLiteral("emoji.xlsx:B7: '🐕' (U+1F415) has no Shift-JIS form");
    // The workbook has this one sheet, renamed so that the message has a known name to list.
    QTest::newRow("a sheet that is not there, its sheets named")
        << QStringLiteral("make") << QStringLiteral("sheets.xlsx")
        << QStringLiteral("sheet.title = 'Unit 1'\n")
        << QStringList{QStringLiteral("--sheet"), QStringLiteral("Unit 9")}
        << QStringLiteral("no such sheet; its sheets are Unit 1");
    // The message must offer the way out, saving as "CSV UTF-8", and not only name the format.
    QTest::newRow("Excel 97-2003 workbook") << QStringLiteral("make") << QStringLiteral("words.xls")
                                            << QString() << QStringList() << QStringLiteral("\"CSV UTF-8\"");
    QTest::newRow("Excel 97-2003 workbook, checked")
        << QStringLiteral("check") << QStringLiteral("words.xls") << QString() << QStringList()
        << QStringLiteral("(.xls)");
    // The one part holds just "x", so there is no sheet in it to read and the file can only be
    // named for what it is.
    QTest::newRow("Numbers spreadsheet")
        << QStringLiteral("make") << QStringLiteral("words.numbers")
        << QStringLiteral("zip:Index/Document.iwa") << QStringList() << QStringLiteral("Numbers spreadsheet");
    // A sound workbook given to the wrong command: the answer must point to the one that takes it.
    QTest::newRow("workbook given to check")
        << QStringLiteral("check") << QStringLiteral("openpyxl.xlsx") << QString() << QStringList()
        << QStringLiteral("pelmar-words make");
    // A zip archive keeps its directory at the end, so half a file has lost the list of its parts.
    QTest::newRow("workbook cut short")
        << QStringLiteral("make") << QStringLiteral("cut.xlsx") << QStringLiteral("cut:openpyxl.xlsx")
        << QStringList() << QStringLiteral("cut short or damaged");
    // With 200 bytes not even the first part is complete, which must give the same message as a
    // file cut further on.
    QTest::newRow("workbook cut before its first part ends")
        << QStringLiteral("make") << QStringLiteral("head.xlsx") << QStringLiteral("cut:openpyxl.xlsx@200")
        << QStringList() << QStringLiteral("cut short or damaged");
    // The manifest's encryption-data entry marks content.xml as locked, and its content here is
    // not XML. The message must speak of the password and not of a damaged file.
    QTest::newRow("OpenDocument spreadsheet locked with a password")
        << QStringLiteral("make") << QStringLiteral("locked.ods")
        << QStringLiteral(
               "zip:mimetype=application/vnd.oasis.opendocument.spreadsheet|content.xml=\x93\x02|"
               "META-INF/manifest.xml=<manifest:manifest xmlns:manifest='urn:oasis:names:tc:"
               "opendocument:xmlns:manifest:1.0'><manifest:file-entry manifest:full-path='content.xml'>"
               "<manifest:encryption-data manifest:checksum-type='SHA1/1K'/></manifest:file-entry>"
               "</manifest:manifest>")
        << QStringList() << QStringLiteral("locked with a password");
    // The sheet unpacks to 600 MiB, over nine times the limit, though the file itself is small.
    QTest::newRow("a sheet that unpacks past the input limit")
        << QStringLiteral("make") << QStringLiteral("bomb.xlsx") << QStringLiteral("bomb:") << QStringList()
        << QStringLiteral("unpacks to more than 64 MiB");
}

void TestWorkbook::refused()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, make);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    const QDir folder(m_folder.path());
    QString why;
    if (make.startsWith(QLatin1String("zip:"))) {
        // NAME=TEXT|NAME=TEXT; a part without its text holds "x".
        QList<QPair<QString, QString>> parts;
        // mid(4) takes off the "zip:" in front. The bars part the entries, so no text may hold
        // one.
        for (const QString &part : make.mid(4).split(u'|')) {
            // Only the first equals sign separates name from text: the manifest's XML is full of
            // them and must stay whole.
            const qsizetype equals = part.indexOf(u'=');
            parts.append(equals < 0 ? qMakePair(part, QStringLiteral("x"))
                                    : qMakePair(part.left(equals), part.mid(equals + 1)));
        }
        QVERIFY2(Zip(folder.path(), file, parts, why), qPrintable(why));
    } else if (make.startsWith(QLatin1String("cut:"))) {
        // FILE cut in half, or FILE@N its first N bytes.
        const QStringList cutAt = make.mid(4).split(u'@');
        const QByteArray whole = ReadBytes(folder.filePath(cutAt.at(0)));
        // The file is closed when this branch ends and `cut` is destroyed, so its bytes are on
        // disk before the program reads them.
        QFile cut(folder.filePath(file));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(whole.left(cutAt.size() > 1 ? cutAt.at(1).toInt() : whole.size() / 2));
    } else if (make == QLatin1String("bomb:")) {
        // 600 MiB of blanks in a sheet that takes some hundreds of kilobytes.
        const QString program =
            QStringLiteral("import zipfile\nz = zipfile.ZipFile('%1', 'w', zipfile.ZIP_DEFLATED)\n"
                           "z.writestr('xl/workbook.xml', "
                           "'''%2''')\nz.writestr('xl/_rels/workbook.xml.rels', '''%3''')\n"
                           "with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as sheet:\n"
                           "    for k in range(600):\n        sheet.write(b' ' * (1 << 20))\nz.close()\n")
                .arg(file, XlsxWorkbook, XlsxRelations);
        QVERIFY2(RunProgram(Python, {QStringLiteral("-c"), program}, folder.path(), why), qPrintable(why));
    } else if (!make.isEmpty()) {
        QVERIFY2(Openpyxl(folder.path(), file, make, why), qPrintable(why));
    } else if (!QFile::exists(folder.filePath(file))) {
        // Only words.xls can be missing here, since initTestCase insists on the other file, so
        // m_office holds the reason.
        QSKIP(qPrintable(m_office));
    }
    // Only make writes a question file; check is given its input alone.
    const QStringList output = command == QLatin1String("make")
                                   ? QStringList{QStringLiteral("--force"), QStringLiteral("-o"),
                                                 folder.filePath(QStringLiteral("refused.dat"))}
                                   : QStringList();
    const Run run = Words(QStringList{command, folder.filePath(file)} + output + options);
    // A refusal and the note about replaced line breaks need not come on the same stream, so both
    // are searched.
    const QString said = run.out + run.err;
    QVERIFY2(said.contains(message), qPrintable(said));
    // A refused file must end with 2, which also tells a refusal from a crash.
    QCOMPARE(run.status, options.contains(QStringLiteral("--replace")) ? 0 : 2);
}

void TestWorkbook::enormousSheets_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("parts");   // Python: stream(NAME, PIECES) for each part
    QTest::addColumn<QString>("message"); // empty: read, the pairs of columns A and B kept

    // `sheet` is a Python generator: it takes any number of iterables of rows and passes them on
    // one by one, so even millions of rows are never held together. `pairs` are four ordinary
    // rows, w1 to w4, put before the odd ones by the helper below.
    const QString sheet = QStringLiteral(
        "def sheet(*rows):\n"
        "    yield \"<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'>"
        "<sheetData>\"\n"
        "    for row in rows: yield from row\n"
        "    yield '</sheetData></worksheet>'\n"
        "pairs = [f\"<row r='{k}'><c r='A{k}' t='inlineStr'><is><t>w{k}</t></is></c>"
        "<c r='B{k}' t='inlineStr'><is><t>語{k}</t></is></c></row>\" for k in range(1, 5)]\n");
    const auto xlsx = [&](const QString &rows) {
        return sheet + QStringLiteral("stream('xl/worksheets/sheet1.xml', sheet(pairs, %1))").arg(rows);
    };
    // %1 is how often the row repeats, %2 how often its first cell repeats, %3 what that cell
    // holds. A cell with x follows the repeated ones, so they are not merely trailing blanks that
    // could be dropped.
    const QString ods = QStringLiteral(
        "stream('content.xml', [\"<office:document-content "
        "xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
        "xmlns:table='urn:oasis:names:tc:opendocument:xmlns:table:1.0' "
        "xmlns:text='urn:oasis:names:tc:opendocument:xmlns:text:1.0'><office:body><office:spreadsheet>"
        "<table:table table:name='words'><table:table-row table:number-rows-repeated='%1'>"
        "<table:table-cell table:number-columns-repeated='%2'>%3</table:table-cell>"
        "<table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>"
        "</table:table></office:spreadsheet></office:body></office:document-content>\"])");
    // The last cell of an Excel sheet. XFD is 24 × 676 + 6 × 26 + 4 = 16,384 columns, and there
    // are 1,048,576 rows.
    const QString beyond = QStringLiteral("lies beyond XFD1048576");

    // Six letters still make a column number that fits in 32 bits, 321,272,406, but a row padded
    // out to it would not fit in the memory allowed.
    QTest::newRow("one cell at ZZZZZZ9")
        << "far.xlsx" << xlsx("[\"<row r='9'><c r='ZZZZZZ9' t='inlineStr'><is><t>x</t></is></c></row>\"]")
        << "far.xlsx: cell ZZZZZZ9 " + beyond;
    // Twelve letters go far past what 32 bits can hold. A column number that wrapped around could
    // look like an ordinary column, so the reference must be refused as it stands.
    QTest::newRow("a reference of twelve letters")
        << "letters.xlsx"
        << xlsx("[\"<row r='9'><c r='ABCDEFGHIJKL9' t='inlineStr'><is><t>x</t></is></c></row>\"]")
        << "letters.xlsx: cell ABCDEFGHIJKL9 " + beyond;
    // One row too many. The cell has no reference of its own, so the message has to work out
    // A1048577 from the row.
    QTest::newRow("a row past the last, its cells without references")
        << "low.xlsx" << xlsx("[\"<row r='1048577'><c t='inlineStr'><is><t>x</t></is></c></row>\"]")
        << "low.xlsx: cell A1048577 " + beyond;
    // Only 2,000 cells hold text, but with each row filled out to XFD the sheet would have 2,000 ×
    // 16,384 = 32,768,000. Each reference is allowed, so it is the size of the whole that must be
    // refused.
    QTest::newRow("2,000 rows reaching XFD")
        << "wide.xlsx"
        << xlsx("(f\"<row r='{k}'><c r='XFD{k}' t='inlineStr'><is><t>x</t></is></c></row>\" "
                "for k in range(5, 2005))")
        << "wide.xlsx: the sheet takes more than";
    // The counterpart that must pass: 500 × 16,384 = 8,192,000 places lie within the limit. Rows 5
    // to 504 join the first four, which makes the 504 pairs that enormousSheets counts.
    QTest::newRow("500 rows reaching XFD, read")
        << "wider.xlsx"
        << xlsx("(f\"<row r='{k}'><c r='A{k}' t='inlineStr'><is><t>w{k}</t></is></c>"
                "<c r='B{k}' t='inlineStr'><is><t>語{k}</t></is></c>"
                "<c r='XFD{k}' t='inlineStr'><is><t>x</t></is></c></row>\" for k in range(5, 505))")
        << QString();
    // The column's name is 1,048,576 letters long. The message must show the first 24 and an
    // ellipsis, or it would itself be a mebibyte.
    QTest::newRow("1 MiB of references, its cells one line")
        << "long.xlsx"
        << xlsx("[\"<row r='9'><c r='\", 'A' * (1 << 20), \"9' t='inlineStr'><is><t>x</t></is></c></row>\"]")
        << "long.xlsx: cell " + QString(24, u'A') + "… " + beyond;
    // The x stands in column 16,777,001, which is AJRNAG. The message names it in row 1, so the
    // first of the 2,000 repeated rows is enough to refuse the sheet.
    QTest::newRow("16,777,000 empty cells before one with text, 2,000 rows")
        << "repeats.ods" << ods.arg(2000).arg(16777000).arg(QString())
        << "repeats.ods: cell AJRNAG1 " + beyond;
    // The columns stay within XFD, 16,001 of 16,384, so no position is wrong. It is the 100 ×
    // 16,000 = 1,600,000 copies of the text that go past what a workbook may hold.
    QTest::newRow("one text across 16,000 columns, 100 rows")
        << "filled.ods" << ods.arg(100).arg(16000).arg(QStringLiteral("<text:p>y</text:p>"))
        << "filled.ods: the workbook holds more than";
    // The sheet uses none of these strings, and at 5 bytes each they unpack to about 15 MB, well
    // under the unpacking limit. They must be refused for their number alone.
    QTest::newRow("3 million empty shared strings")
        << "strings.xlsx"
        << sheet + QStringLiteral(
                       "stream('xl/sharedStrings.xml', [\"<sst xmlns='http://schemas.openxmlformats.org/"
                       "spreadsheetml/2006/main'>\", b'<si/>' * 3000000, '</sst>'])\n"
                       "stream('xl/worksheets/sheet1.xml', sheet(pairs))")
        << "strings.xlsx: the workbook holds more than";
    // 12,000,000 × 6 bytes are 72,000,000, just over the 67,108,864 of 64 MiB. The rows hold no
    // cells, so the count of bytes is what stops them.
    QTest::newRow("12 million empty rows, past the bytes a workbook may unpack to")
        << "rows.xlsx" << xlsx("[b'<row/>' * 12000000]")
        << "rows.xlsx: the workbook unpacks to more than 64 MiB";
}

// Each read or refused by the program, naming the file, in a process that may take 400 MiB of
// address space at most: the sheets they describe would take gigabytes.
void TestWorkbook::enormousSheets()
{
    QFETCH(QString, file);
    QFETCH(QString, parts);
    QFETCH(QString, message);
    const QDir folder(m_folder.path());
    QString why;
    QVERIFY2(StreamedBook(folder.path(), file, parts, why), qPrintable(why));
    // 400 shifted left by 20 is 419,430,400 bytes.
    const Run run = LimitedWords({QStringLiteral("make"), folder.filePath(file), QStringLiteral("--force"),
                                  QStringLiteral("-o"), folder.filePath(QStringLiteral("enormous.dat"))},
                                 qint64(400) << 20);
    if (message.isEmpty()) {
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QStringList pairs = PairsOf(folder.filePath(QStringLiteral("enormous.dat")));
        // Four rows from `pairs` and 500 from the generator. The last pair is checked as well, so
        // that the right number with the wrong rows does not pass.
        QCOMPARE(pairs.size(), 504);
        QCOMPARE(pairs.constLast(), QStringLiteral("w504=語504"));
        return;
    }
    // Each message starts with the file's name, so putting the folder in front gives the full path
    // the program was called with, followed by the reason.
    QVERIFY2(run.err.contains(folder.filePath(message)), qPrintable(run.err));
    // An exit status of 2 means the program refused the file itself and was not brought down by
    // the memory limit.
    QCOMPARE(run.status, 2);
}

// The same table three times over. In openpyxl's the numbers are Python numbers and the missing
// part of speech is None, which leaves that cell empty.
void TestWorkbook::layoutsByTheirHeadings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("script"); // openpyxl's; empty: made by LibreOffice from layout.csv
    QTest::newRow("LibreOffice's .xlsx") << QStringLiteral("layout.xlsx") << QString();
    QTest::newRow("LibreOffice's .ods") << QStringLiteral("layout.ods") << QString();
    QTest::newRow("openpyxl's .xlsx, numbers as numbers")
        << QStringLiteral("layout-openpyxl.xlsx")
        << QStringLiteral(
               "for row in [('No.', '英語', '品詞', '日本語', '例文'), (1, 100, '数詞', '百', 'I have 100 "
               "yen.'), (2, 0.5, '数詞', '半分', 'It is 0.5 metres long.'), (3, 'apple', None, "
               "'りんご', 'I like apples.'), (4, 'study', '動詞', '勉強する', 'We study every day.'), "
               "(5, 'January', '名詞', '1月', 'It snows in January.')]:\n    sheet.append(row)");
}

// The columns the headings name, whatever the cells hold: numbers stay the English, the part of
// speech is never the meaning, and its empty cell is no empty meaning.
void TestWorkbook::layoutsByTheirHeadings()
{
    QFETCH(QString, file);
    QFETCH(QString, script);
    const QDir folder(m_folder.path());
    QString why;
    // Only the rows without a script need LibreOffice's files and are skipped without them.
    if (!script.isEmpty())
        QVERIFY2(Openpyxl(folder.path(), file, script, why), qPrintable(why));
    else if (!m_office.isEmpty())
        QSKIP(qPrintable(m_office));
    // Neither --header nor a choice of columns is given: the program has to find both from the
    // headings.
    const Run run = Words({QStringLiteral("make"), folder.filePath(file), QStringLiteral("--force"),
                           QStringLiteral("-o"), folder.filePath(QStringLiteral("layout.dat"))});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // Column A holds numbers and C the part of speech, so the report must name B and D, each with
    // the heading it was chosen by.
    QVERIFY2(
        run.out.contains(QStringLiteral("English from column B (英語), Japanese from column D (日本語)")),
        qPrintable(run.out));
    // The heading row is no pair. apple keeps its meaning although C4 is empty, and 1月 stays the
    // text it was typed as.
    QCOMPARE(
        PairsOf(folder.filePath(QStringLiteral("layout.dat"))),
        QStringList({QStringLiteral("100=百"), QStringLiteral("0.5=半分"), QStringLiteral("apple=りんご"),
                     QStringLiteral("study=勉強する"), QStringLiteral("January=1月")}));
}

// The title comes from --title if it is given, else from the sheet asked for, else from the
// workbook's file name without its ending.
void TestWorkbook::sheetTitlesTheLesson_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("title");
    QTest::newRow("no sheet named: the workbook's name") << QStringList() << "lessons";
    // Asked for as "unit 2", but the title must be "Unit 2" as stored in the workbook, not as
    // typed.
    QTest::newRow("a sheet by name, as the workbook spells it")
        << QStringList{QStringLiteral("--sheet"), QStringLiteral("unit 2")} << "Unit 2";
    QTest::newRow("a sheet by number")
        << QStringList{QStringLiteral("--sheet"), QStringLiteral("2")} << "Unit 2";
    // Both are given, so this row settles which of the two wins.
    QTest::newRow("--title over the sheet") << QStringList{QStringLiteral("--sheet"), QStringLiteral("2"),
                                                           QStringLiteral("--title"), QStringLiteral("復習")}
                                            << "復習";
}

void TestWorkbook::sheetTitlesTheLesson()
{
    QFETCH(QStringList, options);
    QFETCH(QString, title);
    const QDir folder(m_folder.path());
    QString why;
    // A new workbook already has one sheet, so the loop creates only the second. Both hold the
    // same four pairs: which sheet was read shows in the title alone.
    QVERIFY2(Openpyxl(folder.path(), QStringLiteral("lessons.xlsx"),
                      QStringLiteral("sheet.title = 'Unit 1'\n"
                                     "for title in ['Unit 1', 'Unit 2']:\n"
                                     "    if title != 'Unit 1':\n        sheet = book.create_sheet(title)\n"
                                     "    for row in [('a', 'あ'), ('b', 'い'), ('c', 'う'), ('d', 'え')]:\n"
                                     "        sheet.append(row)\n"),
                      why),
             qPrintable(why));
    const Run run = Words(QStringList{QStringLiteral("make"), folder.filePath(QStringLiteral("lessons.xlsx")),
                                      QStringLiteral("--force"), QStringLiteral("-o"),
                                      folder.filePath(QStringLiteral("lesson.dat"))} +
                          options);
    // The quotes are part of the text looked for, so a longer title that merely contains the
    // expected one does not match.
    QVERIFY2(run.out.contains(QStringLiteral("title \"%1\"").arg(title)), qPrintable(run.out + run.err));
}

// The guiless main sets up a QCoreApplication, so the test runs without a display. The .moc file
// included after it is needed because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
