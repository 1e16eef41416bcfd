#include "Pelmart.h"

#include "Accessibility.h"
#include "Sound.h"
#include "Speech.h"
#include "Unit2.h"

// The session moves the quiz on: a round's start, each next question and the round's end. A
// round that cannot go on closes as an abort does; the error is then shown as any other.
void TForm1::NextQuestion()
{
    m_session.Next();
}

void TForm1::ShowRoundStart()
{
    Label2->SetCaption(m_session.CorrectText() + "/" + m_session.AskedText());
    Label3->SetCaption("0 %");
    titl->SetCaption(m_session.Title());
    EnableChoices();
    BitBtn3->SetCaption("NEXT");
    BitBtn4->setEnabled(false);
}

void TForm1::ShowRoundEnd()
{
    const int percent = m_session.Percent();
    CloseRound("  終了。正解率："_sjis + IntToStr(percent) + " %");
    Label9->SetCaption(IntToStr(m_session.RoundsDone()));
    switch (m_session.RoundGrade()) {
    case QuizSession::Grade::Full:
        Label1->SetCaption(" 満点！！ 正解率："_sjis + IntToStr(percent) + " %");
        Label5->SetCaption("満点"_sjis);
        StopSpeaking();
        sndPlaySound(QStringLiteral("Tada.wav"), SND_SYNC);
        break;
    case QuizSession::Grade::Pass:
        Label1->SetCaption("  合格！！ 正解率："_sjis + IntToStr(percent) + " %");
        Label5->SetCaption("合格"_sjis);
        break;
    case QuizSession::Grade::None:
        break;
    }
    // A review round keeps its result in the review's records and says the next review right
    // after its percentage: no window opens between the two (記録ファイルを表示 shows it).
    const bool review = !m_session.ReviewRecordPath().isEmpty();
    AnnounceRoundEnd(Label1->Caption(), !review);
    if (!review)
        Form2->Show();
}

// No verdict, no log line, no grade: the pair on screen stays in play.
void TForm1::ShowAbort()
{
    CloseRound("  中 止"_sjis);
    AnnounceRoundEnd(Label1->Caption(), false);
}

// What the end and the abort of a round show once the last figures are drawn.
void TForm1::CloseRound(const AnsiString &text)
{
    Label1->SetFontColor(clBlue);
    Label1->SetCaption(text);
    for (TButton *choice : Choices())
        choice->SetCaption(AnsiString());
    DisableChoices();
    BitBtn3->SetCaption("START");
    BitBtn4->setEnabled(true);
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
