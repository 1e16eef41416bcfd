// A long run of random user actions through the real windows: loads through the open dialog,
// START, answers, NEXT, countdown ticks and clicks, the menus, the result window's summary
// line, saving and opening record files. After every action the program must still answer,
// the word list must hold exactly the loaded file's pairs, the round's counters must keep
// their bounds and the answer log must have grown by exactly the lines the action writes.
// A run is fixed by its seed: PELMAR_SOAK_SEED repeats one, and a failure prints it.

#include "verbs.h"

#include "Pelmart.h"
#include "Random.h"
#include "Unit2.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <optional>

namespace {

constexpr int ActionCount = 3000;

struct QuestionFile
{
    QString path;
    QList<QByteArray> header;
    Pairs pairs;             // sorted: the word list may hold them in any order
    QByteArray unpairedLine; // a last line without its partner, if any
    bool loads = true;       // a file without its four header lines is refused
};

QuestionFile MakeQuestionFile(const QTemporaryDir &dir, const QString &name, int seconds, Pairs pairs,
                              const QByteArray &unpaired = {})
{
    QByteArray bytes = QuestionFileBytes(name.toLatin1(), 12, seconds, pairs);
    if (!unpaired.isEmpty())
        bytes += unpaired;
    QuestionFile file{WriteFile(dir, name + QStringLiteral(".dat"), bytes),
                      {name.toLatin1(), "12", "", QByteArray::number(seconds)},
                      pairs,
                      unpaired};
    std::sort(file.pairs.begin(), file.pairs.end());
    return file;
}

// Lines a record file or the log holds, CR LF after each.
QByteArray JoinedLines(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + "\r\n";
    return text;
}
} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomActions();

private:
    // One action, chosen by the generator; records what it expects in the members below.
    void act();
    void checkState();

    void clickChoice();
    void clickStartOrNext();
    void tick();
    void clickCountdown();
    void chooseMenuItem();
    void chooseFont();
    void writeSummaryLine();
    void saveRecord();
    void openRecord();
    void load();

    // The log line an outcome writes: its mark, the question as shown, the correct answer.
    QByteArray logLine(const char *markUtf8) const;
    bool countdownRunning() const { return Form1->Timer1->Enabled(); }
    int logLineCount() const;

    QRandomGenerator m_random;
    QTemporaryDir m_dir;
    QList<QuestionFile> m_files;
    std::optional<QuestionFile> m_loaded;
    QList<QByteArray> m_log;  // what the answer log must hold
    int m_errorsExpected = 0; // errors the action must have reported
    int m_roundLength = 0;    // the largest count of questions the running round has had
    QString m_action;         // the current action, for the failure message
    int m_savedRecords = 0;
    QString m_lastRecord;
    QList<QByteArray> m_lastRecordLines;
};

void TestSoak::randomActions()
{
    bool seeded = false;
    const quint32 seed = qgetenv("PELMAR_SOAK_SEED").toUInt(&seeded);
    const quint32 runSeed = seeded ? seed : QRandomGenerator::global()->generate();
    m_random.seed(runSeed);
    qInfo("soak seed %u", runSeed);
    int step = 0;
    struct Report
    {
        const quint32 &seed;
        const int &step;
        const QString &action;
        ~Report()
        {
            if (QTest::currentTestFailed())
                qWarning("soak failed at action %d (%s); repeat with PELMAR_SOAK_SEED=%u", step,
                         qPrintable(action), seed);
        }
    } report{runSeed, step, m_action};

    TestWindows windows;
    SeedRandom(runSeed);
    // Ticks come only from the soak, so that none falls inside a dialog's own event loop.
    Form1->Timer1->SetInterval(24 * 60 * 60 * 1000);

    const QByteArray ringo = "りんご"_sjis;
    m_files = {
        MakeQuestionFile(m_dir, QStringLiteral("Three"), 10, NumberedPairs(3)),
        MakeQuestionFile(
            m_dir, QStringLiteral("Four"), 5,
            {{"apple", ringo}, {"pomme", ringo}, {"cherry", "さくらんぼ"_sjis}, {"grape", "ぶどう"_sjis}}),
        MakeQuestionFile(m_dir, QStringLiteral("Six"), 7, NumberedPairs(6)),
        MakeQuestionFile(m_dir, QStringLiteral("Thirty"), 10, NumberedPairs(30), "lonely"),
        MakeQuestionFile(m_dir, QStringLiteral("Sixty"), 5, NumberedPairs(60)),
    };
    QuestionFile broken;
    broken.path = WriteFile(m_dir, QStringLiteral("Broken.dat"), "title\r\n12\r\n");
    broken.loads = false;
    m_files << broken;

    for (step = 0; step < ActionCount; ++step) {
        const int errorsBefore = windows.errors.size();
        m_errorsExpected = 0;
        act();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(QApplication::activeModalWidget() == nullptr, "a dialog was left open");
        QVERIFY(Form1->isVisible());
        QCOMPARE(windows.errors.size() - errorsBefore, m_errorsExpected);
        checkState();
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(Form2->Memo1->Text(), JoinedLines(m_log));
}

void TestSoak::act()
{
    // Mostly play, now and then the menus and the result window, a dialog only a few times
    // a run: each one costs far more than the rest.
    const int roll = int(m_random.bounded(10000));
    if (!m_loaded || roll < 12)
        load();
    else if (roll < 3000)
        clickChoice();
    else if (roll < 4200)
        clickStartOrNext();
    else if (roll < 8000)
        tick();
    else if (roll < 8300)
        clickCountdown();
    else if (roll < 9500)
        chooseMenuItem();
    else if (roll < 9979)
        writeSummaryLine();
    else if (roll < 9987)
        saveRecord();
    else if (roll < 9995)
        openRecord();
    else
        chooseFont();
}

QByteArray TestSoak::logLine(const char *markUtf8) const
{
    const TForm1 *f = Form1;
    if (f->Session().AnswerLine() < 0 || f->Session().AnswerLine() >= f->Session().WordList().Count())
        return {};
    return UnicodeToSjis(QString::fromUtf8(markUtf8)) + f->Label1->Caption() + " / " +
           f->Session().WordList().Strings(f->Session().AnswerLine());
}

void TestSoak::clickChoice()
{
    TForm1 *f = Form1;
    TButton *const choices[] = {f->Btn1, f->Btn2, f->Btn3, f->Btn4};
    TButton *button = choices[m_random.bounded(4)];
    // Half the time the learner knows the answer.
    if (m_random.bounded(2) == 0 && f->Session().AnswerLine() >= 0 &&
        f->Session().AnswerLine() < f->Session().WordList().Count())
        for (TButton *choice : choices)
            if (choice->Caption() == f->Session().WordList().Strings(f->Session().AnswerLine()))
                button = choice;
    m_action = QStringLiteral("click %1 \"%2\"").arg(button->objectName(), SjisToUnicode(button->Caption()));
    if (button->isEnabled()) {
        const bool correct = button->Caption() == f->Session().WordList().Strings(f->Session().AnswerLine());
        if (!correct)
            m_log << logLine("× ");
        else if (f->Session().WrongOnly() == 0)
            m_log << logLine("○ ");
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestSoak::clickStartOrNext()
{
    TForm1 *f = Form1;
    m_action = QStringLiteral("click %1").arg(SjisToUnicode(f->BitBtn3->Caption()));
    if (f->BitBtn3->isEnabled()) {
        const bool fourPairs = m_loaded->pairs.size() >= 4;
        if (!fourPairs)
            m_errorsExpected = 1;
        else if (f->Session().Idle() != 0)
            m_roundLength = f->Session().QuestionsPerRound();
        // The time-out pause has its line already: NEXT there only moves on.
        else if (f->Session().Ticks() != f->Session().TimeLimit())
            m_log << logLine(">> ");
    }
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
}

void TestSoak::tick()
{
    TForm1 *f = Form1;
    m_action = QStringLiteral("tick at %1").arg(f->Session().Ticks());
    if (!countdownRunning())
        return;
    if (f->Session().Ticks() + 1 == f->Session().TimeLimit())
        m_log << logLine("△ ");
    f->Timer1Timer(f->Timer1);
}

void TestSoak::clickCountdown()
{
    m_action = QStringLiteral("click the countdown");
    QTest::mouseClick(Form1->Label8, Qt::LeftButton);
}

void TestSoak::chooseMenuItem()
{
    TForm1 *f = Form1;
    const QList<TMenuItem *> items{f->N101, f->N201, f->N301,   f->N401,    f->N501,   f->N2001, f->All1,
                                   f->N3,   f->N4,   f->tuzuki, f->Record1, f->About2, f->Help1};
    const int pick = m_random.bounded(int(items.size()) + 1);
    if (pick == items.size()) {
        m_action = QStringLiteral("click E <-> J");
        QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
        return;
    }
    TMenuItem *item = items.at(pick);
    m_action = QStringLiteral("menu %1").arg(item->objectName());
    item->Action()->trigger();
}

void TestSoak::chooseFont()
{
    m_action = QStringLiteral("font dialog, cancelled");
    CancelNextDialog();
    (m_random.bounded(2) ? Form1->N1 : Form1->N2)->Action()->trigger();
}

void TestSoak::writeSummaryLine()
{
    m_action = QStringLiteral("write the summary line");
    if (!Form2->isVisible())
        Form1->Record1->Action()->trigger();
    if (m_random.bounded(4) == 0) {
        Form2->Edit1->clear();
        if (m_random.bounded(2) == 0)
            QTest::keyClicks(Form2->Edit1, QStringLiteral("Taro"));
        else // as an input method commits it: the whole text in one key event
            QTest::sendKeyEvent(QTest::Click, Form2->Edit1, Qt::Key_unknown, QStringLiteral("花子"),
                                Qt::NoModifier);
    }
    const int before = m_log.size();
    QTest::mouseClick(Form2->BtnInsert, Qt::LeftButton);
    // Its figures are the result window's own; here only that it is one line, name first.
    QCOMPARE(logLineCount(), before + 1);
    const QByteArray line = UnicodeToSjis(Form2->Memo1->document()->lastBlock().previous().text());
    QVERIFY(line.startsWith(Form2->Edit1->Text() + "  "));
    QVERIFY(line.endsWith(" " + Form1->titl->Caption()));
    m_log << line;
}

// Saving and opening wait for a pause in play, as a learner would: the countdown is stopped.
void TestSoak::saveRecord()
{
    m_action = QStringLiteral("save the record");
    if (countdownRunning())
        return;
    if (!Form2->isVisible())
        Form1->Record1->Action()->trigger();
    const QString path = m_dir.filePath(QStringLiteral("record-%1.rec").arg(++m_savedRecords));
    AnswerFileDialog(path);
    QTest::mouseClick(Form2->BtnWrite, Qt::LeftButton);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), JoinedLines(m_log));
    m_lastRecord = path;
    m_lastRecordLines = m_log;
}

void TestSoak::openRecord()
{
    m_action = QStringLiteral("open the record");
    if (countdownRunning() || m_lastRecord.isEmpty())
        return;
    AnswerFileDialog(m_lastRecord);
    Form1->N6->Action()->trigger();
    m_log = m_lastRecordLines;
}

void TestSoak::load()
{
    const QuestionFile &file = m_files.at(m_random.bounded(int(m_files.size())));
    if (m_loaded && m_random.bounded(5) == 0) {
        m_action = QStringLiteral("cancel the open dialog");
        CancelNextDialog();
        QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
        return;
    }
    m_action = QStringLiteral("load %1").arg(file.path);
    LoadThroughDialog(file.path);
    if (file.loads)
        m_loaded = file;
    else
        m_errorsExpected = 1;
}

int TestSoak::logLineCount() const
{
    const QTextDocument *log = Form2->Memo1->document();
    return log->blockCount() - (log->lastBlock().text().isEmpty() ? 1 : 0);
}

void TestSoak::checkState()
{
    const TForm1 *f = Form1;

    // The log: as many lines as expected, the newest ones as expected.
    QCOMPARE(logLineCount(), m_log.size());
    QTextBlock block = Form2->Memo1->document()->lastBlock();
    for (qsizetype i = m_log.size() - 1; i >= 0 && i >= m_log.size() - 3; --i) {
        block = block.previous();
        QCOMPARE(UnicodeToSjis(block.text()), m_log.at(i));
    }
    if (!m_loaded)
        return;

    // The word list: the file's header and pairs, in whatever order play left them.
    const TStringList &lines = f->Session().WordList();
    QVERIFY(lines.Count() >= 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(lines.Strings(i), m_loaded->header.at(i));
    const int pairCount = (lines.Count() - 4) / 2;
    Pairs pairs;
    for (int k = 0; k < pairCount; ++k)
        pairs.append({lines.Strings(4 + 2 * k), lines.Strings(5 + 2 * k)});
    std::sort(pairs.begin(), pairs.end());
    QCOMPARE(pairs, m_loaded->pairs);
    QCOMPARE((lines.Count() - 4) % 2 == 1, !m_loaded->unpairedLine.isEmpty());
    if (!m_loaded->unpairedLine.isEmpty())
        QCOMPARE(lines.Strings(lines.Count() - 1), m_loaded->unpairedLine);

    // The counters.
    if (f->Session().Idle() == 0)
        m_roundLength = std::max(m_roundLength, f->Session().QuestionsPerRound());
    QVERIFY2(0 <= f->Session().CorrectCount() && f->Session().CorrectCount() <= f->Session().AskedCount() &&
                 f->Session().AskedCount() <= std::max(m_roundLength, 0),
             qPrintable(QStringLiteral("correct %1, asked %2, round of %3")
                            .arg(f->Session().CorrectCount())
                            .arg(f->Session().AskedCount())
                            .arg(m_roundLength)));
    const int wholePairLines = 4 + 2 * pairCount;
    QVERIFY2(
        4 <= f->Session().ActiveLines() && f->Session().ActiveLines() <= wholePairLines,
        qPrintable(
            QStringLiteral("%1 active lines of %2").arg(f->Session().ActiveLines()).arg(wholePairLines)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
