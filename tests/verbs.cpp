/*
 * Plays the learner's part in the main and result windows through simulated clicks and keys. One
 * static paper holds the pairs: loading through the dialog or KnowPairs replaces it, and PairAsked
 * and Choice look up the question on screen in it. Answer clicks what Choice found, and PlayRound
 * repeats such steps until the START caption returns, so the pairs must be known before a question
 * is answered.
 */
#include "verbs.h"

#include "Pelmart.h"
#include "Unit2.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
// The pairs answered by, or the file they are to be read from when first needed: a file that
// is never answered from is not read (it may be a FIFO, or 100 MB).
struct Paper
{
    QString path;
    Pairs pairs;
};

Paper &Held()
{
    static Paper paper;
    return paper;
}

const Pairs &Known()
{
    Paper &paper = Held();
    // A path still set means the file is unread. Clearing it below makes later calls reuse the
    // pairs, even if the file has changed since.
    if (!paper.path.isEmpty()) {
        paper.pairs = PairsInFile(paper.path);
        paper.path.clear();
    }
    return paper.pairs;
}
} // namespace

Pairs PairsInFile(const QString &path)
{
    QFile file(path);
    // Checked before opening, since opening a FIFO could block the test.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = file.readAll();
    text.truncate(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
    QList<QByteArray> lines;
    qsizetype from = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) != '\r' && text.at(at) != '\n')
            continue;
        lines.append(text.mid(from, at - from));
        // CR LF is one line end; counting it as two would put an empty line in between and shift
        // every pair after it.
        if (text.at(at) == '\r' && at + 1 < text.size() && text.at(at + 1) == '\n')
            ++at;
        from = at + 1;
    }
    if (from < text.size())
        lines.append(text.mid(from));
    Pairs pairs;
    for (qsizetype line = 4; line + 1 < lines.size(); line += 2)
        pairs.append({lines.at(line), lines.at(line + 1)});
    return pairs;
}

void LoadThroughDialog(const QString &path)
{
    const auto answer = AnswerFileDialog(path);
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    VerifyAnswered(answer);
    Held() = Paper{path, {}};
}

Pairs LoadedByTheProgram(const QString &path)
{
    LoadThroughDialog(path);
    Pairs pairs;
    // The program names the file as the system writes paths.
    if (Form1->Session().QuestionFile() != QDir::toNativeSeparators(path))
        return pairs;
    // Read only: what the program made of the file is what is checked.
    const TStringList &lines = Form1->Session().WordList();
    for (int line = 4; line + 1 < lines.Count(); line += 2)
        pairs.append({lines.Strings(line), lines.Strings(line + 1)});
    return pairs;
}

void KnowPairs(const Pairs &pairs)
{
    // The empty path keeps Known from reading a file over these pairs.
    Held() = Paper{QString(), pairs};
}

void Start()
{
    QCOMPARE(Form1->BitBtn3->Caption(), QByteArray("START"));
    QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
}

QPair<QByteArray, QByteArray> PairAsked()
{
    const AnsiString asked = Form1->Label1->Caption();
    for (const auto &pair : Known())
        if (pair.first == asked || pair.second == asked)
            return pair;
    return {};
}

TButton *Choice(bool correct)
{
    const AnsiString asked = Form1->Label1->Caption();
    // A text can stand in several pairs: with (a, 1) and (a, 2), both 1 and 2 count as right when
    // a is asked.
    QList<AnsiString> meanings;
    for (const auto &pair : Known()) {
        if (pair.first == asked)
            meanings.append(pair.second);
        if (pair.second == asked)
            meanings.append(pair.first);
    }
    // Without this, an unknown question would make every button pass as a wrong choice.
    if (meanings.isEmpty())
        return nullptr;
    for (TButton *button : Form1->Choices())
        if (meanings.contains(button->Caption()) == correct)
            return button;
    return nullptr;
}

void Answer(bool correct)
{
    TButton *button = Choice(correct);
    QVERIFY2(button, correct ? "no choice shows the meaning of the question"
                             : "every choice shows the meaning of the question");
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void RunOutCountdown()
{
    // Ticks are called directly, without waiting; the limit ends a countdown that never reaches 0,
    // and the comparison below then fails.
    for (int tick = 0; tick < 1000 && Form1->Label8->Caption() != "0"; ++tick)
        Form1->Timer1Timer(nullptr);
    QCOMPARE(Form1->Label8->Caption(), QByteArray("0"));
    Form1->Timer1Timer(nullptr);
}

void Skip()
{
    QCOMPARE(Form1->BitBtn3->Caption(), QByteArray("NEXT"));
    QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
}

void Abort()
{
    QTest::mouseClick(Form1->Label8, Qt::LeftButton);
}

int PlayRound(const Plan &plan)
{
    Start();
    int question = 0;
    for (; question < 1000 && Form1->BitBtn3->Caption() != "START"; ++question) {
        const QChar mark = plan(question, PairAsked());
        if (mark == QLatin1Char('t'))
            RunOutCountdown();
        else if (mark == QLatin1Char('s'))
            Skip();
        else
            Answer(mark == QLatin1Char('o'));
        // A failed check returns only from the verb it stands in, so the round has to be stopped
        // here.
        if (QTest::currentTestFailed())
            break;
    }
    return question;
}

int GradeShown()
{
    // "80 %" splits into "80" and "%", giving 80; a first part that is no number gives 0.
    return Form1->Label3->Caption().split(' ').constFirst().toInt();
}

void Stamp(const QString &name)
{
    Form2->Edit1->selectAll();
    // Typing replaces the selected text, but an empty name types nothing, so Delete has to clear
    // it.
    if (name.isEmpty())
        QTest::keyClick(Form2->Edit1, Qt::Key_Delete);
    else
        QTest::keyClicks(Form2->Edit1, name);
    Stamp();
}

void Stamp()
{
    QTest::mouseClick(Form2->BtnInsert, Qt::LeftButton);
}

void SaveRecord(const QString &path)
{
    const auto answer = AnswerFileDialog(path);
    QTest::mouseClick(Form2->BtnWrite, Qt::LeftButton);
    VerifyAnswered(answer);
}

void ReopenRecord(const QString &path)
{
    const auto answer = AnswerFileDialog(path);
    Form1->N6->Action()->trigger();
    VerifyAnswered(answer);
}
