#include "QuizSession.h"

#include "DrawArithmetic.h"
#include "Exceptions.h"
#include "NumberReading.h"
#include "QuestionHeader.h"
#include "Random.h"
#include "RecordJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <climits>
#include <utility>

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
    return int(::WholePairLines(list.Count()));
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
    // A review round in play is left: its summary line goes on the record before the lesson goes.
    Leave();
    m_wordList = std::move(lines);
    m_questionFile = path;
    // Another file is no longer the lesson under review: its rounds go on no record.
    SetReviewRecord(QString());
    m_idle = 1;
    m_choiceTexts = {AnsiString("1"), AnsiString("2"), AnsiString("3"), AnsiString("4")};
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
    return m_choiceTexts.at(size_t(choice));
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
    // A review round's questions are lines of the list as it stands: it is never read again.
    if (m_activeLines <= 4 && !ReviewRound())
        NewPass();

    m_correctText = IntToStr(m_correctCount);
    m_askedText = IntToStr(m_askedCount);
    m_activePairs = ActivePairsOf(m_activeLines);
    if (m_askedCount > 0)
        m_percent = m_correctCount * 100 / m_askedCount;
    DrawLines lines;
    if (ReviewRound()) {
        lines = ReviewDraw();
    } else {
        m_pickIndex = m_activePairs != 0 ? NextRandom() % m_activePairs : 0;
        lines = DrawPosition(m_activeLines, m_pickIndex, m_direction);
    }
    m_questionLine = lines.questionLine;
    m_question = m_wordList->Strings(lines.shownLine);
    m_choiceLines = lines.choiceLines;
    for (size_t k = 0; k < m_choiceTexts.size(); ++k)
        m_choiceTexts[k] = m_wordList->Strings(m_choiceLines[k]);
    m_answerLine = lines.answerLine;
    Q_EMIT drawn();
}

// The three other choices come from anywhere in the list, so that a few due pairs do not
// offer each other as the only choices round after round. The figures' draw at the round's
// end asks no one: it keeps the last question.
DrawLines QuizSession::ReviewDraw()
{
    const int asked = m_reviewLines.at(std::min(qsizetype(m_askedCount), m_reviewLines.size() - 1));
    const int pairs = (WholePairLines(*m_wordList) - HeaderLines) / 2;
    const int answerAt = NextRandom() % 4;
    std::array<int, 4> pairLines{};
    for (int k = 0; k < 4; ++k) {
        int line = asked;
        while (k != answerAt && (line == asked || std::find(pairLines.begin(), pairLines.begin() + k, line) !=
                                                      pairLines.begin() + k))
            line = HeaderLines + 2 * (NextRandom() % pairs);
        pairLines[size_t(k)] = line;
    }
    const int side = m_direction == 1 ? 0 : 1;
    DrawLines lines{};
    lines.questionLine = asked;
    lines.shownLine = asked + (1 - side);
    for (size_t k = 0; k < 4; ++k)
        lines.choiceLines[k] = pairLines[k] + side;
    lines.answerLine = asked + side;
    return lines;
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
    // On the disk before the verdict shows.
    if (ReviewRound()) {
        ++m_reviewAnswers;
        m_reviewRight += outcome == Outcome::Correct ? 1 : 0;
        if (KeepInReview(ComposeLogLine(outcome, m_question, CorrectAnswer())) && m_reviewSchedule)
            CountAnswer(*m_reviewSchedule,
                        Pair{m_wordList->Strings(m_questionLine), m_wordList->Strings(m_questionLine + 1)},
                        CountedAnswer{m_reviewDay, outcome, 0, 0}, m_reviewDay);
    }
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
    TakeReviewDue();
    // Continue the pass only while enough pairs are left in play for a whole round.
    if (!ReviewRound() && !(m_continuePass && m_questionsPerRound * 2 + 4 <= m_activeLines))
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
    if (m_askedCount >= RoundLength() - 1) {
        EndRound();
        return;
    }
    if (!ReviewRound()) {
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
        m_activeLines -= 2;
    }
    ++m_askedCount;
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

void QuizSession::Leave()
{
    if (m_idle == 0 && !m_questionFile.isEmpty() && m_wordList)
        CloseRound();
}

void QuizSession::CloseRound()
{
    if (ReviewRound()) {
        KeepReviewSummary();
        m_reviewLines.clear();
    }
    m_idle = 1;
    m_choiceTexts.fill(AnsiString());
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

// The question and the choices name the languages until the next draw; a round that goes on
// after the switch (its button is enabled by a cancelled load) is judged and logged by them.
void QuizSession::ToggleDirection()
{
    m_direction = m_direction == 1 ? 0 : 1;
    const bool englishQuestion = m_direction == 0;
    m_question = englishQuestion ? AnsiString(" English") : AnsiString(" Japanese");
    m_choiceTexts = {englishQuestion ? AnsiString("Japanese") : AnsiString("English"), AnsiString("2"),
                     AnsiString("3"), AnsiString("4")};
}

void QuizSession::SetReviewRecord(const QString &path)
{
    m_reviewRecord = path;
    m_reviewDue.clear();
    m_reviewSchedule.reset();
}

void QuizSession::SetReviewSchedule(ReviewSchedule schedule)
{
    m_reviewSchedule = std::move(schedule);
}

ReviewTest QuizSession::Lesson() const
{
    ReviewTest lesson{m_wordList->Strings(0), {}};
    for (int line = HeaderLines; line < WholePairLines(*m_wordList); line += 2)
        lesson.pairs.append(Pair{m_wordList->Strings(line), m_wordList->Strings(line + 1)});
    return lesson;
}

ReviewPlan QuizSession::PlanReview(const QDate &today)
{
    const ReviewTest lesson = Lesson();
    if (!m_reviewSchedule) {
        ::ReviewRecord record{m_reviewRecord, {}, today};
        const QFileInfo file(m_reviewRecord);
        if (file.exists()) {
            record.lines = ReadRecordLines(m_reviewRecord);
            record.modified = file.lastModified().date();
        }
        m_reviewSchedule = ScheduleLesson(lesson, record, today);
    }
    ReviewPlan plan = ::PlanReview(lesson, *m_reviewSchedule, today);
    m_reviewDay = today;
    m_reviewDue = plan.due;
    return plan;
}

int QuizSession::RoundLength() const
{
    if (ReviewRound())
        return int(m_reviewLines.size());
    return ReviewDue() ? int(m_reviewDue.size()) : m_questionsPerRound;
}

// The due pairs become the round's questions, each where the list holds it now.
void QuizSession::TakeReviewDue()
{
    m_reviewLines.clear();
    m_reviewAnswers = 0;
    m_reviewRight = 0;
    m_reviewFailed = false;
    if (m_reviewDue.isEmpty())
        return;
    QHash<AnsiString, int> lineOf;
    for (int line = WholePairLines(*m_wordList) - 2; line >= HeaderLines; line -= 2)
        lineOf.insert(PairKey({m_wordList->Strings(line), m_wordList->Strings(line + 1)}), line);
    for (const Pair &pair : std::exchange(m_reviewDue, {})) {
        const auto line = lineOf.constFind(PairKey(pair));
        if (line != lineOf.cend())
            m_reviewLines.append(*line);
    }
}

// A failed write leaves the learner's earlier answers as they were; she is told once a round.
bool QuizSession::KeepInReview(const AnsiString &line)
{
    try {
        QDir().mkpath(QFileInfo(m_reviewRecord).absolutePath());
        AppendRecordLine(m_reviewRecord, line);
        return true;
    } catch (const std::exception &) {
        if (!std::exchange(m_reviewFailed, true))
            Q_EMIT reviewRecordFailed(std::current_exception());
        return false;
    }
}

// Dates the round's lines; a round stopped before its first answer leaves nothing to date.
// The date is ISO: it reads back the same under any locale.
void QuizSession::KeepReviewSummary()
{
    if (m_reviewAnswers == 0)
        return;
    KeepInReview(ComposeSummaryLine(AnsiString(), IntToStr(m_reviewRight * 100 / m_reviewAnswers),
                                    IntToStr(m_reviewAnswers), m_reviewDay.toString(Qt::ISODate).toLatin1(),
                                    ReviewTitle(m_reviewDay, m_title)));
}
