// The result window: the answer log and its append rule, the summary line, the figures taken
// at each showing, and record files saved and opened through the real dialogs.

#include "verbs.h"

#include "FastPaths.h"
#include "Pelmart.h"
#include "Unit2.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <csignal>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

// How text gets into the log: typed, pasted or committed by an input method.
using TextEntry = std::function<void(const QString &)>;
Q_DECLARE_METATYPE(TextEntry)

namespace {
const char *const SaveChildOption = "--save-log-to";

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(cannot be read)";
    return file.readAll();
}

// Today in the user's short date format, written out here from the date's fields: the day,
// the month and the year, with or without leading zeros as the format's letters ask, and the
// names of the month and the weekday as the locale spells them.
QByteArray ShortDateToday()
{
    const QDate today = QDate::currentDate();
    const QLocale locale = QLocale::system();
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QString text;
    for (qsizetype at = 0; at < format.size();) {
        const QChar letter = format.at(at);
        qsizetype run = 1;
        while (at + run < format.size() && format.at(at + run) == letter)
            ++run;
        const auto field = [&](int value, int width) {
            text += QString::number(value).rightJustified(width, QLatin1Char('0'));
        };
        const QLocale::FormatType named = run == 3 ? QLocale::ShortFormat : QLocale::LongFormat;
        if (letter == QLatin1Char('d') && run <= 2)
            field(today.day(), int(run));
        else if (letter == QLatin1Char('d') && run <= 4)
            text += locale.dayName(today.dayOfWeek(), named);
        else if (letter == QLatin1Char('M') && run <= 2)
            field(today.month(), int(run));
        else if (letter == QLatin1Char('M') && run <= 4)
            text += locale.monthName(today.month(), named);
        else if (letter == QLatin1Char('y') && run == 2)
            field(today.year() % 100, 2);
        else if (letter == QLatin1Char('y') && run == 4)
            field(today.year(), 4);
        else if (letter.isLetter())
            qFatal("the short date format %s has a field this test does not write", qPrintable(format));
        else
            text += QString(run, letter);
        at += run;
    }
    return UnicodeToSjis(text);
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Types text a character at a time as key presses carrying that character, as a keyboard
// layout or an input method sending single characters does (keyClicks knows Latin-1 only).
void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void ShowResultWindow()
{
    Form1->Record1->Action()->trigger();
}

// The log on screen after appends is what a repaint of the whole view shows: appends repaint
// only what they change, and nothing they change may be left stale.
void VerifyShownAsRepainted(TMemo *memo)
{
    memo->clearFocus();
    const QImage shown = OnScreen(memo);
    for (QWidget *part : memo->findChildren<QWidget *>())
        part->update();
    QCOMPARE(OnScreen(memo), shown);
}

void SaveLog(const QString &typed)
{
    ShowResultWindow();
    SaveRecord(typed);
}

// The memo lays out a line in parts of this many characters at most.
constexpr int kSeam = 16384;

// A line ten characters longer than a part, each character telling its place.
QByteArray SeamLine()
{
    QByteArray line;
    for (int i = 0; i < kSeam + 10; ++i)
        line += char('a' + i % 26);
    return line;
}

QByteArray MarkedLog()
{
    return "○ apple / りんご\r\n× 猫 / cat\r\n△ dog / 犬\r\n>> bird / 鳥\r\n"_sjis;
}

// A child run of this program: builds the windows, fills the log and saves it through the
// real dialog, optionally under a file-size limit; prints the reported errors.
int SaveLogInChild(const QString &path, qint64 fileSizeLimit)
{
    TestWindows windows;
    QByteArray log;
    for (int i = 0; i < 4000; ++i)
        log += "× word"_sjis + QByteArray::number(i) + " / 意味\r\n"_sjis;
    // No action puts thousands of lines into the log quickly.
    Form2->Memo1->SetText(log);
    if (fileSizeLimit > 0) {
        // The write itself must fail, not the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
    }
    SaveLog(path);
    QTextStream(stdout) << windows.errors.join(QLatin1Char('\n'));
    return 0;
}
} // namespace

class TestRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_folder = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(m_folder); }

    void windowAtStartAndClosing();
    void summaryLine_data();
    void summaryLine();
    void appendRule_data();
    void appendRule();
    void appendKeepsTheLearnersPlace_data();
    void appendKeepsTheLearnersPlace();
    void enteredTextHeldToCodePage_data();
    void enteredTextHeldToCodePage();
    void longPasteAtTheEnd();
    void figuresTakenWhenShownFromHidden();
    void saveAndReopenGiveSameBytes();
    void lineBreaksOnOpen_data();
    void lineBreaksOnOpen();
    void longLogOpenedThenAppended_data();
    void longLogOpenedThenAppended();
    void longLogReadsEveryKindOfByte();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void saveFailureKeepsOldFile_data();
    void saveFailureKeepsOldFile();
    void saveOnFullDiskKeepsOldFile_data();
    void saveOnFullDiskKeepsOldFile();
    void saveStartsWhereTheLearnerCanWrite();
    void seamEditsSaveTextSeen_data();
    void seamEditsSaveTextSeen();
    void openFailureKeepsLogAndRecordFile();

private:
    QString m_folder;
};

void TestRecord::windowAtStartAndClosing()
{
    TestWindows windows;
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form2->Caption(), "☆ お疲れ様でした。"_sjis);
    QCOMPARE(Form2->Label2->Caption(), QByteArray("0"));
    QCOMPARE(Form2->Label3->Caption(), QByteArray("0"));
    QCOMPARE(Form2->Label4->Caption(), ShortDateToday());
    QCOMPARE(Form2->Label3->geometry().right() + 1, 99); // right-aligned: the right edge holds

    ShowResultWindow();
    QVERIFY(Form2->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(QApplication::focusWidget(), Form2->Edit1);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY((Form2->frameGeometry().center() - screenCentre).manhattanLength() <= 4);

    // Focus order: the name, the three buttons, then the log.
    QList<QWidget *> order;
    QWidget *widget = Form2->Edit1;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget;
        widget = widget->nextInFocusChain();
    } while (widget != Form2->Edit1);
    QCOMPARE(order, (QList<QWidget *>{Form2->Edit1, Form2->BtnInsert, Form2->BtnWrite, Form2->BitBtn1,
                                      Form2->Memo1}));

    Form2->AppendLog("× a / b"_sjis);
    Form2->Edit1->clear();
    TypeText(Form2->Edit1, QStringLiteral("花子"));
    Form2->move(Form2->pos() + QPoint(40, 30));
    const QPoint movedTo = Form2->pos();
    QCOMPARE(Form2->BitBtn1->shortcut(), QKeySequence(QStringLiteral("Alt+C")));
    QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
    QVERIFY(!Form2->isVisible());

    ShowResultWindow();
    QCOMPARE(Form2->pos(), movedTo);
    QCOMPARE(Form2->Memo1->Text(), "× a / b\r\n"_sjis);
    QCOMPARE(Form2->Edit1->Text(), "花子"_sjis);
    Form2->close();
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form2->Memo1->Text(), "× a / b\r\n"_sjis);
    QVERIFY(windows.errors.isEmpty());
}

void TestRecord::summaryLine_data()
{
    QTest::addColumn<bool>("clearName");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("expectedStart");
    QTest::addColumn<QByteArray>("expectedTitle");

    QTest::newRow("before any round: NAME, figures 0, empty title")
        << false << QString() << QByteArray() << QByteArray("NAME  0%  0  ") << QByteArray();
    QTest::newRow("name emptied: the line begins with the two blanks")
        << true << QString() << QByteArray() << QByteArray("  0%  0  ") << QByteArray();
    QTest::newRow("a name typed over the shown one replaces it")
        << false << QStringLiteral("Yuki") << QByteArray() << QByteArray("Yuki  0%  0  ") << QByteArray();
    QTest::newRow("name typed and a title loaded") << true << QStringLiteral("山田 太郎") << "中学英語 1"_sjis
                                                   << "山田 太郎  0%  0  "_sjis
                                                   << "中学英語 1"_sjis;
}

void TestRecord::summaryLine()
{
    QFETCH(bool, clearName);
    QFETCH(QString, typedName);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, expectedStart);
    QFETCH(QByteArray, expectedTitle);

    TestWindows windows;
    QTemporaryDir dir;
    if (!title.isEmpty())
        LoadThroughDialog(
            WriteFile(dir, QStringLiteral("titled.dat"), QuestionFileBytes(title, 12, 10, NumberedPairs(4))));
    ShowResultWindow();
    if (clearName) {
        QTest::keyClick(Form2->Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Form2->Edit1, Qt::Key_Backspace);
    }
    TypeText(Form2->Edit1, typedName);
    QTest::mouseClick(Form2->BtnInsert, Qt::LeftButton);

    const QByteArray date = ShortDateToday();
    QCOMPARE(Form2->Memo1->Text(), expectedStart + date + " " + expectedTitle + "\r\n");
    QVERIFY(windows.errors.isEmpty());
}

void TestRecord::appendRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray lines = "× cat / 猫\r\n>> dog / 犬"_sjis;
    QTest::newRow("empty log, hidden window") << QString() << false << lines + "\r\n";
    QTest::newRow("empty log, shown window") << QString() << true << lines + "\r\n";
    QTest::newRow("typed without a final break: own line, no break after")
        << QStringLiteral("メモ") << true << "メモ\r\n"_sjis + lines;
    QTest::newRow("typed with a final break")
        << QStringLiteral("メモ\n") << true << "メモ\r\n"_sjis + lines + "\r\n";
    QTest::newRow("typed blank line at the end")
        << QStringLiteral("メモ\n\n") << true << "メモ\r\n\r\n"_sjis + lines + "\r\n";
}

void TestRecord::appendRule()
{
    QFETCH(QString, typed);
    QFETCH(bool, shown);
    QFETCH(QByteArray, expected);

    TestWindows windows;
    if (shown)
        ShowResultWindow();
    Form2->Memo1->moveCursor(QTextCursor::End);
    TypeText(Form2->Memo1, typed);
    Form2->AppendLog("× cat / 猫"_sjis);
    Form2->AppendLog(">> dog / 犬"_sjis);
    QCOMPARE(Form2->Memo1->Text(), expected);
    QCOMPARE(Form2->isVisible(), shown);
    if (shown)
        VerifyShownAsRepainted(Form2->Memo1);
}

void TestRecord::appendKeepsTheLearnersPlace_data()
{
    QTest::addColumn<bool>("atBottom");
    QTest::addColumn<int>("openedLines");
    QTest::newRow("reading near the top: view and cursor stay") << false << 0;
    QTest::newRow("view at the bottom: it follows the new lines") << true << 0;
    // The scroll bar's slider moves by less than a pixel a line here.
    QTest::newRow("long log, reading near the top") << false << 20000;
    QTest::newRow("long log, view at the bottom") << true << 20000;
}

void TestRecord::appendKeepsTheLearnersPlace()
{
    QFETCH(bool, atBottom);
    QFETCH(int, openedLines);

    TestWindows windows;
    ShowResultWindow();
    TMemo *memo = Form2->Memo1;
    QByteArray opened;
    for (int i = 0; i < openedLines; ++i)
        opened += "○ opened"_sjis + QByteArray::number(i) + " / 開いた\r\n"_sjis;
    // Stands for a record opened: the menu's open would do the same, through a dialog and a file.
    memo->SetText(opened);
    for (int i = 0; i < 200; ++i)
        Form2->AppendLog("× word"_sjis + QByteArray::number(i) + " / 意味"_sjis);
    QScrollBar *bar = memo->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);

    // The cursor at the end of the text is the case an insert there would drag along.
    memo->moveCursor(QTextCursor::End);
    const int cursorAt = memo->textCursor().position();
    bar->setValue(atBottom ? bar->maximum() : 3);
    const int viewAt = bar->value();
    const int oldMaximum = bar->maximum();

    for (int i = 0; i < 20; ++i) {
        Form2->AppendLog("△ more"_sjis + QByteArray::number(i) + " / もっと"_sjis);
        QCoreApplication::processEvents();
    }
    VerifyShownAsRepainted(memo);

    QCOMPARE(memo->textCursor().position(), cursorAt);
    QVERIFY(bar->maximum() > oldMaximum);
    if (atBottom) {
        QCOMPARE(bar->value(), bar->maximum());
        const QTextBlock last = memo->document()->lastBlock().previous();
        QCOMPARE(last.text(), QStringLiteral("△ more19 / もっと"));
        QVERIFY(memo->cursorForPosition(QPoint(5, memo->viewport()->height() - 5)).blockNumber() >=
                last.blockNumber() - 1);
    } else {
        QCOMPARE(bar->value(), viewAt);
    }
}

void TestRecord::enteredTextHeldToCodePage_data()
{
    QTest::addColumn<TextEntry>("enter");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QByteArray>("expected");
    const TextEntry typed = [](const QString &text) { TypeText(Form2->Memo1, text); };
    const TextEntry pasted = [](const QString &text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(Form2->Memo1, Qt::Key_V, Qt::ControlModifier);
    };
    const TextEntry committed = [](const QString &text) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(Form2->Memo1, &commit);
    };
    QTest::newRow("typed Hangul becomes ?") << typed << QStringLiteral("a한b") << QByteArray("a?b");
    QTest::newRow("pasted Hangul becomes ?, marks and breaks stay")
        << pasted << QStringLiteral("○ x한\ny") << "○ x?\r\ny"_sjis;
    QTest::newRow("input method commit: emoji becomes one ?")
        << committed << QStringLiteral("△ 😀です") << "△ ?です"_sjis;
}

void TestRecord::enteredTextHeldToCodePage()
{
    QFETCH(TextEntry, enter);
    QFETCH(QString, entered);
    QFETCH(QByteArray, expected);

    TestWindows windows;
    ShowResultWindow();
    enter(entered);
    QCOMPARE(Form2->Memo1->Text(), expected);
    // The screen shows what the bytes hold.
    QCOMPARE(Form2->Memo1->toPlainText(),
             SjisToUnicode(expected).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

// A paste of many lines at the end of the log is laid out as it is scrolled into view, not
// all at once, and shows as it should.
void TestRecord::longPasteAtTheEnd()
{
    TestWindows windows;
    ShowResultWindow();
    TMemo *memo = Form2->Memo1;
    Form2->AppendLog("× cat / 猫"_sjis);
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("△ word%1 / 意味").arg(i);
    memo->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);

    QVERIFY(memo->Text().endsWith("△ word19999 / 意味"_sjis));
    QCOMPARE(memo->document()->findBlockByNumber(10000).layout()->lineCount(), 0);
    VerifyShownAsRepainted(memo);
}

void TestRecord::figuresTakenWhenShownFromHidden()
{
    TestWindows windows;
    // The figures of a session of its own: the main window's rounds would put lines into the
    // log read below.
    QuizSession session;
    LoadSession(session, QuestionFileBytes("Figures", 12, 10, NumberedPairs(20)));
    Form2->ShowFiguresOf(&session);
    PlaySessionRound(session, 5, 2);
    ShowResultWindow();
    QCOMPARE(Form2->Label2->Caption(), QByteArray("40"));
    QCOMPARE(Form2->Label3->Caption(), QByteArray("5"));
    QCOMPARE(Form2->Label3->geometry().right() + 1, 99);

    // Figures that change while the window is up.
    PlaySessionRound(session, 10, 9);
    Form2->AppendLog("× a / b"_sjis);
    Form2->Show();
    QCOMPARE(Form2->Label2->Caption(), QByteArray("40"));
    QCOMPARE(Form2->Label3->Caption(), QByteArray("5"));

    QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form2->Label2->Caption(), QByteArray("40"));
    ShowResultWindow();
    QCOMPARE(Form2->Label2->Caption(), QByteArray("90"));
    QCOMPARE(Form2->Label3->Caption(), QByteArray("10"));
    QCOMPARE(Form2->Label4->Caption(), ShortDateToday());
    QCOMPARE(Form2->Memo1->Text(), "× a / b\r\n"_sjis);
}

void TestRecord::saveAndReopenGiveSameBytes()
{
    TestWindows windows;
    QTemporaryDir dir;
    const QByteArray log = MarkedLog() + "NAME  50%  4  2024/05/06 単語テスト\r\n手で書いた行"_sjis;
    // Every kind of line at once, a typed one without a break among them: no round writes that.
    Form2->Memo1->SetText(log);

    ShowResultWindow();
    const QString savedPath = dir.filePath(QStringLiteral("kiroku.rec"));
    auto offer = AnswerFileDialog(savedPath);
    QTest::mouseClick(Form2->BtnWrite, Qt::LeftButton);
    QCOMPARE(offer->name, QString()); // no record file opened yet
    QVERIFY(offer->filter.startsWith(QStringLiteral("記録ﾌｧｲﾙ")));
    QCOMPARE(ReadBytes(savedPath), log);
    QCOMPARE(Form1->Session().RecordFile(), QString());
    QCOMPARE(QDir::currentPath(), dir.path());

    // Saving over a file replaces it without a question; a name without an extension keeps none.
    Form2->AppendLog("× extra / 追加"_sjis);
    SaveLog(dir.filePath(QStringLiteral("plain")));
    const QByteArray longer = log + "\r\n× extra / 追加"_sjis;
    QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("plain"))), longer);
    SaveLog(savedPath);
    QCOMPARE(ReadBytes(savedPath), longer);
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("kiroku.rec"), QStringLiteral("plain")}));

    WriteFile(dir, QStringLiteral("other.rec"), log);
    Form2->Close();
    offer = AnswerFileDialog(dir.filePath(QStringLiteral("other.rec")));
    Form1->N6->Action()->trigger();
    QVERIFY(offer->filter.startsWith(QStringLiteral("記録ﾌｧｲﾙ")));
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form2->Memo1->Text(), log);
    QCOMPARE(Form1->Session().RecordFile(), dir.filePath(QStringLiteral("other.rec")));

    // The next save offers the record file opened, not the name last saved under.
    ShowResultWindow();
    offer = AnswerFileDialog(dir.filePath(QStringLiteral("again.txt")));
    QTest::mouseClick(Form2->BtnWrite, Qt::LeftButton);
    QCOMPARE(offer->name, QStringLiteral("other.rec"));
    QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("again.txt"))), log);
    QCOMPARE(Form1->Session().RecordFile(), dir.filePath(QStringLiteral("other.rec")));
    QVERIFY(windows.errors.isEmpty());
}

void TestRecord::lineBreaksOnOpen_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("LF only") << "× a / あ\n△ b / い\n"_sjis
                             << "× a / あ\r\n△ b / い\r\n"_sjis;
    QTest::newRow("CR only") << "× a / あ\r△ b / い\r"_sjis
                             << "× a / あ\r\n△ b / い\r\n"_sjis;
    QTest::newRow("LF CR gives an empty line") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("CR LF kept, no final break added") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
    QTest::newRow("double-byte characters whose second byte is 0x5C stay whole") << "表示\n能力"_sjis
                                                                                 << "表示\r\n能力"_sjis;
    // Wave dash, minus, an NEC-selected and an NEC special character: bytes as the encoder
    // gives them back, even where two byte pairs read as one character.
    const QByteArray variants("\x81\x60\x81\x7c\xed\x40\x87\x40\xfa\x5c\n");
    QTest::newRow("code page 932 variants saved as the encoder writes them")
        << variants << UnicodeToSjis(SjisToUnicode(variants)).replace("\n", "\r\n");
}

void TestRecord::lineBreaksOnOpen()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);

    TestWindows windows;
    QTemporaryDir dir;
    Form2->AppendLog("× unsaved / 未保存"_sjis);
    ReopenRecord(WriteFile(dir, QStringLiteral("in.rec"), file));
    QCOMPARE(Form2->Memo1->Text(), saved);
    SaveLog(dir.filePath(QStringLiteral("out.rec")));
    QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("out.rec"))), saved);
    QVERIFY(windows.errors.isEmpty());
}

// A log of megabytes is held in blocks of many lines, and its bytes are kept while only the
// program adds to it; none of that shows in its bytes or text, before or after the learner
// edits it.
void TestRecord::longLogOpenedThenAppended_data()
{
    QTest::addColumn<bool>("variants");
    QTest::newRow("every character written back as read") << false;
    QTest::newRow("with characters read from two byte pairs") << true;
}

void TestRecord::longLogOpenedThenAppended()
{
    QFETCH(bool, variants);
    TestWindows windows;
    QTemporaryDir dir;
    QByteArray file, saved;
    QStringList lines;
    const int count = 60000;
    for (int i = 0; i < count; ++i) {
        QByteArray read = "× word"_sjis + QByteArray::number(i) + " / 意味"_sjis;
        // Wave dash, minus, NEC-selected and NEC special characters: saved as the encoder
        // writes them, even where two byte pairs read as one character.
        if (i == 1 && variants)
            read = QByteArray("\x81\x60\x81\x7c\xed\x40\x87\x40\xfa\x5c");
        const QByteArray line = UnicodeToSjis(SjisToUnicode(read));
        file += read + (i % 2 ? "\n" : "\r");
        saved += line + "\r\n";
        lines << SjisToUnicode(line);
    }
    ReopenRecord(WriteFile(dir, QStringLiteral("long.rec"), file));
    QCOMPARE(Form2->Memo1->Text(), saved);
    QCOMPARE(Form2->Memo1->toPlainText(), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    Form2->AppendLog(">> cat / 猫"_sjis);
    saved += ">> cat / 猫\r\n"_sjis;
    QCOMPARE(Form2->Memo1->Text(), saved);

    // The learner types into the third line and takes one character back.
    ShowResultWindow();
    QTextCursor cursor = Form2->Memo1->textCursor();
    cursor.setPosition(int(lines.at(0).size() + lines.at(1).size()) + 2 + 2);
    Form2->Memo1->setTextCursor(cursor);
    QTest::keyClicks(Form2->Memo1, QStringLiteral("xy"));
    QTest::keyClick(Form2->Memo1, Qt::Key_Backspace);
    const qsizetype third = saved.indexOf("\r\n", saved.indexOf("\r\n") + 2) + 2;
    saved.insert(third + UnicodeToSjis(lines.at(2).left(2)).size(), "x");
    QCOMPARE(Form2->Memo1->Text(), saved);

    // Cut back so that the text ends with a break inside a block: the added line follows it.
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                        int(QStringLiteral(">> cat / 猫").size()) + 1);
    cursor.removeSelectedText();
    Form2->AppendLog(">> dog / 犬"_sjis);
    saved.chop(QByteArray(">> cat / 猫\r\n"_sjis).size());
    QCOMPARE(Form2->Memo1->Text(), saved + ">> dog / 犬\r\n"_sjis);
    QVERIFY(windows.errors.isEmpty());
}

// A log of megabytes is read by runs of plain ASCII: runs of every length, ended by every
// kind of byte, read and save as the code page's decoder and encoder have them (it reads
// 0x7F and two controls as one another).
void TestRecord::longLogReadsEveryKindOfByte()
{
    TestWindows windows;
    QTemporaryDir dir;
    const QByteArray ascii = "The quick brown fox jumps over the lazy dog, 0123456789 {|}~";
    const QList<QByteArray> enders = {"\r\n", "\r", "\n", "\t", "\x7f", "\x1a", "\xb1", "\x88\x9f", "\\~"};
    QByteArray file;
    for (int i = 0; file.size() <= (1 << 20); ++i)
        file += ascii.left(i % 41) + enders.at(i % enders.size());
    file += "end\r\n";
    const QString path = WriteFile(dir, QStringLiteral("kinds.rec"), file);
    QByteArray lines = file;
    lines.replace("\r\n", "\n").replace('\r', '\n');
    const QByteArray saved = QByteArray(lines).replace("\n", "\r\n");

    // The runs of ASCII and the byte-at-a-time reading, whatever this processor would pick.
    const auto restore = qScopeGuard([] { HoldFastPath(FastPath::Widest); });
    for (const FastPath width : {FastPath::Widest, FastPath::Plain}) {
        HoldFastPath(width);
        ReopenRecord(path);
        QCOMPARE(Form2->Memo1->toPlainText(), SjisToUnicode(lines));
        QCOMPARE(Form2->Memo1->Text(), saved);
    }
    QVERIFY(windows.errors.isEmpty());
}

void TestRecord::cancelChangesNothing_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("save dialog cancelled") << true;
    QTest::newRow("open dialog cancelled") << false;
}

void TestRecord::cancelChangesNothing()
{
    QFETCH(bool, save);

    TestWindows windows;
    QTemporaryDir dir;
    const QString opened = WriteFile(dir, QStringLiteral("first.rec"), MarkedLog());
    ReopenRecord(opened);
    Form2->AppendLog("× later / 後"_sjis);
    const QByteArray log = Form2->Memo1->Text();
    QDir::setCurrent(QDir::tempPath());

    CancelNextDialog();
    if (save) {
        ShowResultWindow();
        QTest::mouseClick(Form2->BtnWrite, Qt::LeftButton);
    } else {
        Form1->N6->Action()->trigger();
    }
    QCOMPARE(Form2->Memo1->Text(), log);
    QCOMPARE(Form1->Session().RecordFile(), opened);
    QCOMPARE(ReadBytes(opened), MarkedLog());
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("first.rec")});
    QCOMPARE(QDir::currentPath(), QDir(QDir::tempPath()).canonicalPath());
    QVERIFY(windows.errors.isEmpty());
}

void TestRecord::saveFailureKeepsOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<qint64>("fileSizeLimit");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing folder") << QStringLiteral("none/log.rec") << false << qint64(0)
                                    << QStringLiteral("フォルダがありません");
    QTest::newRow("a file where the folder should be")
        << QStringLiteral("old.rec/log.rec") << false << qint64(0) << QStringLiteral("フォルダがありません");
    QTest::newRow("read-only folder")
        << QStringLiteral("old.rec") << true << qint64(0) << QStringLiteral("書き込みが許可されていません");
    QTest::newRow("file size limit midway")
        << QStringLiteral("old.rec") << false << qint64(8192) << QStringLiteral("ファイルが大きすぎます");
}

// The save runs in a child run of this program, so that a file-size limit or a user without
// the right to write cannot touch the test itself.
void TestRecord::saveFailureKeepsOldFile()
{
    QFETCH(QString, target);
    QFETCH(bool, readOnlyFolder);
    QFETCH(qint64, fileSizeLimit);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QByteArray old = MarkedLog();
    WriteFile(dir, QStringLiteral("old.rec"), old);
    const QString path = dir.filePath(target);

    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QLatin1String(SaveChildOption), path, QString::number(fileSizeLimit)});
    child.setWorkingDirectory(dir.path());
    if (readOnlyFolder) {
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                      QFileDevice::ReadOther | QFileDevice::ExeOther));
        // Permissions do not hold the superuser back: the child gives up the capabilities that
        // override them, for good, and stays the owner, so it can still start from a folder
        // that only its owner may enter.
        if (geteuid() == 0) {
            child.setChildProcessModifier([] {
                if (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
                    prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0)
                    _exit(3);
            });
        }
    }
    child.start();
    QVERIFY(child.waitForFinished(60000));
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()),
             QStringLiteral("ﾌｧｲﾙ %1 を作成できません (%2)").arg(path, reason));
    QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("old.rec"))), old);
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("old.rec")});
}

void TestRecord::saveOnFullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("logLines");
    QTest::addColumn<bool>("overOldFile");

    // A few hundred bytes is the usual log: the size a buffered write holds back until commit.
    QTest::newRow("small log over an old file") << 8 << true;
    QTest::newRow("small log to a new name") << 8 << false;
    QTest::newRow("large log over an old file") << 2000 << true;
    QTest::newRow("large log to a new name") << 2000 << false;
}

// A real full disk: a small tmpfs mounted for the test and filled to the last byte.
void TestRecord::saveOnFullDiskKeepsOldFile()
{
    QFETCH(int, logLines);
    QFETCH(bool, overOldFile);

    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkdir(disk));
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k"), QStringLiteral("tmpfs"), disk}) != 0)
        QSKIP("a tmpfs cannot be mounted here (the test must run as root): the save on a full disk "
              "is not checked");
    const auto unmount = qScopeGuard([this, &disk] {
        QDir::setCurrent(m_folder); // the save made the disk the current folder
        QProcess::execute(QStringLiteral("umount"), {disk});
    });

    const QByteArray old = MarkedLog();
    {
        QFile oldFile(disk + QStringLiteral("/old.rec"));
        QVERIFY(oldFile.open(QIODevice::WriteOnly));
        QCOMPARE(oldFile.write(old), old.size());
    }
    {
        // Filled until the disk refuses another byte.
        QFile filler(disk + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (filler.write(block) > 0) {
        }
        while (filler.write("x", 1) > 0) {
        }
    }
    const QStringList before = Entries(disk);

    TestWindows windows;
    QByteArray log;
    for (int i = 0; i < logLines; ++i)
        log += "× word"_sjis + QByteArray::number(i) + " / 意味\r\n"_sjis;
    // No action puts thousands of lines into the log quickly.
    Form2->Memo1->SetText(log);
    const QString target = disk + (overOldFile ? QStringLiteral("/old.rec") : QStringLiteral("/new.rec"));
    SaveLog(target);

    QCOMPARE(windows.errors,
             QStringList{QStringLiteral("ﾌｧｲﾙ %1 を作成できません (ディスクがいっぱいです)").arg(target)});
    QCOMPARE(ReadBytes(disk + QStringLiteral("/old.rec")), old);
    QCOMPARE(Entries(disk), before);
    QCOMPARE(Form2->Memo1->Text(), log);
}

void TestRecord::saveStartsWhereTheLearnerCanWrite()
{
    TestWindows windows;
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString documents = home + QStringLiteral("/Documents");
    QVERIFY(QDir().mkpath(documents));
    const QString samples = dir.filePath(QStringLiteral("samples"));
    QVERIFY(QDir().mkdir(samples));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        QDir::setCurrent(m_folder);
        QProcess::execute(QStringLiteral("umount"), {samples});
    });
    // Read-only for everyone, the superuser included, as an installed samples folder is.
    const QString question =
        WriteFile(dir, QStringLiteral("lesson.dat"), QuestionFileBytes("Lesson", 14, 10, NumberedPairs(4)));
    if (geteuid() == 0) {
        QVERIFY(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                            QStringLiteral("tmpfs"), samples}) == 0);
        QVERIFY(QFile::copy(question, samples + QStringLiteral("/lesson.dat")));
        QVERIFY(QProcess::execute(QStringLiteral("mount"),
                                  {QStringLiteral("-o"), QStringLiteral("remount,ro"), samples}) == 0);
    } else {
        QVERIFY(QFile::copy(question, samples + QStringLiteral("/lesson.dat")));
        QVERIFY(QFile::setPermissions(samples, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    LoadThroughDialog(samples + QStringLiteral("/lesson.dat"));
    QCOMPARE(QDir::currentPath(), samples);

    ShowResultWindow();
    AnswerNextDialog([&documents](QWidget *dialog) {
        QCOMPARE(static_cast<QFileDialog *>(dialog)->directory().absolutePath(), documents);
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QTest::keyClicks(nameBox, QStringLiteral("first.rec"));
        QTest::keyClick(nameBox, Qt::Key_Return);
    });
    QTest::mouseClick(Form2->BtnWrite, Qt::LeftButton);
    QVERIFY(windows.errors.isEmpty());
    QCOMPARE(ReadBytes(documents + QStringLiteral("/first.rec")), Form2->Memo1->Text());
    QFile::setPermissions(samples, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestRecord::seamEditsSaveTextSeen_data()
{
    // Places in the line's characters (the seam is before the kSeam-th); -1 is between the
    // seam's break and its mark, -2 just before the break.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<Action>("edit");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray line = SeamLine();
    auto without = [&line](int at) { return QByteArray(line).remove(at, 1); };
    auto with = [&line](int at, const QByteArray &text) { return QByteArray(line).insert(at, text); };
    auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return Action([key, modifiers] { QTest::keyClick(Form2->Memo1, key, modifiers); });
    };
    const Action typeX = [] { TypeText(Form2->Memo1, QStringLiteral("X")); };
    const Action pasteYZ = [] {
        QGuiApplication::clipboard()->setText(QStringLiteral("YZ"));
        QTest::keyClick(Form2->Memo1, Qt::Key_V, Qt::ControlModifier);
    };
    const int seam = kSeam;
    const int between = -1;
    QTest::newRow("Backspace after the mark") << seam << seam << key(Qt::Key_Backspace) << without(seam - 1);
    QTest::newRow("Backspace between break and mark")
        << between << between << key(Qt::Key_Backspace) << without(seam - 1);
    QTest::newRow("Delete before the break") << -2 << -2 << key(Qt::Key_Delete) << without(seam);
    QTest::newRow("Delete between break and mark")
        << between << between << key(Qt::Key_Delete) << without(seam);
    QTest::newRow("typing between break and mark") << between << between << typeX << with(seam, "X");
    QTest::newRow("typing after the mark") << seam << seam << typeX << with(seam, "X");
    QTest::newRow("typing before the break") << -2 << -2 << typeX << with(seam, "X");
    QTest::newRow("pasting between break and mark") << between << between << pasteYZ << with(seam, "YZ");
    QTest::newRow("Enter at the seam") << seam << seam << key(Qt::Key_Return) << with(seam, "\r\n");
    QTest::newRow("selection over the seam, Backspace")
        << seam - 1 << seam << key(Qt::Key_Backspace) << without(seam - 1);
    QTest::newRow("selection from between break and mark, Delete")
        << between << seam + 1 << key(Qt::Key_Delete) << without(seam);
    QTest::newRow("selection ending between break and mark, Backspace")
        << seam - 1 << between << key(Qt::Key_Backspace) << without(seam - 1);
    QTest::newRow("selection over the seam, typing")
        << seam - 1 << seam + 1 << typeX << QByteArray(line).replace(seam - 1, 2, "X");
}

// A line longer than the memo lays out at once is shown in parts; wherever an edit meets the
// seam between two parts, the saved line is the one on screen.
void TestRecord::seamEditsSaveTextSeen()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(Action, edit);
    QFETCH(QByteArray, expected);

    TestWindows windows;
    QTemporaryDir dir;
    const QByteArray record = "× before / 前\r\n"_sjis + SeamLine() + "\r\n× after / 後\r\n"_sjis;
    ReopenRecord(WriteFile(dir, QStringLiteral("long.rec"), record));
    ShowResultWindow();
    Form2->Memo1->setFocus();

    // Where a click would put the cursor: the line's k-th character is at the document's
    // line start + k before the seam, + k + 2 after it (a break and the mark in between).
    const int lineStart = Form2->Memo1->document()->findBlockByNumber(1).position();
    auto place = [&](int at) {
        return lineStart + (at == -1 ? kSeam + 1 : at == -2 ? kSeam : at < kSeam ? at : at + 2);
    };
    QCOMPARE(Form2->Memo1->document()->characterAt(place(-1)), QChar(0x200B));
    QTextCursor cursor = Form2->Memo1->textCursor();
    cursor.setPosition(place(anchor));
    cursor.setPosition(place(position), QTextCursor::KeepAnchor);
    Form2->Memo1->setTextCursor(cursor);
    edit();

    SaveLog(dir.filePath(QStringLiteral("saved.rec")));
    QVERIFY(windows.errors.isEmpty());
    QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("saved.rec"))),
             "× before / 前\r\n"_sjis + expected + "\r\n× after / 後\r\n"_sjis);
}

void TestRecord::openFailureKeepsLogAndRecordFile()
{
    TestWindows windows;
    QTemporaryDir dir;
    const QString opened = WriteFile(dir, QStringLiteral("first.rec"), MarkedLog());
    ReopenRecord(opened);
    Form2->AppendLog("× later / 後"_sjis);
    const QByteArray log = Form2->Memo1->Text();

    const QString missing = dir.filePath(QStringLiteral("missing.rec"));
    ReopenRecord(missing);
    QCOMPARE(windows.errors, QStringList{QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(missing)});
    QCOMPARE(Form2->Memo1->Text(), log);
    QCOMPARE(Form1->Session().RecordFile(), opened);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], SaveChildOption) == 0)
        return SaveLogInChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestRecord test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_record.moc"
