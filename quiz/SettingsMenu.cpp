#include "Pelmart.h"

#include "Accessibility.h"
#include "Application.h"
#include "Unit1.h"

#include <climits>

// Every assignment of the count shows in Label4 at once; round control reads the field at
// its next end-of-round test, so a change during a round needs nothing more.
void TForm1::TakeQuestionCount(int count)
{
    QuestionsPerRound = count;
    Label4->SetCaption(IntToStr(count));
}

// A round of N questions needs 2N + 5 lines. Short of that, the large counts take every
// whole pair, as "All" does; the small ones leave the count alone.
void TForm1::ChooseQuestionCount(int count, bool orAllPairs)
{
    if (WordList->Count() >= 2 * count + 5)
        TakeQuestionCount(count);
    else if (orAllPairs)
        All1Click(this);
}

void TForm1::N101Click(TObject *)
{
    TakeQuestionCount(10);
}

void TForm1::N201Click(TObject *)
{
    ChooseQuestionCount(20, false);
}

void TForm1::N301Click(TObject *)
{
    ChooseQuestionCount(50, false);
}

void TForm1::N401Click(TObject *)
{
    ChooseQuestionCount(100, true);
}

void TForm1::N501Click(TObject *)
{
    ChooseQuestionCount(150, true);
}

void TForm1::N2001Click(TObject *)
{
    ChooseQuestionCount(200, true);
}

void TForm1::All1Click(TObject *)
{
    const int lines = WordList->Count();
    if (lines >= 5)
        TakeQuestionCount((lines - 4) / 2);
}

// The captions preview the new layout; the English side is always 6 points larger. A size
// from the file near the largest int stays there: it is drawn at the largest height anyway.
void TForm1::BitBtn4Click(TObject *)
{
    const bool englishQuestion = Direction == 1;
    Direction = englishQuestion ? 0 : 1;
    const int largerSize = BaseFontSize > INT_MAX - 6 ? INT_MAX : BaseFontSize + 6;
    const int questionSize = englishQuestion ? largerSize : BaseFontSize;
    const int choiceSize = englishQuestion ? BaseFontSize : largerSize;
    Label1->SetFontSize(questionSize);
    for (TButton *choice : Choices())
        choice->SetFontSize(choiceSize);
    Label1->SetCaption(englishQuestion ? " English" : " Japanese");
    Btn1->SetCaption(englishQuestion ? "Japanese" : "English");
    Btn2->SetCaption("2");
    Btn3->SetCaption("3");
    Btn4->SetCaption("4");
    AnnounceDirection(Label1->Caption(), Btn1->Caption());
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
    WrongOnly = wrongOnly;
    N3->SetChecked(wrongOnly == 0);
    N4->SetChecked(wrongOnly != 0);
}

void TForm1::N3Click(TObject *)
{
    if (WrongOnly == 1)
        SetLogMode(0);
}

void TForm1::N4Click(TObject *)
{
    if (WrongOnly == 0)
        SetLogMode(1);
}

// The mark is the setting; round control reads it when a round begins.
void TForm1::tuzukiClick(TObject *)
{
    tuzuki->SetChecked(!tuzuki->Checked());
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
