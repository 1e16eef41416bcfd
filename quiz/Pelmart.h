#pragma once
// TForm1, the main window: the quiz state, the word list loaded from a question file, and
// every handler of the window. The handlers are spread over files by concern:
//   Pelmart.cpp         construction, create/destroy, closing
//   QuestionLoad.cpp    the load command (BitBtn1Click)
//   QuestionDraw.cpp    SetQuestion
//   RoundControl.cpp    NextQuestion, DisableChoices
//   Answering.cpp       choices, START/NEXT, the countdown and the abort
//   ChoiceKeys.cpp      the keys 1 to 4, which answer as a click on a choice does
//   SettingsMenu.cpp    question count, direction, fonts, log mode, continue, help, about
//   RecordMenu.cpp      the two record-file commands
// It meets the other windows only through the global pointers Form2 (the result window,
// which holds the answer log) and AboutBox.

#include "AnsiString.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Menus.h"
#include "RunOptions.h"
#include "StringList.h"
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
    // The seconds a question has in this run (0 before a file is loaded).
    int QuestionSeconds() const { return TimeLimit; }
    bool HasTimeLimit() const { return !Run.noTimeLimit; }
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

private:
    void SetQuestion();
    void ShowCorrect();
    void ShowWrong();
    void DisableChoices();
    void NextQuestion();

    void bindHandlers();
    void buildMenu();

    // 4 header lines plus the lines of the whole pairs: an unpaired last line never plays.
    static int WholePairLines(const TStringList &list);
    int WholePairLines() const { return WholePairLines(*WordList); }
    // Raises "問題が4組未満のため出題できません" when a list holds fewer than four whole pairs.
    static void RequireFourPairs(const TStringList &list);

    // Private helpers of the handler files go here, one group per file.

    // QuestionLoad.cpp
    bool LoadQuestionFile(const QString &path);
    struct ReadFile
    {
        std::unique_ptr<TStringList> lines;
        AnsiString title;
    };
    std::optional<ReadFile> ReadQuestionFile(const QString &path);
    void LoadingDone();
    QString LoadFolder() const;

    // QuestionDraw.cpp
    void NewPass();

    // SettingsMenu.cpp
    void TakeQuestionCount(int count);
    void ChooseQuestionCount(int count, bool orAllPairs);
    void SetLogMode(int wrongOnly);

    // RoundControl.cpp
    void EnableChoices();
    void StartRound();
    void MoveOn();
    void EndRound();
    void AbortRound();
    void CloseRound(const AnsiString &text);
    void MoveToAskedPart(int line);

    // Answering.cpp
    void ChoiceClick(TButton *choice);
    AnsiString CountdownCaption(int seconds) const;
    void SpeakQuestion();
    // The English answer to read once the answer is judged; empty when nothing is to be read.
    QString AnswerToSpeak() const;
    AnsiString QuestionAndAnswer() const;
    void AppendLogLine(const AnsiString &mark);
    void WriteFooter();

    // File names are the platform's, not code page 932, so that any path opens.
    QString QuestionFile;
    AnsiString CorrectText;
    AnsiString AskedText;
    AnsiString LogLine;
    int QuestionLine = 0;
    int PickIndex = 0;
    int QuestionsPerRound = 0;
    int ActivePairs = 0;
    // The pairs in play. Once a file is loaded, 4 <= ActiveLines <= WholePairLines(), and it
    // is even; 4 means the pass has run out, and the next draw starts a new one (NewPass).
    int ActiveLines = 0;
    int Idle = 0;
    int BaseFontSize = 0;
    int Direction = 0;
    int AnswerLine = 0;
    int Ticks = 0;
    int TimeLimit = 0;
    int RoundsDone = 0;
    int WrongOnly = 1;
    RunOptions Run;
    QString RecordFile;
    TStringList *WordList = nullptr;
    int Percent = 0;
    // The round's figures, between events: 0 <= CorrectCount <= AskedCount <= the round's
    // length. AskedCount counts each finished or abandoned question of the round once; the
    // round ends with the question that brings it to QuestionsPerRound (or, when the count
    // was lowered during the round, with the next finished question), and a round whose draw
    // fails is closed at once, so nothing counts past its end.
    int CorrectCount = 0;
    int AskedCount = 0;

    friend class TForm2;
    friend class TestMainWindow;
    friend class TestAnnounce;
    friend class TestQuestionFile;
    friend class TestQuestionDraw;
    friend class TestRecord;
    friend class TestRounds;
    friend class TestSettings;
    friend class TestBadInput;
    friend class TestWords;
    friend class TestTeacher;
    friend class TestClass;
    friend class TestSoak;
    friend class TestOptions;
    friend class QuestionLoadBenchmark;
    friend QList<QPair<QByteArray, QByteArray>> LoadedByTheProgram(const QString &path);
};

extern TForm1 *Form1;
