#include "QuizSession.h"

#include "DrawArithmetic.h"
#include "Exceptions.h"
#include "NumberReading.h"
#include "QuestionHeader.h"
#include "Random.h"

#include <climits>

QuizSession::QuizSession(QObject *parent) : QObject(parent)
{}

QuizSession::~QuizSession() = default;

void QuizSession::CreateWordList()
{
    m_wordList = std::make_unique<TStringList>();
    m_questionLine = 0;
    m_questionFile.clear();
}

void QuizSession::ReleaseWordList()
{
    m_wordList.reset();
}

int QuizSession::WholePairLines(const TStringList &list)
{
    const int lines = list.Count();
    return lines < HeaderLines ? lines : HeaderLines + (lines - HeaderLines) / 2 * 2;
}

void QuizSession::RequireFourPairs(const TStringList &list)
{
    // Three distractors follow the asked pair, so fewer than four pairs cannot fill the buttons.
    if (WholePairLines(list) < HeaderLines + 2 * MinimumPairs)
        throw Exception(QStringLiteral("問題が4組未満のため出題できません"));
}

void QuizSession::Load(const QString &path, std::unique_ptr<TStringList> lines, const AnsiString &title)
{
    if (lines->Count() < HeaderLines)
        throw Exception(
            QStringLiteral("ﾌｧｲﾙ %1 は問題ﾌｧｲﾙの形式ではありません (見出しの4行がありません)").arg(path));
    m_wordList = std::move(lines);
    m_questionFile = path;
    m_idle = 1;
    m_questionLine = 4;
    m_correctText = "0";
    m_askedText = "0";
    m_wrongOnly = 1;
    m_questionsPerRound = QuestionsPerRoundFor(m_wordList->Count());
    m_correctCount = 0;
    m_askedCount = 0;
    m_roundsDone = 0;
    // An unpaired last line stays in the list but never plays.
    m_activeLines = WholePairLines(*m_wordList);
    m_title = title;
    m_question = title;
    const int seconds = SecondsPerQuestion(m_wordList->Strings(SecondsLine));
    m_countdown = Countdown(seconds > INT_MAX / m_run.timeFactor ? INT_MAX : seconds * m_run.timeFactor);
    m_baseFontSize = ReadLeadingNumber(m_wordList->Strings(FontLine));
}

AnsiString QuizSession::Choice(int choice) const
{
    return m_wordList->Strings(m_choiceLines.at(size_t(choice)));
}

AnsiString QuizSession::CorrectAnswer() const
{
    return m_wordList->Strings(m_answerLine);
}

AnsiString QuizSession::QuestionAndAnswer() const
{
    return ComposeLogBody(m_question, CorrectAnswer());
}

QuizSession::Grade QuizSession::RoundGrade() const
{
    if (m_percent == 100)
        return Grade::Full;
    return m_percent >= 90 ? Grade::Pass : Grade::None;
}

// The pass has run out: the file's lines again, in the file's order, every pair back in play.
// A file that is gone, cannot be read or no longer holds four pairs must not stop the round:
// the learner is told, and the list in memory plays on as it stands, every pair back in play.
void QuizSession::NewPass()
{
    Q_EMIT passRunOut();
    m_activeLines = WholePairLines(*m_wordList);
    try {
        auto lines = std::make_unique<TStringList>();
        lines->LoadFromFile(m_questionFile);
        RequireFourPairs(*lines);
        m_wordList = std::move(lines);
        m_activeLines = WholePairLines(*m_wordList);
    } catch (const std::exception &) {
        Q_EMIT reloadFailed(std::current_exception());
    }
}

void QuizSession::Draw()
{
    RequireFourPairs(*m_wordList);
    if (m_activeLines <= 4)
        NewPass();

    m_correctText = IntToStr(m_correctCount);
    m_askedText = IntToStr(m_askedCount);
    m_activePairs = ActivePairsOf(m_activeLines);
    if (m_askedCount > 0)
        m_percent = m_correctCount * 100 / m_askedCount;
    m_pickIndex = m_activePairs != 0 ? NextRandom() % m_activePairs : 0;

    const DrawLines lines = DrawPosition(m_activeLines, m_pickIndex, m_direction);
    m_questionLine = lines.questionLine;
    m_question = m_wordList->Strings(lines.shownLine);
    m_choiceLines = lines.choiceLines;
    m_answerLine = lines.answerLine;
    Q_EMIT drawn();
}

void QuizSession::StartCountdown()
{
    m_counting = true;
    Q_EMIT countdownSwitched(true);
}

void QuizSession::StopCountdown()
{
    m_counting = false;
    Q_EMIT countdownSwitched(false);
}

void QuizSession::Start()
{
    // START needs four pairs; a running round that has lost them closes at its next draw.
    if (m_idle != 0)
        RequireFourPairs(*m_wordList);
    if (m_idle == 0 && m_countdown.Over()) {
        // The timed-out question is already logged and shown: go on as the next tick would.
        Q_EMIT countdownReset();
        Next();
        return;
    }
    Q_EMIT answeringOpened();
    if (m_idle != 0) {
        Draw();
        StartCountdown();
        Next();
        return;
    }
    Judge(Outcome::Skip);
    StartCountdown();
    Next();
}

// Byte for byte: case counts and nothing is trimmed. The choice's own line is compared, so a
// meaning that two pairs share is right on either button.
void QuizSession::Answer(int choice)
{
    StopCountdown();
    const AnsiString answer = CorrectAnswer();
    Judge(Choice(choice) == answer ? Outcome::Correct : Outcome::Wrong);
    Next();
}

void QuizSession::Judge(Outcome outcome)
{
    if (outcome == Outcome::Correct)
        ++m_correctCount;
    const bool logged = outcome != Outcome::Correct || m_wrongOnly == 0;
    if (logged)
        m_logLine = ComposeLogLine(outcome, m_question, CorrectAnswer());
    Q_EMIT judged(outcome, logged);
}

void QuizSession::Tick()
{
    if (m_run.noTimeLimit)
        return;
    const Countdown::Step step = m_countdown.Tick();
    if (step == Countdown::Step::MoveOn) {
        Q_EMIT countdownReset();
        Next();
        return;
    }
    Q_EMIT ticked(m_countdown.Left());
    if (step == Countdown::Step::TimeUp)
        Judge(Outcome::Timeout);
}

// Only a running round can be aborted. The draw refreshes the figures; whatever it raises,
// the click ends the round.
void QuizSession::Abort()
{
    if (m_idle != 0 || m_wordList->Count() == 0)
        return;
    ++m_askedCount;
    try {
        Draw();
    } catch (...) {
        CloseRound();
        Q_EMIT roundAborted();
        throw;
    }
    CloseRound();
    Q_EMIT roundAborted();
}

// One place moves the quiz on: a round's start, each next question and the round's end.
// A round that cannot go on, whatever step fails, closes as an abort does, so that no click
// is left counting past its end.
void QuizSession::Next()
{
    try {
        if (m_idle != 0)
            StartRound();
        else
            MoveOn();
    } catch (...) {
        if (m_idle == 0) {
            CloseRound();
            Q_EMIT roundAborted();
        }
        throw;
    }
}

void QuizSession::StartRound()
{
    m_questionLine = 4;
    m_correctText = "0";
    m_askedText = "1";
    m_correctCount = 0;
    m_askedCount = 0;
    // Continue the pass only while enough pairs are left in play for a whole round.
    if (!(m_continuePass && m_questionsPerRound * 2 + 4 <= m_activeLines))
        m_activeLines = WholePairLines(*m_wordList);
    m_title = m_wordList->Strings(0);
    m_idle = 0;
    m_countdown.Restart();
    Q_EMIT roundStarted();
    Draw();
    Q_EMIT questionShown();
    StartCountdown();
}

// The asked count counts the questions finished before the one just finished.
void QuizSession::MoveOn()
{
    if (m_askedCount >= m_questionsPerRound - 1) {
        EndRound();
        return;
    }
    if (m_wordList->Count() <= 4) {
        m_question = "終了しました。"_sjis;
        Q_EMIT listRanOut();
        return;
    }
    // The finished pair joins the asked part, English line first; an unpaired last line
    // stays last.
    const int lastAsked = WholePairLines(*m_wordList) - 1;
    m_wordList->Move(m_questionLine, lastAsked);
    m_wordList->Move(m_questionLine, lastAsked);
    ++m_askedCount;
    m_activeLines -= 2;
    m_countdown.Restart();
    Draw();
    Q_EMIT questionShown();
    StartCountdown();
}

// The last question's pair is not moved: it stays in play for the next round.
void QuizSession::EndRound()
{
    ++m_askedCount;
    Draw();
    CloseRound();
    ++m_roundsDone;
    Q_EMIT roundEnded();
}

void QuizSession::CloseRound()
{
    m_idle = 1;
    StopCountdown();
}

void QuizSession::SetQuestionsPerRound(int count)
{
    m_questionsPerRound = count;
}

bool QuizSession::ChooseQuestionCount(int count, bool orAllPairs)
{
    if (m_wordList->Count() >= 2 * count + 5) {
        SetQuestionsPerRound(count);
        return true;
    }
    return orAllPairs && TakeAllPairs();
}

bool QuizSession::TakeAllPairs()
{
    const int lines = m_wordList->Count();
    if (lines < 5)
        return false;
    SetQuestionsPerRound((lines - 4) / 2);
    return true;
}

void QuizSession::ToggleDirection()
{
    m_direction = m_direction == 1 ? 0 : 1;
}
