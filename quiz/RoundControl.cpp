#include "Pelmart.h"

#include "Accessibility.h"
#include "Sound.h"
#include "Speech.h"
#include "Unit2.h"

// One place moves the quiz on: a round's start, each next question and the round's end.
// A round that cannot go on, whatever step fails, closes as an abort does, so that no click
// is left counting past its end; the error is then shown as any other.
void TForm1::NextQuestion()
{
    try {
        if (Idle != 0)
            StartRound();
        else
            MoveOn();
    } catch (...) {
        if (Idle == 0)
            AbortRound();
        throw;
    }
}

void TForm1::StartRound()
{
    QuestionLine = 4;
    CorrectText = "0";
    AskedText = "1";
    CorrectCount = 0;
    AskedCount = 0;
    // Continue the pass only while enough pairs are left in play for a whole round.
    if (!(tuzuki->Checked() && QuestionsPerRound * 2 + 4 <= ActiveLines))
        ActiveLines = WholePairLines();
    Label2->SetCaption(CorrectText + "/" + AskedText);
    Label3->SetCaption("0 %");
    titl->SetCaption(WordList->Strings(0));
    EnableChoices();
    Idle = 0;
    BitBtn3->SetCaption("NEXT");
    BitBtn4->setEnabled(false);
    Ticks = 0;
    SetQuestion();
    SpeakQuestion();
    Label8->SetCaption(CountdownCaption(TimeLimit));
    Timer1->SetEnabled(true);
}

// AskedCount counts the questions finished before the one just finished.
void TForm1::MoveOn()
{
    BitBtn3->SetCaption("NEXT");
    if (AskedCount >= QuestionsPerRound - 1) {
        EndRound();
        return;
    }

    EnableChoices();
    if (WordList->Count() <= 4) {
        Label1->SetCaption("終了しました。"_sjis);
        return;
    }
    // The finished pair joins the asked part, English line first.
    MoveToAskedPart(QuestionLine);
    MoveToAskedPart(QuestionLine);
    ++AskedCount;
    ActiveLines -= 2;
    Ticks = 0;
    SetQuestion();
    SpeakQuestion();
    Label8->SetCaption(CountdownCaption(TimeLimit));
    Timer1->SetEnabled(true);
}

// The last question's pair is not moved: it stays in play for the next round.
void TForm1::EndRound()
{
    ++AskedCount;
    SetQuestion(); // refreshes the figures; its question is overwritten below
    CloseRound("  終了。正解率："_sjis + IntToStr(Percent) + " %");
    ++RoundsDone;
    Label9->SetCaption(IntToStr(RoundsDone));
    if (Percent == 100) {
        Label1->SetCaption(" 満点！！ 正解率："_sjis + IntToStr(Percent) + " %");
        Label5->SetCaption("満点"_sjis);
        StopSpeaking();
        sndPlaySound(QStringLiteral("Tada.wav"), SND_SYNC);
    } else if (Percent >= 90) {
        Label1->SetCaption("  合格！！ 正解率："_sjis + IntToStr(Percent) + " %");
        Label5->SetCaption("合格"_sjis);
    }
    AnnounceRoundEnd(Label1->Caption(), true);
    Form2->Show();
}

// No verdict, no log line, no grade: the pair on screen stays in play.
void TForm1::AbortRound()
{
    CloseRound("  中 止"_sjis);
    AnnounceRoundEnd(Label1->Caption(), false);
}

// What the end and the abort of a round share once the last figures are drawn.
void TForm1::CloseRound(const AnsiString &text)
{
    Label1->SetFontColor(clBlue);
    Label1->SetCaption(text);
    for (TButton *choice : Choices())
        choice->SetCaption(AnsiString());
    Idle = 1;
    DisableChoices();
    Timer1->SetEnabled(false);
    BitBtn3->SetCaption("START");
    BitBtn4->setEnabled(true);
}

// An unpaired last line stays last: asked lines go just before it.
void TForm1::MoveToAskedPart(int line)
{
    WordList->Move(line, WholePairLines() - 1);
}

void TForm1::EnableChoices()
{
    for (TButton *choice : Choices())
        choice->setEnabled(true);
}

void TForm1::DisableChoices()
{
    for (TButton *choice : Choices())
        choice->setEnabled(false);
}
