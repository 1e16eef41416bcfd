#pragma once
// QuizSession: the quiz without its window. It holds the loaded question file and the part of
// it still in play, draws the questions, keeps the round's figures and the countdown, judges
// every answer and composes the log line each outcome leaves. The main window hands it the
// learner's acts and shows what its signals say, in the order they come; other observers
// (the answer log, assistive technology) listen to the same signals.
//
// The word list: lines 0 to 3 are the header, then the pairs. Lines 4 to ActiveLines() - 1
// are the pairs not yet asked in this pass; the asked ones follow in the order asked.
//
// A review (SetReviewRecord) changes only the rounds: while pairs of the lesson are due, a
// round asks each of them once, the most overdue first, with the other choices drawn from the
// whole lesson, and every answer and each round's summary line go on the lesson's record as
// they are given. The list keeps its order meanwhile.

#include "AnsiString.h"
#include "Countdown.h"
#include "DrawArithmetic.h"
#include "LessonReview.h"
#include "RecordFile.h"
#include "RunOptions.h"
#include "StringList.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <exception>
#include <memory>
#include <optional>

class QuizSession : public QObject
{
    Q_OBJECT

public:
    enum class Grade { None, Pass, Full };

    explicit QuizSession(QObject *parent = nullptr);
    ~QuizSession() override;

    void SetRunOptions(const RunOptions &options) { m_run = options; }
    const RunOptions &Run() const { return m_run; }

    // The empty list of a window just made, and its end when the window goes.
    void CreateWordList();
    void ReleaseWordList();

    // A question file read whole, with its first line; the state before stays when it has no
    // header.
    void Load(const QString &path, std::unique_ptr<TStringList> lines, const AnsiString &title);
    // 4 header lines plus the lines of the whole pairs: an unpaired last line never plays.
    static int WholePairLines(const TStringList &list);
    // Raises "問題が4組未満のため出題できません" when a list holds fewer than four whole pairs.
    static void RequireFourPairs(const TStringList &list);

    // The learner's acts. Start is START between rounds and NEXT (a skip) during one.
    void Start();
    void Answer(int choice);
    void Tick();
    void Abort();
    // The window closes, the program ends or another file loads: a round in play ends where it
    // stands, a review round's summary line on the record first. Nothing is shown.
    void Leave();
    // The countdown waits while a file is chosen.
    void StopCountdown();
    // Moves on: starts a round between rounds, the next question or the round's end in one.
    void Next();

    // Settings. A question count takes effect at the next end-of-round test.
    void SetQuestionsPerRound(int count);
    // A round of N questions needs 2N + 5 lines; short of that the large counts take every
    // whole pair and the small ones nothing. True when the count was set.
    bool ChooseQuestionCount(int count, bool orAllPairs);
    bool TakeAllPairs();
    void ToggleDirection();
    void SetWrongOnly(int wrongOnly) { m_wrongOnly = wrongOnly; }
    void SetContinuePass(bool on) { m_continuePass = on; }
    void SetRecordFile(const QString &path) { m_recordFile = path; }

    // The record the review of the loaded lesson is kept in; empty: no review. A load ends it.
    void SetReviewRecord(const QString &path);
    const QString &ReviewRecordPath() const { return m_reviewRecord; }
    // The record's schedule as read beside the window (ScheduleLesson of Lesson()); read once:
    // each answer the review's rounds write is counted into it from then on.
    void SetReviewSchedule(ReviewSchedule schedule);
    // The loaded lesson as the schedule takes it.
    ReviewTest Lesson() const;
    // Queues the pairs due on today for the next round. The record is read here when no schedule
    // was given; that raises the open error when the record is there but cannot be read.
    ReviewPlan PlanReview(const QDate &today);
    // Pairs wait for the next round: it will be a review round.
    bool ReviewDue() const { return !m_reviewDue.isEmpty(); }
    bool ReviewRound() const { return !m_reviewLines.isEmpty(); }
    // The questions the next round asks, or the current one.
    int RoundLength() const;

    // What the window shows.
    const QString &QuestionFile() const { return m_questionFile; }
    const AnsiString &Title() const { return m_title; }
    const AnsiString &Question() const { return m_question; }
    AnsiString Choice(int choice) const;
    AnsiString CorrectAnswer() const;
    // The question as shown, " / ", the correct answer.
    AnsiString QuestionAndAnswer() const;
    const AnsiString &CorrectText() const { return m_correctText; }
    const AnsiString &AskedText() const { return m_askedText; }
    const AnsiString &LogLine() const { return m_logLine; }
    int QuestionLine() const { return m_questionLine; }
    int AnswerLine() const { return m_answerLine; }
    int PickIndex() const { return m_pickIndex; }
    int QuestionsPerRound() const { return m_questionsPerRound; }
    int ActivePairs() const { return m_activePairs; }
    int ActiveLines() const { return m_activeLines; }
    int Idle() const { return m_idle; }
    bool Running() const { return m_idle == 0; }
    int BaseFontSize() const { return m_baseFontSize; }
    int Direction() const { return m_direction; }
    int Ticks() const { return m_countdown.Ticks(); }
    int TimeLimit() const { return m_countdown.Seconds(); }
    bool Counting() const { return m_counting; }
    int RoundsDone() const { return m_roundsDone; }
    int WrongOnly() const { return m_wrongOnly; }
    bool ContinuePass() const { return m_continuePass; }
    const QString &RecordFile() const { return m_recordFile; }
    const TStringList &WordList() const { return *m_wordList; }
    int Percent() const { return m_percent; }
    int CorrectCount() const { return m_correctCount; }
    int AskedCount() const { return m_askedCount; }
    Grade RoundGrade() const;

Q_SIGNALS:
    // The pass has run out: the file is read again (the question shows "??" meanwhile).
    void passRunOut();
    // The file could not be read again; the list in memory plays on.
    void reloadFailed(std::exception_ptr problem);
    // A draw: new figures, a question and four choices (a round's end and an abort draw too,
    // for the figures, before they close).
    void drawn();
    // START or NEXT takes effect: the verdict turns blue and the choices open.
    void answeringOpened();
    void roundStarted();
    // A question put to the learner, its countdown at the full time.
    void questionShown();
    // The list has no pairs left to ask: the question reads "終了しました。".
    void listRanOut();
    // An outcome; logged says whether LogLine() was composed for the answer log.
    void judged(Outcome outcome, bool logged);
    void ticked(int secondsLeft);
    // The countdown shows the full time again before the quiz moves on.
    void countdownReset();
    void countdownSwitched(bool on);
    void roundEnded();
    void roundAborted();
    // The review's record could not be written; the round goes on. Said once a round.
    void reviewRecordFailed(std::exception_ptr problem);

private:
    void Draw();
    // The pair of the review round's current question, with three others from the whole list.
    DrawLines ReviewDraw();
    void TakeReviewDue();
    // False when the line could not be written.
    bool KeepInReview(const AnsiString &line);
    void KeepReviewSummary();
    void NewPass();
    void StartRound();
    void MoveOn();
    void EndRound();
    void CloseRound();
    void Judge(Outcome outcome);
    void StartCountdown();

    RunOptions m_run;
    QString m_questionFile;
    AnsiString m_title;
    AnsiString m_question;
    std::array<int, 4> m_choiceLines{};
    // What the four choices say: the drawn lines, or the direction's names after E <-> J.
    std::array<AnsiString, 4> m_choiceTexts;
    AnsiString m_correctText;
    AnsiString m_askedText;
    AnsiString m_logLine;
    int m_questionLine = 0;
    int m_pickIndex = 0;
    int m_questionsPerRound = 0;
    int m_activePairs = 0;
    // Once a file is loaded, 4 <= m_activeLines <= WholePairLines(), and it is even; 4 means
    // the pass has run out, and the next draw starts a new one.
    int m_activeLines = 0;
    int m_idle = 0;
    int m_baseFontSize = 0;
    int m_direction = 0;
    int m_answerLine = 0;
    Countdown m_countdown;
    bool m_counting = false;
    int m_roundsDone = 0;
    int m_wrongOnly = 1;
    bool m_continuePass = true;
    QString m_recordFile;
    std::unique_ptr<TStringList> m_wordList;
    int m_percent = 0;
    // Between events: 0 <= m_correctCount <= m_askedCount <= the round's length. The asked
    // count counts each finished or abandoned question of the round once; the round ends with
    // the question that brings it to the round's length (or, when the count was lowered during
    // the round, with the next finished question), and a round whose draw fails is closed at
    // once, so nothing counts past its end.
    int m_correctCount = 0;
    int m_askedCount = 0;

    QString m_reviewRecord;
    QDate m_reviewDay;
    QList<Pair> m_reviewDue;
    std::optional<ReviewSchedule> m_reviewSchedule;
    // The review round's questions: the English line of each pair, in the order asked.
    QList<int> m_reviewLines;
    int m_reviewAnswers = 0;
    int m_reviewRight = 0;
    bool m_reviewFailed = false;
};
