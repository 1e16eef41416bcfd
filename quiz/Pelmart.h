#pragma once
// TForm1, the main window: the view of a QuizSession (core/), which holds the quiz's state and
// rules. The window hands the session the learner's acts and shows what its signals say. The
// handlers are spread over files by concern:
//   Pelmart.cpp         construction, create/destroy, closing
//   QuestionLoad.cpp    the load command (BitBtn1Click)
//   QuestionDraw.cpp    SetQuestion and the question put to the learner
//   RoundControl.cpp    NextQuestion, DisableChoices, a round's start, end and abort
//   Answering.cpp       choices, START/NEXT, the countdown, the abort and their verdicts
//   ChoiceKeys.cpp      the keys 1 to 4, Escape and J, which act as the clicks they stand for
//   SettingsMenu.cpp    question count, direction, fonts, log mode, continue, help, about
//   RecordMenu.cpp      the two record-file commands
//   ReviewControl.cpp   the review of a lesson: what is due today, and the next day
// It meets the other windows through the global pointers Form2 (the result window, which
// holds the answer log and reads the round's figures from the session) and AboutBox.

#include "AnsiString.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Menus.h"
#include "QuizSession.h"
#include "RunOptions.h"
#include "Timer.h"

#include "ui_Pelmart.h"

#include <QMenuBar>
#include <array>
#include <memory>
#include <optional>

class TForm1 : public TForm, public Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *owner);
    ~TForm1() override;

    // Non-visual components and the menu, made in code (Ui::TForm1 holds the controls).
    TOpenDialog *OpenDialog1;
    QMenuBar *MainMenu1;
    TMenuItem *MFile, *Load, *Close1;
    TMenuItem *MondaiSu1, *N101, *N201, *N301, *N401, *N501, *N2001, *All1;
    TMenuItem *K2, *N1, *N2;
    TMenuItem *About1, *Help1, *About2, *N5, *N6, *Record1, *N3, *N4, *tuzuki;
    TMenuItem *titl;
    TTimer *Timer1;
    TFontDialog *FontDialog1;

    // The four choice buttons, Btn1 to Btn4.
    std::array<TButton *, 4> Choices() const { return {Btn1, Btn2, Btn3, Btn4}; }

    void BitBtn1Click(TObject *Sender);
    // The options of this run, before any file is loaded.
    void SetRunOptions(const RunOptions &options);
    // The file named on the command line, opened as the Load dialog opens the one chosen.
    void OpenAtStart(const QString &path);
    // The review of a lesson, its record kept in recordsFolder, the lesson kept for the daily
    // review. Nothing changes when it is not loaded.
    void OpenReview(const QString &lesson, const QString &recordsFolder);
    // The review of the lesson kept from the last review, asked for the first time.
    void OpenDailyReview(const QString &recordsFolder);
    // The seconds a question has in this run (0 before a file is loaded).
    int QuestionSeconds() const { return m_session.TimeLimit(); }
    // The quiz this window shows.
    QuizSession &Session() { return m_session; }
    const QuizSession &Session() const { return m_session; }
    // Builds the Load dialog unseen, in the folder the first Load opens it in.
    void PrepareLoad();
    void FormCreate(TObject *Sender);
    void BitBtn3Click(TObject *Sender);
    void Btn1Click(TObject *Sender);
    void Btn2Click(TObject *Sender);
    void Btn3Click(TObject *Sender);
    void Btn4Click(TObject *Sender);
    void FormClose(TObject *Sender);
    void Close1Click(TObject *Sender);
    void N101Click(TObject *Sender);
    void N201Click(TObject *Sender);
    void N301Click(TObject *Sender);
    void N401Click(TObject *Sender);
    void N501Click(TObject *Sender);
    void BitBtn4Click(TObject *Sender);
    void Timer1Timer(TObject *Sender);
    void About2Click(TObject *Sender);
    void All1Click(TObject *Sender);
    void Help1Click(TObject *Sender);
    void Record1Click(TObject *Sender);
    void N1Click(TObject *Sender);
    void N2Click(TObject *Sender);
    void BitBtn2Click(TObject *Sender);
    void N2001Click(TObject *Sender);
    void N4Click(TObject *Sender);
    void N3Click(TObject *Sender);
    void tuzukiClick(TObject *Sender);
    void N6Click(TObject *Sender);
    void Label8Click(TObject *Sender);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The view of each event of the session, one place each; the announcements for assistive
    // technology and speech are made here.
    void SetQuestion();
    void ShowQuestion();
    void ShowRoundStart();
    void ShowAnsweringOpen();
    void ShowListRanOut();
    void ShowJudged(Outcome outcome, bool logged);
    void ShowCorrect();
    void ShowWrong();
    void ShowTimeout(bool logged);
    void ShowSkip();
    void ShowTick(int secondsLeft);
    void ShowRoundEnd();
    void ShowAbort();
    void DisableChoices();
    void NextQuestion();

    void bindHandlers();
    void bindSession();
    void buildMenu();

    // QuestionLoad.cpp
    bool LoadQuestionFile(const QString &path);
    void ShowLoaded();
    void LoadingDone();
    QString LoadFolder() const;

    // ReviewControl.cpp
    bool ReadReviewRecord();
    void ShowReviewPlan();
    void ShowReviewLeft();
    void TellNothingDue(const ReviewPlan &plan);

    // SettingsMenu.cpp
    void ShowQuestionCount();
    void SetLogMode(int wrongOnly);

    // RoundControl.cpp
    void EnableChoices();
    void CloseRound(const AnsiString &text);

    // Answering.cpp
    void ChoiceClick(int choice);
    AnsiString CountdownCaption(int seconds) const;
    void SpeakQuestion();
    // The English answer to read once the answer is judged; empty when nothing is to be read.
    QString AnswerToSpeak() const;
    void AppendLogLine();
    void WriteFooter();

    bool m_speak = false;
    QuizSession m_session;
};

extern TForm1 *Form1;
