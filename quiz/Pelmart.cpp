/*
 * Builds the main window and ties it to its quiz session. The constructor makes the controls,
 * menu, dialogs and timer, then connects the widgets to the handlers and the session's signals to
 * the Show methods. From then on a handler calls m_session, and the signals that call sends update
 * the window. The word list lives from the create event to the destroy event, outside the
 * constructor and destructor.
 */
#include "Pelmart.h"

#include "Accessibility.h"
#include "Application.h"
#include "Random.h"

#include <QDateTime>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *owner) : TForm(owner)
{
    // Has to come before setupUi: Qt keeps the accessible interface it has once made for a widget,
    // so a control asked about before the factory is in place would keep the generic one.
    InstallAccessibility();
    setupUi(this);
    DescribeForAssistiveTechnology(this);
    FontHolder(ClientArea).SetFontColor(clNavy);

    // Makes titl, whose accelerator setting is changed just below, and the items that bindHandlers
    // connects.
    buildMenu();
    // These show words and titles from question files, which may hold an '&'.
    for (TButton *choice : Choices())
        choice->SetShowAccelChar(false);
    titl->SetShowAccelChar(false);
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->Filter = "問題ﾌｧｲﾙ (*.dat)|*.dat|記録ﾌｧｲﾙ (*.rec)|*.rec|すべて (*.*)|*.*"_sjis;
    Timer1 = new TTimer(this);
    FontDialog1 = new TFontDialog(this);
    // Both bindings come after everything above has been made: bindHandlers uses the pointers to
    // the controls, the menu items and Timer1 as they are now.
    bindHandlers();
    bindSession();

    SetCaption("Torvikソフトウェア"_sjis);
    SetClientSize(536, 329);
    m_position = Position::ScreenCenter;
    m_visibleAtStart = true;
    // These only store what the form's create and destroy events will call; FormCreate does not
    // run at this point.
    OnCreate = [this](TObject *sender) { FormCreate(sender); };
    OnDestroy = [this](TObject *sender) { FormClose(sender); };
}

TForm1::~TForm1() = default;

void TForm1::buildMenu()
{
    MainMenu1 = menuBar();
    // Gives each item its field's name as object name. The item is in no menu until Add or AddTo
    // puts it there.
    auto item = [this](const char *name, const AnsiString &caption) {
        auto *menuItem = new TMenuItem(caption, this);
        menuItem->setObjectName(QLatin1String(name));
        return menuItem;
    };
    MFile = item("MFile", "ファイル (&F)"_sjis);
    Load = item("Load", "&Load");
    Close1 = item("Close1", "&Close");
    MondaiSu1 = item("MondaiSu1", "出題数(&M)"_sjis);
    N101 = item("N101", "10");
    N201 = item("N201", "20");
    // From here the names no longer follow the captions: N301 is 50, N401 is 100 and N501 is 150.
    // Go by the caption when changing a handler.
    N301 = item("N301", "50");
    N401 = item("N401", "100");
    N501 = item("N501", "150");
    N2001 = item("N2001", "200");
    All1 = item("All1", "All");
    K2 = item("K2", "フォント( &T )"_sjis);
    N1 = item("N1", "フォント変更１"_sjis);
    N2 = item("N2", "フォント変更２"_sjis);
    About1 = item("About1", "ヘルプ (&H)"_sjis);
    Help1 = item("Help1", "&Help");
    About2 = item("About2", "バージョン情報 (&V)"_sjis);
    // In the VCL a caption of "-" stands for a separator line.
    N5 = item("N5", "-");
    N6 = item("N6", "記録ファイルを開く"_sjis);
    Record1 = item("Record1", "記録ファイルを表示"_sjis);
    N3 = item("N3", "全問記録"_sjis);
    N4 = item("N4", "誤答記録"_sjis);
    tuzuki = item("tuzuki", "続き"_sjis);
    titl = item("titl", "");

    // No handler is bound yet, so these calls set the check marks alone: wrong answers recorded,
    // continue on. The session's starting values have to agree with them.
    N3->SetChecked(false);
    N4->SetChecked(true);
    tuzuki->SetChecked(true);

    // In this list and those below, the order of adding is the order on screen.
    for (TMenuItem *child : {Load, Close1})
        MFile->Add(child);
    for (TMenuItem *child : {N101, N201, N301, N401, N501, N2001, All1})
        MondaiSu1->Add(child);
    for (TMenuItem *child : {N1, N2})
        K2->Add(child);
    for (TMenuItem *child : {Help1, About2, N5, N6, Record1, N3, N4, tuzuki})
        About1->Add(child);
    // titl goes last on the bar, with an empty caption until there is a title to show.
    for (TMenuItem *top : {MFile, MondaiSu1, K2, About1, titl})
        top->AddTo(MainMenu1);
}

void TForm1::bindHandlers()
{
    VclConnect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    // The menu's Load and the button share one handler, so a change to loading reaches both.
    VclConnect(Load, &TMenuItem::Clicked, this, &TForm1::BitBtn1Click);
    VclConnect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    VclConnect(Close1, &TMenuItem::Clicked, this, &TForm1::Close1Click);
    VclConnect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    VclConnect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    VclConnect(Btn1, &QPushButton::clicked, this, &TForm1::Btn1Click);
    VclConnect(Btn2, &QPushButton::clicked, this, &TForm1::Btn2Click);
    VclConnect(Btn3, &QPushButton::clicked, this, &TForm1::Btn3Click);
    VclConnect(Btn4, &QPushButton::clicked, this, &TForm1::Btn4Click);
    VclConnect(Label8, &TLabel::clicked, this, &TForm1::Label8Click);
    VclConnect(Timer1, &TTimer::Timer, this, &TForm1::Timer1Timer);
    VclConnect(N101, &TMenuItem::Clicked, this, &TForm1::N101Click);
    VclConnect(N201, &TMenuItem::Clicked, this, &TForm1::N201Click);
    VclConnect(N301, &TMenuItem::Clicked, this, &TForm1::N301Click);
    VclConnect(N401, &TMenuItem::Clicked, this, &TForm1::N401Click);
    VclConnect(N501, &TMenuItem::Clicked, this, &TForm1::N501Click);
    VclConnect(N2001, &TMenuItem::Clicked, this, &TForm1::N2001Click);
    VclConnect(All1, &TMenuItem::Clicked, this, &TForm1::All1Click);
    VclConnect(N1, &TMenuItem::Clicked, this, &TForm1::N1Click);
    VclConnect(N2, &TMenuItem::Clicked, this, &TForm1::N2Click);
    VclConnect(Help1, &TMenuItem::Clicked, this, &TForm1::Help1Click);
    VclConnect(About2, &TMenuItem::Clicked, this, &TForm1::About2Click);
    VclConnect(N6, &TMenuItem::Clicked, this, &TForm1::N6Click);
    VclConnect(Record1, &TMenuItem::Clicked, this, &TForm1::Record1Click);
    VclConnect(N3, &TMenuItem::Clicked, this, &TForm1::N3Click);
    VclConnect(N4, &TMenuItem::Clicked, this, &TForm1::N4Click);
    VclConnect(tuzuki, &TMenuItem::Clicked, this, &TForm1::tuzukiClick);
}

// In the session's order: each event is shown before the next one happens.
void TForm1::bindSession()
{
    // Passing this as the receiver ends each connection with the window, so no lambda runs on a
    // window that is gone.
    QuizSession *session = &m_session;
    connect(session, &QuizSession::passRunOut, this, [this] { Label1->SetCaption("??"); });
    // Qt does not support exceptions leaving a slot, so the session sends the problem as a pointer
    // and it is thrown again only inside GuardEvent.
    connect(session, &QuizSession::reloadFailed, this,
            [](std::exception_ptr problem) { GuardEvent([&problem] { std::rethrow_exception(problem); }); });
    connect(session, &QuizSession::drawn, this, &TForm1::SetQuestion);
    connect(session, &QuizSession::answeringOpened, this, &TForm1::ShowAnsweringOpen);
    connect(session, &QuizSession::roundStarted, this, &TForm1::ShowRoundStart);
    connect(session, &QuizSession::questionShown, this, &TForm1::ShowQuestion);
    connect(session, &QuizSession::listRanOut, this, &TForm1::ShowListRanOut);
    connect(session, &QuizSession::judged, this, &TForm1::ShowJudged);
    connect(session, &QuizSession::ticked, this, &TForm1::ShowTick);
    // The limit is read when the signal arrives, not when it is connected, so the caption follows
    // the limit in force at that moment.
    connect(session, &QuizSession::countdownReset, this,
            [this] { Label8->SetCaption(CountdownCaption(m_session.TimeLimit())); });
    // The session decides when the clock runs. Timer1 only supplies the beats, which Timer1Timer
    // hands back as Tick.
    connect(session, &QuizSession::countdownSwitched, this, [this](bool on) { Timer1->SetEnabled(on); });
    // Qt runs the slots of a signal in the order they were connected, so this line and the next
    // must stay ahead of the ShowReviewLeft connections below.
    connect(session, &QuizSession::roundEnded, this, &TForm1::ShowRoundEnd);
    connect(session, &QuizSession::roundAborted, this, &TForm1::ShowAbort);
    // Once the verdict is on screen, not from inside the judging.
    connect(
        session, &QuizSession::reviewRecordFailed, this,
        [](std::exception_ptr problem) { GuardEvent([&problem] { std::rethrow_exception(problem); }); },
        Qt::QueuedConnection);
    // After the round's own view: the result stays in the question box.
    connect(session, &QuizSession::roundEnded, this, [this] { GuardEvent([this] { ShowReviewLeft(); }); });
    connect(session, &QuizSession::roundAborted, this, [this] { GuardEvent([this] { ShowReviewLeft(); }); });
}

void TForm1::FormCreate(TObject *)
{
    // The list has to exist before a file is loaded into the session.
    m_session.CreateWordList();
    // The seed counts whole seconds, so two starts within the same second draw from the same
    // random sequence.
    SeedRandom(uint32_t(QDateTime::currentSecsSinceEpoch()));
    // With no file loaded there is nothing to start or switch. Disabling BitBtn4 also silences the
    // J key, since keyPressEvent checks the button.
    BitBtn3->setEnabled(false);
    BitBtn4->setEnabled(false);
}

// Bound to the destroy event: the word list goes with the window.
void TForm1::FormClose(TObject *)
{
    m_session.ReleaseWordList();
}

// However the window goes (Close, the title bar, the end of the session), a review round in
// play keeps its day: its summary line is written before anything else.
void TForm1::closeEvent(QCloseEvent *event)
{
    // Leave runs while the session still has its word list; the base class's handling could lead
    // on to the destroy event, where FormClose releases it.
    m_session.Leave();
    TForm::closeEvent(event);
}

void TForm1::BitBtn2Click(TObject *)
{
    // Closing the window, rather than ending the program here, lets closeEvent run first and so
    // lets the session leave its round.
    Close();
}

void TForm1::Close1Click(TObject *)
{
    // Goes through the button's handler so that both ways of closing stay the same.
    BitBtn2Click(this);
}
