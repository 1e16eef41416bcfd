#include "Pelmart.h"

#include "Application.h"
#include "Unit1.h"

#include <climits>

// Every assignment of the count shows in Label4 at once; the session reads it at its next
// end-of-round test, so a change during a round needs nothing more.
void TForm1::ShowQuestionCount()
{
    Label4->SetCaption(IntToStr(m_session.QuestionsPerRound()));
}

void TForm1::N101Click(TObject *)
{
    m_session.SetQuestionsPerRound(10);
    ShowQuestionCount();
}

void TForm1::N201Click(TObject *)
{
    if (m_session.ChooseQuestionCount(20, false))
        ShowQuestionCount();
}

void TForm1::N301Click(TObject *)
{
    if (m_session.ChooseQuestionCount(50, false))
        ShowQuestionCount();
}

void TForm1::N401Click(TObject *)
{
    if (m_session.ChooseQuestionCount(100, true))
        ShowQuestionCount();
}

void TForm1::N501Click(TObject *)
{
    if (m_session.ChooseQuestionCount(150, true))
        ShowQuestionCount();
}

void TForm1::N2001Click(TObject *)
{
    if (m_session.ChooseQuestionCount(200, true))
        ShowQuestionCount();
}

void TForm1::All1Click(TObject *)
{
    if (m_session.TakeAllPairs())
        ShowQuestionCount();
}

// The captions preview the new layout; the English side is always 6 points larger. A size
// from the file near the largest int stays there: it is drawn at the largest height anyway.
void TForm1::BitBtn4Click(TObject *)
{
    m_session.ToggleDirection();
    const bool englishQuestion = m_session.Direction() == 0;
    const int base = m_session.BaseFontSize();
    const int largerSize = base > INT_MAX - 6 ? INT_MAX : base + 6;
    const int questionSize = englishQuestion ? largerSize : base;
    const int choiceSize = englishQuestion ? base : largerSize;
    Label1->SetFontSize(questionSize);
    for (TButton *choice : Choices())
        choice->SetFontSize(choiceSize);
    Label1->SetCaption(englishQuestion ? " English" : " Japanese");
    Btn1->SetCaption(englishQuestion ? "Japanese" : "English");
    Btn2->SetCaption("2");
    Btn3->SetCaption("3");
    Btn4->SetCaption("4");
}

void TForm1::N1Click(TObject *)
{
    if (FontDialog1->Execute())
        Label1->SetFont(FontDialog1->Font);
}

void TForm1::N2Click(TObject *)
{
    if (!FontDialog1->Execute())
        return;
    for (TButton *choice : Choices())
        choice->SetFont(FontDialog1->Font);
}

// The two marks always show the mode in effect: N4 exactly when only wrong answers are logged.
void TForm1::SetLogMode(int wrongOnly)
{
    m_session.SetWrongOnly(wrongOnly);
    N3->SetChecked(wrongOnly == 0);
    N4->SetChecked(wrongOnly != 0);
}

void TForm1::N3Click(TObject *)
{
    if (m_session.WrongOnly() == 1)
        SetLogMode(0);
}

void TForm1::N4Click(TObject *)
{
    if (m_session.WrongOnly() == 0)
        SetLogMode(1);
}

// The mark shows the setting; the session reads it when a round begins.
void TForm1::tuzukiClick(TObject *)
{
    tuzuki->SetChecked(!tuzuki->Checked());
    m_session.SetContinuePass(tuzuki->Checked());
}

void TForm1::Help1Click(TObject *)
{
    Application->HelpFile = QStringLiteral("Pelmarh.hlp");
    Application->HelpCommand(HELP_CONTENTS, 0);
}

void TForm1::About2Click(TObject *)
{
    AboutBox->Show();
}
