// The teacher's window driven as she would: a list dropped on it, columns and settings changed,
// the question file saved through the dialog and compared byte for byte with what
// `pelmar-words make` writes; problems shown beside their pairs; a class folder opened, its
// table, look-alike names and files (the same bytes as `pelmar-words class`); a long load
// cancelled; every control named for a screen reader.

#include "testsupport.h"
#include "wordsrun.h"

#include "ClassTab.h"
#include "MakeTab.h"
#include "QuestionFile.h"
#include "RecordFile.h"
#include "WordToolWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QScopeGuard>

namespace {
// A zip archive of the given parts, made by Python's zipfile: a workbook of a few bytes.
QByteArray ZipOf(const QList<QPair<QString, QString>> &parts)
{
    // The script is built as text, each part becoming one writestr line. A part's name lands
    // between single quotes and its content between double quotes, both unescaped, so neither may
    // hold a backslash or a line break and the content may hold no double quote. That is why the
    // XML given below quotes its attributes with single quotes.
    QString program = QStringLiteral("import io, sys, zipfile\nout = io.BytesIO()\n"
                                     "z = zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED)\n");
    // An OpenDocument file's type stands first and uncompressed, where it is read as it is.
    for (const auto &[name, text] : parts)
        program +=
            QStringLiteral("z.writestr('%1', \"%2\", zipfile.ZIP_%3)\n")
                .arg(name, text,
                     name == QLatin1String("mimetype") ? QLatin1String("STORED") : QLatin1String("DEFLATED"));
    // Closing writes the archive's directory, so it has to come before getvalue(); without it the
    // bytes would be no readable zip. They leave through sys.stdout.buffer because the text layer
    // would try to encode them.
    program += QStringLiteral("z.close()\nsys.stdout.buffer.write(out.getvalue())\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), program});
    // The result is not checked here. Where the interpreter cannot start, standard output is empty
    // and so is the returned array, which unreadableListSaysSo() takes as its sign to skip the
    // row.
    python.waitForFinished();
    return python.readAllStandardOutput();
}

// Looks the control up by its object name at any depth below the given widget. A name not found
// ends the whole program through qFatal, so callers use the pointer without testing it, and
// renaming a control in a tab means renaming it here too.
template <typename Widget> Widget *Find(QWidget *in, const char *name)
{
    auto *found = in->findChild<Widget *>(QLatin1String(name));
    if (!found)
        qFatal("no %s named %s", Widget::staticMetaObject.className(), name);
    return found;
}

// A file dragged from the file manager and let go over the tab.
void DropFile(QWidget *target, const QString &path)
{
    // The events keep only a pointer to this data. Both are delivered by sendEvent, which returns
    // after the widget has handled them, so a local object lives long enough; posted events would
    // outlast it.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A widget that refuses the drag would never be sent a drop, so this is checked before the
    // drop is made. In a helper, a failing QVERIFY leaves the helper alone: the failure is
    // recorded while the calling test runs on.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

// Moves to an entry by keys rather than setCurrentIndex(), so the box emits the signals it emits
// for a person's choice, activated() among them. With "A: 日本語" at index 1 and "B: 英語" at index 2,
// choosing the latter takes Home and two Downs.
void Choose(QComboBox *box, const QString &text)
{
    // findText() matches the whole text and case here, and gives -1 where there is no such entry.
    // A box whose columns are not listed yet fails at this point, so callers wait for the entries
    // first.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setFocus();
    // As the keyboard would: Home, then Down to the entry.
    QTest::keyClick(box, Qt::Key_Home);
    for (int k = 0; k < index; ++k)
        QTest::keyClick(box, Qt::Key_Down);
    // Down passes over disabled entries, and a box refilled in the middle would lose its place, so
    // counting the keys pressed is not proof enough that the wanted entry was reached.
    QCOMPARE(box->currentText(), text);
}

// Japanese comes through the input method, committed as a Japanese teacher's IME commits it.
void TypeInto(QWidget *field, const QString &text)
{
    // Replaces what the field holds: Ctrl+A selects it all and the new text takes the selection's
    // place. An empty text types nothing and so leaves the old content standing, which is why the
    // callers pass by fields whose test value is empty.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // Key clicks can stand for ASCII only, so one character from U+0080 upwards sends the whole
    // text by the other way. "16" and "4242" are typed key by key; "第3課の単語" is committed in one
    // piece, its "3" included.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QTest::keyClicks(field, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

// Alt and the tab's number, as its title underlines it.
void ShowTab(QWidget *window, Qt::Key number, QWidget *tab)
{
    // Shortcuts are matched for the active window alone, so Alt and a number sent before the
    // window is active would do nothing and the wait for the tab would run out.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, number, Qt::AltModifier);
    QTRY_VERIFY(tab->isVisible());
}

// Presses a button that asks for a path and has the dialog answered with the one given. The answer
// is prepared before the click because a modal dialog would hold the click until it is closed;
// afterwards VerifyAnswered() checks it. The opening wait also covers a list being read again
// after a setting was changed.
void SaveThroughDialog(QPushButton *button, const QString &path)
{
    QTRY_VERIFY(button->isEnabled());
    const auto answer = AnswerFileDialog(path);
    QTest::mouseClick(button, Qt::LeftButton);
    VerifyAnswered(answer);
}

// Joins the pieces with CR LF and ends the last one likewise: {a, b} becomes a, CR LF, b, CR LF. A
// piece may itself hold several lines, as long as they are parted by CR LF already.
QByteArray Record(const QList<QByteArray> &lines)
{
    return lines.join("\r\n") + "\r\n";
}

// Builds the summary line with the program's own ComposeSummaryLine(), so the records read by the
// class tab have the form the program writes. The name is given in UTF-8 and converted here, while
// the title goes through untouched: a Japanese title must already be Shift-JIS when passed in.
QByteArray Stamp(const char *name, const char *percent, const char *date, const char *title)
{
    return ComposeSummaryLine(UnicodeToSjis(QString::fromUtf8(name)), percent, "10", date, title);
}

// The longest the window's thread went without running a 5 ms timer while work ran.
class Heartbeat
{
public:
    // The timer fires only when this thread gets back to its event loop. If a piece of work holds
    // the thread for 80 ms, the next tick finds about 80 ms on the clock and keeps it as the
    // longest; undisturbed ticks come about 5 ms apart.
    Heartbeat()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer,
                         [this] { m_longest = std::max(m_longest, m_since.restart()); });
        // The clock starts before the timer, since the first tick calls restart() on it and an
        // elapsed timer never started gives no usable figure.
        m_since.start();
        m_timer.start();
    }
    // A stretch is counted when the tick after it arrives, so one still going on at the moment of
    // asking is not in the figure.
    qint64 longest() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};
} // namespace

// Stands in for the desktop's browser: what it was asked to open.
class BrowserStandIn : public QObject
{
    Q_OBJECT

public:
    // The addresses in the order they came, so a test can check both how often something was
    // opened and what it was.
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by its name, given as the string "open", so it has to stay a
    // slot taking one QUrl. Renaming it would still compile and then receive nothing.
    void open(const QUrl &url) { opened.append(url); }
};

// Qt Test finds the tests through the private slots: each runs once, or once for every row its
// _data partner adds. init() and cleanup() go around every such run, so each row gets a new folder
// and a new window, and no setting, loaded list or file in that folder is carried from one to the
// next.
class TestWordTool : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void savedAsTheCommandWrites_data();
    void savedAsTheCommandWrites();
    void problemsBesideTheirPairs_data();
    void problemsBesideTheirPairs();
    void unreadableListSaysSo_data();
    void unreadableListSaysSo();
    void savedFileOpensInTheQuiz();
    void classFolderShownAndSaved();
    void browserThatCannotStartIsSaid_data();
    void browserThatCannotStartIsSaid();
    void folderWithoutRecordsSaysSo();
    void longWorkShowsProgressAndCancels();
    void everyControlNamed();
    void columnAskedWhenInDoubt();
    void sheetsListedAndSavedAsLessons();
    void openDialogListsEveryFormat();
    void spareFilesExplained_data();
    void spareFilesExplained();
    void messagesWrapCopyAndFollowTheList();
    void answersOnTheTerminal();
    void tablesReadAsSpreadsheets();

private:
    // Declared before the window so that it is destroyed after it, should the test object go away
    // without cleanup(): members are destroyed in reverse order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WordToolWindow> m_window;
};

void TestWordTool::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_window = std::make_unique<WordToolWindow>();
    m_window->show();
    // Clicks and keys sent to a window not yet on the screen may be lost, so no test starts before
    // it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestWordTool::cleanup()
{
    // The window goes before the folder, so that nothing belonging to it still has a file there in
    // use when the folder is removed; on some systems an open file cannot be deleted.
    m_window.reset();
    m_dir.reset();
}

void TestWordTool::savedAsTheCommandWrites_data()
{
    // Each row describes the same settings twice: as the controls are set in the window, and in
    // "arguments" as the options that give the command the same result. An empty title, font,
    // seconds or seed leaves that control as the window made it.
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("english"); // the column chosen, as the box shows it
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("seed"); // empty: not shuffled
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("nothing changed: make's own columns, the header row read as a pair")
        << false << "自動"
        << "自動" << QString() << QString() << QString() << QString() << QStringList();
    // The options stay empty although a box is set: the English column chosen here is the one the
    // command finds by itself, and the window has to find the Japanese one in the same way.
    QTest::newRow("one box set, the other left to the list")
        << false << "B: 英語"
        << "自動" << QString() << QString() << QString() << QString() << QStringList();
    // "2,1" names the English column first and counts from 1, so it stands for B and then A, as
    // the two boxes are set.
    QTest::newRow("header row, English in the second column, title, font and seconds")
        << true << "B: 英語"
        << "A: 日本語"
        << "第3課の単語"
        << "16"
        << "12" << QString() << QStringList{"--header", "--columns", "2,1",       "--title", "第3課の単語",
                                            "--font",   "16",        "--seconds", "12"};
    // Two shuffles can be compared byte for byte only if both start from the same seed, so 4242 is
    // typed into the window and also given to the command.
    QTest::newRow("shuffled with the teacher's seed")
        << true << "B: 英語"
        << "A: 日本語" << QString() << QString() << QString() << "4242"
        << QStringList{"--header", "--columns", "2,1", "--shuffle=4242"};
}

// An Excel CSV as a Japanese Excel saves it: Shift-JIS, the Japanese column first, a note.
void TestWordTool::savedAsTheCommandWrites()
{
    QFETCH(bool, header);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    QFETCH(QString, title);
    QFETCH(QString, font);
    QFETCH(QString, seconds);
    QFETCH(QString, seed);
    QFETCH(QStringList, arguments);

    // Eight pairs under a heading row, with a third column of notes that is empty in some rows and
    // belongs to neither side of a pair.
    const QString list =
        WriteFile(*m_dir, QStringLiteral("lesson3.csv"),
                  UnicodeToSjis(QStringLiteral("日本語,英語,メモ\r\nりんご,apple,果物\r\n本,book,\r\n"
                                               "猫,cat,動物\r\n犬,dog,動物\r\n卵,egg,\r\n"
                                               "魚,fish,動物\r\n庭,garden,\r\n帽子,hat,\r\n")));
    MakeTab *tab = m_window->makeTab();
    DropFile(tab, list);
    auto *save = Find<QPushButton>(tab, "save");
    // The first load has to be over before any control is touched. The columns are waited for
    // separately, because Choose() fails on an entry the box does not list yet.
    QTRY_VERIFY(save->isEnabled());
    QTRY_VERIFY(Find<QComboBox>(tab, "englishColumn")->count() > 1); // the columns by their headings
    if (header)
        Find<QCheckBox>(tab, "headerRow")->click();
    Choose(Find<QComboBox>(tab, "englishColumn"), english);
    Choose(Find<QComboBox>(tab, "japaneseColumn"), japanese);
    if (!title.isEmpty())
        TypeInto(Find<QLineEdit>(tab, "title"), title);
    if (!font.isEmpty())
        TypeInto(Find<QSpinBox>(tab, "fontSize"), font);
    if (!seconds.isEmpty())
        TypeInto(Find<QSpinBox>(tab, "seconds"), seconds);
    if (!seed.isEmpty()) {
        Find<QCheckBox>(tab, "shuffle")->click();
        TypeInto(Find<QLineEdit>(tab, "shuffleSeed"), seed);
    }
    // Checked without waiting: the button must be off as soon as a setting changes, or she could
    // save a file that differs from the table before her. The test goes by the options, so the row
    // that sets one box but has none is left out.
    if (!arguments.isEmpty())
        QVERIFY(!save->isEnabled()); // until the table shows these settings

    // The two files get different names in the same folder while their bytes must be equal, so
    // nothing in a question file may depend on the name it is saved under.
    const QString saved = m_dir->filePath(QStringLiteral("from-window.dat"));
    SaveThroughDialog(save, saved);
    const QString made = m_dir->filePath(QStringLiteral("from-command.dat"));
    const Run run = Words(QStringList{QStringLiteral("make"), list, QStringLiteral("-o"), made} + arguments);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(ReadBytes(saved), ReadBytes(made));

    // The table is the file's pairs, in its order, as the quiz shows them.
    const QList<Pair> pairs = ReadQuestionFile(made).pairs;
    // The pairs come from the command's file, already shown equal to the window's. Comparing row
    // by row covers the order too, so for the shuffled row the table has to show the shuffled
    // order and not the list's.
    auto *table = Find<QTableWidget>(tab, "pairs");
    QCOMPARE(table->rowCount(), pairs.size());
    for (int row = 0; row < table->rowCount(); ++row) {
        QCOMPARE(table->item(row, 0)->text(), SjisToUnicode(pairs.at(row).english));
        QCOMPARE(table->item(row, 1)->text(), SjisToUnicode(pairs.at(row).japanese));
    }
    QVERIFY(Find<QPushButton>(tab, "openInQuiz")->isEnabled());
}

void TestWordTool::problemsBesideTheirPairs_data()
{
    // Rows are counted from 0 as the table counts them, and "beside" must name them in ascending
    // order, because the test gathers the marked rows from top to bottom and compares the two
    // lists as they are.
    QTest::addColumn<QByteArray>("list");    // UTF-8
    QTest::addColumn<QStringList>("beside"); // "ROW=words the problem holds", rows from 0
    QTest::addColumn<QString>("general");    // words of a problem about the whole list
    QTest::addColumn<bool>("writable");

    QTest::newRow("an empty meaning and a character Shift-JIS lacks")
        << QByteArray("apple,りんご\nbook,\ncat,猫\ndog,犬😀\negg,卵\n")
        << QStringList{"1=Japanese side is empty", "3=U+1F600"} << QString() << false;
    // The quoted field spreads over two lines of the file but makes a single pair. With apple at 0
    // and book at 1 it is row 2, and dog after it is row 3.
    QTest::newRow("a line break inside a quoted field")
        << QByteArray("apple,りんご\nbook,本\n\"cat\nkitten\",猫\ndog,犬\n")
        << QStringList{"2=line break inside a field"} << QString() << false;
    // りんご stands in rows 0 and 3, three pairs apart and so within four. The mark belongs to the
    // later one alone; row 0 has to stay clear.
    QTest::newRow("a meaning again within four pairs: check's warning, still saved")
        << QByteArray("apple,りんご\nbook,本\ncat,猫\nringo,りんご\negg,卵\n")
        << QStringList{"3=comes again within four pairs"} << QString() << true;
    // No single pair is at fault here, so no row may carry a mark and the message has to be in the
    // list of general problems.
    QTest::newRow("too few pairs for a question")
        << QByteArray("apple,りんご\nbook,本\n") << QStringList() << "at least four" << false;
}

void TestWordTool::problemsBesideTheirPairs()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, beside);
    QFETCH(QString, general);
    QFETCH(bool, writable);

    MakeTab *tab = m_window->makeTab();
    DropFile(tab, WriteFile(*m_dir, QStringLiteral("list.csv"), list));
    auto *table = Find<QTableWidget>(tab, "pairs");
    auto *status = Find<QLabel>(tab, "status");
    // The status line shows 組 once the list has been read. Without this wait, the rows that expect
    // the save button off would pass on a window that had not finished loading.
    QTRY_VERIFY(status->text().contains(QStringLiteral("組")));
    QCOMPARE(Find<QPushButton>(tab, "save")->isEnabled(), writable);
    // Collects every row with text in the third column, not just the expected ones. The comparison
    // after the loop therefore also fails for a pair that is marked without cause.
    QStringList found;
    for (int row = 0; row < table->rowCount(); ++row)
        if (!table->item(row, 2)->text().isEmpty())
            found.append(QString::number(row));
    QStringList expectedRows;
    for (const QString &expected : beside) {
        // Splits at the first "=" only: "3=U+1F600" gives row "3" and words "U+1F600", and the
        // words could hold another "=" and still come through whole.
        const auto [row, words] = std::pair{expected.section(u'=', 0, 0), expected.section(u'=', 1)};
        expectedRows.append(row);
        QVERIFY2(table->item(row.toInt(), 2)->text().contains(words),
                 qPrintable(table->item(row.toInt(), 2)->text()));
    }
    QCOMPARE(found, expectedRows);
    auto *others = Find<QListWidget>(tab, "generalProblems");
    if (!general.isEmpty())
        QVERIFY(!others->findItems(general, Qt::MatchContains).isEmpty());
}

void TestWordTool::unreadableListSaysSo_data()
{
    QTest::addColumn<QString>("name"); // in the test's folder; empty: the folder itself
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said"); // words of the message

    QTest::newRow("a folder dropped as a list") << QString() << QByteArray() << "cannot be opened";
    // 0x81 opens a two-byte character in Shift-JIS, but 0x20 cannot be its second byte; in UTF-8
    // 0x81 cannot begin a character at all. So both readings fail, and the message must name the
    // encoding.
    QTest::newRow("bytes that are neither UTF-8 nor Shift-JIS")
        << "broken.csv" << QByteArray("apple,\x81\x20\xff\n") << "Shift-JIS";
    // Sheets of billions of cells in a few hundred bytes: refused at once, never built.
    QTest::newRow("an .ods row of 16,777,000 empty cells and one with text, 2,000 times")
        << "repeats.ods"
        << ZipOf({{QStringLiteral("mimetype"),
                   QStringLiteral("application/vnd.oasis.opendocument.spreadsheet")},
                  {QStringLiteral("content.xml"),
                   QStringLiteral("<office:document-content "
                                  "xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
                                  "xmlns:table='urn:oasis:names:tc:opendocument:xmlns:table:1.0' "
                                  "xmlns:text='urn:oasis:names:tc:opendocument:xmlns:text:1.0'>"
                                  "<office:body><office:spreadsheet><table:table table:name='words'>"
                                  "<table:table-row table:number-rows-repeated='2000'>"
                                  "<table:table-cell table:number-columns-repeated='16777000'/>"
                                  "<table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>"
                                  "</table:table></office:spreadsheet></office:body>"
                                  "</office:document-content>")}})
        << "lies beyond XFD1048576";
    // Column ZZZZZZ is number 321,272,406 and the last one allowed, XFD, is number 16,384. Row 9
    // is within bounds, so the column alone causes the refusal. In the .ods sheet above, the text
    // stands in column 16,777,001, and 2,000 such rows would come to over 33 billion cells.
    QTest::newRow("an .xlsx of one cell at ZZZZZZ9")
        << "far.xlsx"
        << ZipOf(
               {{QStringLiteral("xl/workbook.xml"),
                 QStringLiteral("<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' "
                                "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/"
                                "relationships'><sheets><sheet name='s' sheetId='1' r:id='rId1'/></sheets>"
                                "</workbook>")},
                {QStringLiteral("xl/_rels/workbook.xml.rels"),
                 QStringLiteral("<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/"
                                "relationships'><Relationship Id='rId1' Type='http://schemas."
                                "openxmlformats.org/officeDocument/2006/relationships/worksheet' "
                                "Target='worksheets/sheet1.xml'/></Relationships>")},
                {QStringLiteral("xl/worksheets/sheet1.xml"),
                 QStringLiteral("<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/"
                                "main'><sheetData><row r='9'><c r='ZZZZZZ9' t='inlineStr'><is><t>x</t>"
                                "</is></c></row></sheetData></worksheet>")}})
        << "cell ZZZZZZ9 lies beyond";
}

// The message at once, nothing to save, and the list before it no longer offered.
void TestWordTool::unreadableListSaysSo()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    // Of the rows, only those made by ZipOf() can have a name and no bytes, which happens when
    // Python could not run. The folder row has neither and goes on.
    if (!name.isEmpty() && bytes.isEmpty())
        QSKIP("the workbook is made by /usr/bin/python3, which is not on this system");

    MakeTab *tab = m_window->makeTab();
    // A good list is loaded first so that there is something to lose. On a window fresh from
    // init(), a disabled button and an empty table would prove nothing.
    const QString good =
        WriteFile(*m_dir, QStringLiteral("good.csv"), "apple,りんご\nbook,本\ncat,猫\ndog,犬\n");
    DropFile(tab, good);
    QTRY_VERIFY(Find<QPushButton>(tab, "save")->isEnabled());
    DropFile(tab, name.isEmpty() ? m_dir->path() : WriteFile(*m_dir, name, bytes));
    auto *status = Find<QLabel>(tab, "status");
    // The status is waited for before the rest is looked at, because the bad list is read after
    // the drop and the good one's state could still be showing.
    QTRY_COMPARE(status->text(), QStringLiteral("このリストは読めません。"));
    auto *messages = Find<QListWidget>(tab, "generalProblems");
    QVERIFY2(!messages->findItems(said, Qt::MatchContains).isEmpty(), qPrintable(messages->item(0)->text()));
    QVERIFY(!Find<QPushButton>(tab, "save")->isEnabled());
    QCOMPARE(Find<QTableWidget>(tab, "pairs")->rowCount(), 0);
}

// The quiz is started with the saved file as one argument, blanks, ";" and "$" included: here a
// stand-in for it on PATH notes what it was given.
void TestWordTool::savedFileOpensInTheQuiz()
{
    if (QSysInfo::kernelType() == QLatin1String("winnt"))
        QSKIP("the quiz stood in for is a shell script, which Windows does not start");
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("bin"))));
    const QString noted = m_dir->filePath(QStringLiteral("started with"));
    const QString quiz =
        WriteFile(*m_dir, QStringLiteral("bin/pelmartest"),
                  QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(noted).toUtf8());
    // The file is written as plain data; without the execute permission it could not be started
    // from PATH.
    QVERIFY(QFile::setPermissions(quiz, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(m_dir->filePath(QStringLiteral("bin"))) + ':' + path);
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });

    MakeTab *tab = m_window->makeTab();
    DropFile(tab,
             WriteFile(*m_dir, QStringLiteral("my list.csv"), "apple,りんご\nbook,本\ncat,猫\ndog,犬\n"));
    auto *play = Find<QPushButton>(tab, "openInQuiz");
    QVERIFY(!play->isEnabled()); // nothing saved yet
    // Passed through a shell unquoted, this name would break at the blanks, end a command at ";"
    // and have $HOME replaced. The note matches only if the path arrives as one untouched
    // argument.
    const QString saved = m_dir->filePath(QStringLiteral("lesson 3; echo $HOME.dat"));
    SaveThroughDialog(Find<QPushButton>(tab, "save"), saved);
    QTest::mouseClick(play, Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(noted));
    // The shell creates the note when it opens the redirection, before printf has written to it.
    // The file can thus exist and still be empty, so the content is waited for as well.
    QTRY_COMPARE(ReadBytes(noted), QFile::encodeName(saved) + '\n');
}

// Hana played Animals twice; 佐藤 健 typed his name with a space once and without it once,
// which the class keeps apart and the window lists for the teacher.
void TestWordTool::classFolderShownAndSaved()
{
    const QString folder = m_dir->filePath(QStringLiteral("records"));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray missed = "× dog / 犬\r\n× cat / 猫\r\n△ egg / 卵\r\n>> hat / 帽子\r\n○ fish / 魚"_sjis;
    // Two plays by Hana, 60% and then 90%, followed by a review of 75% whose summary line has no
    // name. The review still has to be counted as hers, since the table below has no third
    // learner.
    WriteFile(*m_dir, QStringLiteral("records/hana.rec"),
              Record({missed, Stamp("Hana", "60", "2026/12/01", "Animals"), "× dog / 犬"_sjis,
                      Stamp("Hana", "90", "2026/12/08", "Animals"), "○ dog / 犬"_sjis,
                      Stamp("", "75", "2026-12-09", ("復習 2026-12-09 Animals"_sjis).constData())}));
    WriteFile(*m_dir, QStringLiteral("records/ken-1.rec"),
              Record({missed, Stamp("佐藤 健", "70", "2026/12/02", "Animals")}));
    // The name without the blank is in a file of its own and under another test, so the learner's
    // row is filled in both columns only if the two spellings are joined.
    WriteFile(*m_dir, QStringLiteral("records/ken-2.rec"),
              Record({Stamp("佐藤健", "80", "2026/12/03", "Fruit")}));

    ClassTab *tab = m_window->classTab();
    ShowTab(m_window.get(), Qt::Key_2, tab);
    const auto answer = AnswerFileDialog(folder);
    QTest::mouseClick(Find<QPushButton>(tab, "chooseFolder"), Qt::LeftButton);
    VerifyAnswered(answer);
    auto *table = Find<QTableWidget>(tab, "results");
    // The save button comes on once the folder has been read, so it serves as the sign that the
    // table may be looked at.
    QTRY_VERIFY(Find<QPushButton>(tab, "saveCsv")->isEnabled());
    // "佐藤 健" and "佐藤健" are one learner, the two forms listed for the teacher to check.
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 2);
    QStringList learners, tests;
    for (int row = 0; row < 2; ++row)
        learners.append(table->verticalHeaderItem(row)->text());
    for (int column = 0; column < 2; ++column)
        tests.append(table->horizontalHeaderItem(column)->text());
    // Two rows for three files: the joint row is headed by the spelling with the blank, and the
    // other form shows up only among the checks.
    QCOMPARE(learners, (QStringList{"Hana", "佐藤 健"}));
    QCOMPARE(tests, (QStringList{"Animals", "Fruit"}));
    // "2 回" counts the 60% and 90% plays. The review's 75% is the latest result by date, yet it
    // stays out of the first two figures and is given separately at the end.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("90% / 90% / 2 回、復習 1 回 (最新 75%)"));
    // Hana took no Fruit test, and such a cell has no item at all rather than an empty one. Code
    // reading the table has to allow for a null pointer here.
    QCOMPARE(table->item(0, 1), nullptr);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("70% / 70% / 1 回"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("80% / 80% / 1 回"));
    auto *checks = Find<QListWidget>(tab, "checks");
    QVERIFY(checks->count() >= 1);
    // Both spellings must stand in the same entry; two entries with one each would not tell the
    // teacher that they may be the same child.
    QVERIFY(checks->item(0)->text().contains(QStringLiteral("佐藤 健")));
    QVERIFY(checks->item(0)->text().contains(QStringLiteral("佐藤健")));

    const QString csv = m_dir->filePath(QStringLiteral("window.csv"));
    const QString retry = m_dir->filePath(QStringLiteral("window.dat"));
    const QString page = m_dir->filePath(QStringLiteral("window.html"));
    SaveThroughDialog(Find<QPushButton>(tab, "saveCsv"), csv);
    SaveThroughDialog(Find<QPushButton>(tab, "saveRetry"), retry);
    SaveThroughDialog(Find<QPushButton>(tab, "savePage"), page);
    const auto made = [&](const char *name) { return m_dir->filePath(QLatin1String(name)); };
    // One run writes the page and the table together. The file after -o takes its form from its
    // ending: .html gives the page here, and .dat gives the retry questions in the next run.
    Run run = Words({"class", folder, "-o", made("command.html"), "--csv", made("command.csv")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    run = Words({"class", folder, "-o", made("command.dat")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(ReadBytes(csv), ReadBytes(made("command.csv")));
    QCOMPARE(ReadBytes(retry), ReadBytes(made("command.dat")));
    QCOMPARE(ReadBytes(page), ReadBytes(made("command.html")));

    // Where no xdg-open is found, Qt's opener: here the stand-in.
    QTemporaryDir noOpener;
    const QByteArray path = qgetenv("PATH");
    // PATH is now a single empty folder, so no opener can be found there. The command runs needed
    // for the comparison were made above, before this change.
    qputenv("PATH", QFile::encodeName(noOpener.path()));
    BrowserStandIn browser;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "open");
    const auto restore = qScopeGuard([&path] {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qputenv("PATH", path);
    });
    QTest::mouseClick(Find<QPushButton>(tab, "showInBrowser"), Qt::LeftButton);
    // Checked without waiting, since Qt calls the handler directly while the click is being
    // handled. Exactly one entry also rules out the page being opened twice.
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(ReadBytes(browser.opened.first().toLocalFile()), ReadBytes(made("command.html")));
}

void TestWordTool::browserThatCannotStartIsSaid_data()
{
    // The scripts stand for the ways an opener can end. The first notes its argument beside
    // itself, "$0.log" being the script's own path with .log added, and prints no line break, so
    // the note is the bare argument.
    QTest::addColumn<QByteArray>("opener"); // xdg-open's script; empty: none in PATH
    QTest::addColumn<QString>("said");      // the message's first line; empty: none

    QTest::newRow("xdg-open opens the page")
        << QByteArray("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.log\"\n") << QString();
    QTest::newRow("xdg-open finds no browser")
        << QByteArray("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n")
        << QStringLiteral("ページを開くブラウザが見つかりませんでした。");
    // Differs from the row above in its exit status, 4 instead of 3, and in printing nothing; the
    // window has to give a different first line for each.
    QTest::newRow("the browser found fails")
        << QByteArray("#!/bin/sh\nexit 4\n") << QStringLiteral("ブラウザを開けませんでした。");
    QTest::newRow("no xdg-open, and Qt opens nothing offscreen")
        << QByteArray() << QStringLiteral("ページを開くブラウザが見つかりませんでした。");
}

// Qt answers "opened" once xdg-open runs, even where it then finds no browser: the window
// waits for xdg-open's answer and says what it means.
void TestWordTool::browserThatCannotStartIsSaid()
{
    QFETCH(QByteArray, opener);
    QFETCH(QString, said);
    if (QSysInfo::kernelType() == QLatin1String("winnt"))
        QSKIP("the opener stood in for is a shell script in xdg-open's place, which Windows does not start");

    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("records"))));
    WriteFile(*m_dir, QStringLiteral("records/ken.rec"),
              Record({Stamp("Ken", "70", "2026/12/02", "Animals")}));
    QTemporaryDir bin;
    const QString script = bin.filePath(QStringLiteral("xdg-open"));
    // Without a script the folder stays empty, and as it becomes the whole of PATH, a real
    // xdg-open on the system cannot be found in its place.
    if (!opener.isEmpty()) {
        WriteFile(bin, QStringLiteral("xdg-open"), opener);
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    // The script runs by its own path; without one, nothing in PATH opens anything.
    qputenv("PATH", QFile::encodeName(bin.path()));
    const auto restore = qScopeGuard([&path] { qputenv("PATH", path); });

    ClassTab *tab = m_window->classTab();
    ShowTab(m_window.get(), Qt::Key_2, tab);
    tab->openFolder(m_dir->filePath(QStringLiteral("records")));
    auto *button = Find<QPushButton>(tab, "showInBrowser");
    QTRY_VERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    // With no message expected, the proof is in the script's note: it holds the path the opener
    // was given, and the page at that path must equal the one the command writes.
    if (said.isEmpty()) {
        QTRY_VERIFY(QFile::exists(script + QStringLiteral(".log")));
        const QString made = m_dir->filePath(QStringLiteral("command.html"));
        const Run run = Words({QStringLiteral("class"), m_dir->filePath(QStringLiteral("records")),
                               QStringLiteral("-o"), made});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(ReadBytes(QString::fromLocal8Bit(ReadBytes(script + QStringLiteral(".log")))),
                 ReadBytes(made));
        // A message that should not come cannot be waited for, so it is given 200 ms to appear
        // before its absence is checked.
        QTest::qWait(200);
        QCOMPARE(tab->findChild<QMessageBox *>(QStringLiteral("browserFailed")), nullptr);
        return;
    }
    QMessageBox *box = nullptr;
    // The message box is looked up again on each try, as it appears only after the opener has
    // finished. The assignment inside the condition keeps the pointer for the checks that follow.
    QTRY_VERIFY((box = tab->findChild<QMessageBox *>(QStringLiteral("browserFailed"))));
    QCOMPARE(box->text().section(u'\n', 0, 0), said);
    QVERIFY(box->text().contains(QStringLiteral("ページを保存")));
    // Return presses the default button. The last wait then asks for the box to be gone from the
    // tab's children, so it has to be deleted and not merely hidden; the pointer must not be used
    // after that.
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(tab->findChild<QMessageBox *>(QStringLiteral("browserFailed")), nullptr);
}

void TestWordTool::folderWithoutRecordsSaysSo()
{
    ClassTab *tab = m_window->classTab();
    ShowTab(m_window.get(), Qt::Key_2, tab);
    // The folder is not quite empty: it holds a file that is no record, which must neither count
    // as one nor keep the message away.
    WriteFile(*m_dir, QStringLiteral("notes.txt~"), "not a record");
    tab->openFolder(m_dir->path());
    QTRY_VERIFY(Find<QLabel>(tab, "summary")->text().contains(QStringLiteral("no record files")));
    QVERIFY(!Find<QPushButton>(tab, "saveCsv")->isEnabled());
    QCOMPARE(Find<QTableWidget>(tab, "results")->rowCount(), 0);
}

// A folder of a thousand records and a list of three thousand words, with the window's
// thread watched; then a load cancelled, whose result never reaches the table.
void TestWordTool::longWorkShowsProgressAndCancels()
{
    const QString big = m_dir->filePath(QStringLiteral("big"));
    QVERIFY(QDir().mkpath(big));
    // The file name is padded and the learner's name is not: for k = 7 the file is learner0007.rec
    // and the learner is learner7. Every file has its own learner, so the finished table has
    // exactly 1,000 rows.
    for (int k = 0; k < 1000; ++k)
        WriteFile(
            *m_dir, QStringLiteral("big/learner%1.rec").arg(k, 4, 10, QLatin1Char('0')),
            Record({"× dog / 犬\r\n○ cat / 猫"_sjis,
                    Stamp(qPrintable(QStringLiteral("learner%1").arg(k)), "70", "2026/12/01", "Animals")}));
    QByteArray words;
    // Both places marked %1 are filled by the one number, 7 giving "word7,意味7". No word or meaning
    // repeats, so warnings about repeated meanings do not add to the work.
    for (int k = 0; k < 3000; ++k)
        words += QStringLiteral("word%1,意味%1\r\n").arg(k).toUtf8();
    const QString list = WriteFile(*m_dir, QStringLiteral("3000.csv"), words);

    ClassTab *classTab = m_window->classTab();
    ShowTab(m_window.get(), Qt::Key_2, classTab);
    auto *results = Find<QTableWidget>(classTab, "results");
    auto *progress = Find<QProgressBar>(classTab, "progress");
    {
        // A baseline: what the timer shows while nothing is loading. The later figures are to be
        // read against it; like them it is printed and not checked, as it depends on the machine.
        Heartbeat idle;
        QTest::qWait(300);
        qInfo("idle: the window's thread idle at most %lld ms", idle.longest());
    }
    {
        // The heartbeat starts before the folder is opened, so work done inside openFolder()
        // itself is counted too. The braces end it with this step, leaving the next one a count of
        // its own.
        Heartbeat heartbeat;
        QElapsedTimer shown;
        shown.start();
        classTab->openFolder(big);
        // No events have been handled since openFolder() returned, so the bar must be shown by the
        // call itself and not by a signal from the load arriving later.
        QVERIFY(progress->isVisible());
        // The wait keeps handling events, which is what lets the heartbeat tick and the result
        // reach the table. A minute is allowed because the standard five seconds could be too
        // short on a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(results->rowCount(), 1000, 60000);
        qInfo("1,000 records: table shown after %lld ms; the window's thread idle at most %lld ms",
              shown.elapsed(), heartbeat.longest());
    }
    {
        MakeTab *makeTab = m_window->makeTab();
        ShowTab(m_window.get(), Qt::Key_1, makeTab);
        auto *pairs = Find<QTableWidget>(makeTab, "pairs");
        Heartbeat heartbeat;
        QElapsedTimer shown;
        shown.start();
        DropFile(makeTab, list);
        QTRY_COMPARE_WITH_TIMEOUT(pairs->rowCount(), 3000, 60000);
        qInfo("3,000 words: table shown after %lld ms; the window's thread idle at most %lld ms",
              shown.elapsed(), heartbeat.longest());
    }

    // Opened directly: the folder dialog's own wait would let the load finish before the click.
    const QString small = m_dir->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(small));
    ShowTab(m_window.get(), Qt::Key_2, classTab);
    WriteFile(*m_dir, QStringLiteral("small/one.rec"), Record({Stamp("Mio", "50", "2026/12/01", "Fruit")}));
    classTab->openFolder(big);
    QVERIFY(progress->isVisible());
    QTest::mouseClick(Find<QPushButton>(classTab, "cancel"), Qt::LeftButton);
    // Looked at straight after the click: the window has to give the load up at once and may not
    // wait for the reading to wind down.
    QVERIFY(!progress->isVisible());
    QCOMPARE(Find<QLabel>(classTab, "summary")->text(), QStringLiteral("読み込みをやめました。"));
    QVERIFY(!Find<QPushButton>(classTab, "saveCsv")->isEnabled());
    // Another folder is opened at once, when the cancelled load may still be ending. One row
    // against a thousand makes it plain whose result the table shows.
    classTab->openFolder(small);
    QTRY_COMPARE(results->rowCount(), 1);
    QTest::qWait(200); // time for a late result of the cancelled load, which must not come
    QCOMPARE(results->rowCount(), 1);
    QCOMPARE(results->verticalHeaderItem(0)->text(), QStringLiteral("Mio"));
}

// What a screen reader says for each control the Tab key reaches.
void TestWordTool::everyControlNamed()
{
    for (QWidget *tab :
         {static_cast<QWidget *>(m_window->makeTab()), static_cast<QWidget *>(m_window->classTab())}) {
        // Goes through the widgets at every depth, hidden ones included, so a control added to
        // either tab is checked without being listed here.
        for (QWidget *widget : tab->findChildren<QWidget *>()) {
            // Passes over widgets the Tab key does not stop at, and the inner parts of compound
            // controls, where one widget hands its focus to another. A spin box's line edit is
            // such a part: its focus belongs to the spin box, which has to carry the name.
            if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() ||
                widget->parentWidget()->focusProxy() == widget)
                continue;
            if (qobject_cast<QAbstractScrollArea *>(widget->parentWidget()))
                continue; // a view's own viewport
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            // A failure names the object and its class, since the loop itself does not tell which
            // control lacks a name.
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName() + QLatin1Char(' ') + widget->metaObject()->className()));
        }
    }
}

// Two columns may hold the meaning: the window asks at the Japanese box, marking both, and
// names its own setting rather than an option; the one chosen saves as the command writes.
void TestWordTool::columnAskedWhenInDoubt()
{
    const QString list =
        WriteFile(*m_dir, QStringLiteral("doubt.csv"),
                  "英語,意味,訳\napple,果物,りんご\nbook,読み物,本\nstudy,学ぶこと,勉強する\n"
                  "run,動き,走る\n");
    MakeTab *tab = m_window->makeTab();
    DropFile(tab, list);
    auto *japanese = Find<QComboBox>(tab, "japaneseColumn");
    auto *status = Find<QLabel>(tab, "status");
    QTRY_VERIFY(status->text().contains(QStringLiteral("「日本語の列」で選んで")));
    // The focus has to move to the box by itself, so that a teacher using the keyboard or a screen
    // reader lands where the answer is needed.
    QTRY_VERIFY(japanese->hasFocus());
    // Index 0 is the entry that is no column and -1 means not found, so a result above 0 shows
    // that the column is listed and marked.
    QVERIFY(japanese->findText(QStringLiteral("B: 意味 (候補)")) > 0);
    QVERIFY(japanese->findText(QStringLiteral("C: 訳 (候補)")) > 0);
    QCOMPARE(Find<QComboBox>(tab, "englishColumn")->itemText(1), QStringLiteral("A: 英語"));
    const QString said = Find<QListWidget>(tab, "generalProblems")->item(0)->text();
    // The message has to name both columns by letter and heading. It may hold no "--", because an
    // option of the command would be of no use to someone in the window.
    QVERIFY2(said.contains(QStringLiteral("B (意味), C (訳)")) && said.contains(QStringLiteral("列の選択")) &&
                 !said.contains(QStringLiteral("--")),
             qPrintable(said));
    QVERIFY(!Find<QPushButton>(tab, "save")->isEnabled());

    Choose(japanese, QStringLiteral("C: 訳 (候補)"));
    const QString saved = m_dir->filePath(QStringLiteral("window.dat"));
    SaveThroughDialog(Find<QPushButton>(tab, "save"), saved);
    const QString made = m_dir->filePath(QStringLiteral("command.dat"));
    // The command gets one column by its letter and the other by its heading. 訳 stands for the
    // same column as "C: 訳 (候補)" chosen in the window, so the files must be equal.
    QCOMPARE(Words({QStringLiteral("make"), list, QStringLiteral("--columns"), QStringLiteral("A,訳"),
                    QStringLiteral("-o"), made})
                 .status,
             0);
    QCOMPARE(ReadBytes(saved), ReadBytes(made));
}

// A workbook of two lessons made by openpyxl: its sheets listed by name, one chosen titles and
// names the file, every sheet saved as a lesson of its own; the next list starts afresh.
void TestWordTool::sheetsListedAndSavedAsLessons()
{
    if (QSysInfo::kernelType() == QLatin1String("winnt"))
        QSKIP("the workbook is made by /usr/bin/python3 and openpyxl, which Windows does not start");
    QProcess python;
    // The script saves under a bare file name, so its working folder decides where the workbook
    // goes: into the test's own folder, where the path below expects it.
    python.setWorkingDirectory(m_dir->path());
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import openpyxl\nbook = openpyxl.Workbook()\nsheet = book.active\n"
                        "sheet.title = 'Lesson 1'\n"
                        "for row in [('英語', '日本語'), ('apple', 'りんご'), ('book', '本'), "
                        "('cat', '猫'), ('dog', '犬')]:\n    sheet.append(row)\n"
                        "sheet = book.create_sheet('Lesson 2')\n"
                        "for row in [('英語', '品詞', '日本語'), ('egg', '名詞', '卵'), ('fly', '動詞', "
                        "'飛ぶ'), ('go', '動詞', '行く'), ('hat', '名詞', '帽子')]:\n"
                        "    sheet.append(row)\nbook.save('lessons.xlsx')\n")});
    // A script that ran but failed, for want of openpyxl for instance, ends with a status other
    // than 0 and fails the test here, rather than later as a list that cannot be read.
    QVERIFY(python.waitForFinished(60000) && python.exitCode() == 0);
    const QString book = m_dir->filePath(QStringLiteral("lessons.xlsx"));

    MakeTab *tab = m_window->makeTab();
    DropFile(tab, book);
    auto *sheet = Find<QComboBox>(tab, "sheet");
    // Three entries for two sheets: the first is not a sheet, so Lesson 1 has index 1 and Lesson 2
    // has index 2.
    QTRY_COMPARE(sheet->count(), 3);
    QCOMPARE(sheet->itemText(2), QStringLiteral("Lesson 2"));
    Choose(sheet, QStringLiteral("Lesson 2"));
    // Until the chosen sheet has been read, the table can still show Lesson 1, whose first meaning
    // is りんご. 卵 also shows that the meaning is taken from the third column, past the one with the
    // parts of speech.
    QTRY_COMPARE(Find<QTableWidget>(tab, "pairs")->item(0, 1)->text(), QStringLiteral("卵"));
    auto *save = Find<QPushButton>(tab, "save");
    QTRY_VERIFY(save->isEnabled());
    // The steps of SaveThroughDialog() are written out because the answer is needed afterwards:
    // its name is the one the dialog proposed, "Lesson 2.dat", although the file is then saved as
    // one.dat.
    const auto answer = AnswerFileDialog(m_dir->filePath(QStringLiteral("one.dat")));
    QTest::mouseClick(save, Qt::LeftButton);
    VerifyAnswered(answer);
    QCOMPARE(answer->name, QStringLiteral("Lesson 2.dat"));
    const QString made = m_dir->filePath(QStringLiteral("command.dat"));
    // The command is given the sheet by number, counted from 1, where the window chose it by name.
    // Its printed title shows that it took the same sheet.
    const Run run = Words({QStringLiteral("make"), book, QStringLiteral("--sheet"), QStringLiteral("2"),
                           QStringLiteral("-o"), made});
    QVERIFY2(run.out.contains(QStringLiteral("title \"Lesson 2\"")), qPrintable(run.out));
    QCOMPARE(ReadBytes(m_dir->filePath(QStringLiteral("one.dat"))), ReadBytes(made));

    const QString lessons = m_dir->filePath(QStringLiteral("lessons"));
    QVERIFY(QDir().mkpath(lessons));
    SaveThroughDialog(Find<QPushButton>(tab, "saveSheets"), lessons);
    QTRY_VERIFY(Find<QLabel>(tab, "status")->text().contains(QStringLiteral("2 枚のシートを保存")));
    for (const QString &lesson : {QStringLiteral("Lesson 1"), QStringLiteral("Lesson 2")}) {
        // One file for each sheet, named after it and also carrying the name as its title, with
        // the four pairs left when the heading row is not counted.
        const QuestionFile saved = ReadQuestionFile(lessons + u'/' + lesson + QStringLiteral(".dat"));
        QCOMPARE(SjisToUnicode(saved.header().title), lesson);
        QCOMPARE(saved.pairs.size(), 4);
    }

    DropFile(tab, WriteFile(*m_dir, QStringLiteral("next.csv"), "apple,りんご\nbook,本\ncat,猫\ndog,犬\n"));
    // Checked right after the drop, with no wait: the old workbook's sheets have to go as soon as
    // another list is taken, or one of them could be chosen for a file that has no sheets.
    QCOMPARE(sheet->count(), 1);
    QVERIFY(!sheet->isEnabled());
    QVERIFY(!Find<QPushButton>(tab, "saveSheets")->isEnabled());
    QTRY_VERIFY(save->isEnabled());
    QCOMPARE(Find<QComboBox>(tab, "englishColumn")->currentText(), QStringLiteral("自動"));
}

// The dialog offers every kind make reads, and .xls, whose advice then comes at once.
void TestWordTool::openDialogListsEveryFormat()
{
    MakeTab *tab = m_window->makeTab();
    QStringList filters;
    // Runs while the dialog is open and fills the list declared above, which therefore has to
    // outlive it. Escape closes the dialog without a choice, so no list is loaded by this part.
    const auto answer = AnswerNextDialog([&](QWidget *dialog) {
        filters = qobject_cast<QFileDialog *>(dialog)->nameFilters();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Find<QPushButton>(tab, "openList")->setFocus();
    QTest::keyClick(Find<QPushButton>(tab, "openList"), Qt::Key_Space);
    VerifyAnswered(answer);
    QVERIFY2(!filters.isEmpty(), "no filter");
    // Only the first filter is looked at, as it is the one in force when the dialog opens; a
    // format found only further down would be hidden from her at first.
    for (const char *pattern : {"*.csv", "*.tsv", "*.txt", "*.xlsx", "*.ods", "*.kvtml", "*.dat", "*.xls"})
        QVERIFY2(filters.first().contains(QLatin1String(pattern)), qPrintable(filters.first()));

    // An Excel 97-2003 workbook's container, as far as the reader looks.
    const QByteArray xls = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0') +
                           QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    // The signature's 8 bytes and 504 zeros fill the first 512, and the 16 that follow spell
    // "Workbook" in UTF-16, low byte first. The sizes are given outright because a plain C string
    // would end at the first zero byte.
    DropFile(tab, WriteFile(*m_dir, QStringLiteral("old.xls"), xls));
    auto *messages = Find<QListWidget>(tab, "generalProblems");
    QTRY_VERIFY(messages->count() > 0 && messages->item(0)->text().contains(QStringLiteral("CSV UTF-8")));
}

void TestWordTool::spareFilesExplained_data()
{
    QTest::addColumn<QString>("spare");   // beside lesson1.csv
    QTest::addColumn<QString>("program"); // named in the message
    QTest::newRow("Excel's owner file") << "~$lesson1.csv"
                                        << "Excel";
    QTest::newRow("LibreOffice's lock file") << ".~lock.lesson1.csv#"
                                             << "LibreOffice";
}

// The spare file dropped is named with the workbook to open; the list with one beside it is
// read, with a line saying unsaved edits are missing.
void TestWordTool::spareFilesExplained()
{
    QFETCH(QString, spare);
    QFETCH(QString, program);
    const QString list =
        WriteFile(*m_dir, QStringLiteral("lesson1.csv"), "apple,りんご\nbook,本\ncat,猫\ndog,犬\n");
    // Written before either drop, so it already lies beside the list when the list itself is
    // opened further down.
    const QString owner = WriteFile(*m_dir, spare, "\x05Hanako Sato");
    MakeTab *tab = m_window->makeTab();
    auto *messages = Find<QListWidget>(tab, "generalProblems");
    DropFile(tab, owner);
    QTRY_COMPARE(Find<QLabel>(tab, "status")->text(), QStringLiteral("このリストは読めません。"));
    const QString said = messages->item(0)->text();
    // The message must hold the list's full path, which the window has to work out from the spare
    // file's name: "~$lesson1.csv" and ".~lock.lesson1.csv#" both lead to lesson1.csv in the same
    // folder.
    QVERIFY2(said.contains(program) && said.contains(list), qPrintable(said));

    DropFile(tab, list);
    QTRY_VERIFY(Find<QPushButton>(tab, "save")->isEnabled());
    QVERIFY(!messages->findItems(program + QStringLiteral(" has it open now"), Qt::MatchContains).isEmpty());
}

// Long advice wraps and is copied with Ctrl+C; a line break is shown as the blank it is written
// as; the quiz's button is for the list saved, never for one opened after it.
void TestWordTool::messagesWrapCopyAndFollowTheList()
{
    MakeTab *tab = m_window->makeTab();
    DropFile(tab, WriteFile(*m_dir, QStringLiteral("breaks.csv"),
                            "apple,りんご\n\"two\nlines\",二行\ncat,猫\ndog,犬\n"));
    auto *pairs = Find<QTableWidget>(tab, "pairs");
    QTRY_COMPARE(pairs->rowCount(), 4);
    QCOMPARE(pairs->item(1, 0)->text(), QStringLiteral("two lines"));
    // A line break inside a field keeps a list from being saved until this box is ticked.
    // SaveThroughDialog() then waits for the button to come on.
    Find<QCheckBox>(tab, "replace")->click();
    auto *save = Find<QPushButton>(tab, "save");
    const QString saved = m_dir->filePath(QStringLiteral("breaks.dat"));
    SaveThroughDialog(save, saved);
    // What she saw in the table is what the file holds: "two lines" with a blank in both.
    QCOMPARE(SjisToUnicode(ReadQuestionFile(saved).pairs.at(1).english), pairs->item(1, 0)->text());

    auto *messages = Find<QListWidget>(tab, "generalProblems");
    QVERIFY(messages->wordWrap());
    QVERIFY(messages->count() > 0);
    messages->setFocus();
    // Emptied first, so that text left by something else cannot pass for the copied message. No
    // entry is clicked before Ctrl+C: giving the list the focus has to be enough.
    QApplication::clipboard()->clear();
    QTest::keyClick(messages, Qt::Key_C, Qt::ControlModifier);
    QVERIFY2(QApplication::clipboard()->text().contains(QStringLiteral("breaks.csv")),
             qPrintable(QApplication::clipboard()->text()));

    auto *play = Find<QPushButton>(tab, "openInQuiz");
    QVERIFY(play->isEnabled());
    DropFile(tab, WriteFile(*m_dir, QStringLiteral("other.csv"), "egg,卵\nfly,飛ぶ\ngo,行く\nhat,帽子\n"));
    // Not waited for: the button has to go off with the drop itself, before the new list is read,
    // since until then it would start the quiz with the earlier list's file.
    QVERIFY(!play->isEnabled());
}

// --help and --version are answered with no window and no display; an unknown option is refused.
void TestWordTool::answersOnTheTerminal()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Asks for a display while both variables naming one are gone, so a program that set up its
    // windows first would fail to start. A right answer shows that the options are dealt with
    // before that.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const auto &[argument, status, said] :
         {std::tuple{"--help", 0, "pelmar-wordtool [単語リスト]"}, std::tuple{"--version", 0, PELMAR_VERSION},
          std::tuple{"--bogus", 2, "--bogus"}}) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(PELMAR_WORDTOOL_BINARY), {QLatin1String(argument)});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), status);
        // The two streams are joined because the answers may come on either: a version is normal
        // output, while a refusal is usually an error message.
        const QString output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        QVERIFY2(output.contains(QString::fromUtf8(said)), qPrintable(output));
    }
}

// As a screen reader is told them: the cell with the keyboard focus named with its row's and
// its column's heading, the arrows moving inside, Tab leaving.
void TestWordTool::tablesReadAsSpreadsheets()
{
    // Asks as a screen reader would, through the table's accessible interface, for the cell the
    // keyboard is on. Where there is none the result is an empty string, so the comparison fails
    // with readable text instead of a crash.
    const auto focusedCellName = [](QTableWidget *table) {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
        QAccessibleInterface *cell =
            view->tableInterface()->cellAt(table->currentRow(), table->currentColumn());
        return cell ? cell->text(QAccessible::Name) : QString();
    };
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("records"))));
    WriteFile(
        *m_dir, QStringLiteral("records/hana.rec"),
        Record({Stamp("Hana", "70", "2026/12/01", "Animals"), Stamp("Hana", "80", "2026/12/02", "Fruit")}));
    ClassTab *classTab = m_window->classTab();
    ShowTab(m_window.get(), Qt::Key_2, classTab);
    classTab->openFolder(m_dir->filePath(QStringLiteral("records")));
    auto *results = Find<QTableWidget>(classTab, "results");
    QTRY_COMPARE(results->columnCount(), 2);
    results->setFocus();
    QTest::keyClick(results, Qt::Key_Home);
    // The name is built as row heading, column heading and then the cell's text, so each stop can
    // be understood without hearing the headings again.
    QCOMPARE(focusedCellName(results), QStringLiteral("Hana、Animals: 70% / 70% / 1 回"));
    QTest::keyClick(results, Qt::Key_Right);
    QCOMPARE(focusedCellName(results), QStringLiteral("Hana、Fruit: 80% / 80% / 1 回"));
    // Qt's tables can use Tab to go from cell to cell, which would hold a keyboard user inside
    // until the last one. Here a single Tab has to take the focus out.
    QTest::keyClick(results, Qt::Key_Tab);
    QVERIFY(!results->hasFocus());

    MakeTab *makeTab = m_window->makeTab();
    ShowTab(m_window.get(), Qt::Key_1, makeTab);
    DropFile(makeTab,
             WriteFile(*m_dir, QStringLiteral("list.csv"), "apple,りんご\nbook,本\ncat,猫\ndog,犬\n"));
    auto *pairs = Find<QTableWidget>(makeTab, "pairs");
    QTRY_COMPARE(pairs->rowCount(), 4);
    pairs->setFocus();
    QTest::keyClick(pairs, Qt::Key_Down);
    QTest::keyClick(pairs, Qt::Key_Right);
    // One Down and one Right from the first cell lead to row 1, column 1 as the code counts; the
    // heading spoken for that row is "2", since the rows are numbered from 1 for the reader.
    QCOMPARE(focusedCellName(pairs), QStringLiteral("2、日本語: 本"));
    QTest::keyClick(pairs, Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(!pairs->hasFocus());
}

// Supplies main() with an application object, which the widgets need. The .moc file included after
// it holds the generated code for the two Q_OBJECT classes defined in this source file; without it
// they would not link.
QTEST_MAIN(TestWordTool)
#include "tst_wordtool.moc"
