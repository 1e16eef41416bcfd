#include "Pelmart.h"

#include "Accessibility.h"
#include "RecordFile.h"
#include "Sound.h"
#include "Speech.h"
#include "Unit2.h"

void TForm1::Btn1Click(TObject *)
{
    ChoiceClick(Btn1);
}

void TForm1::Btn2Click(TObject *)
{
    ChoiceClick(Btn2);
}

void TForm1::Btn3Click(TObject *)
{
    ChoiceClick(Btn3);
}

void TForm1::Btn4Click(TObject *)
{
    ChoiceClick(Btn4);
}

// Byte for byte: case counts and nothing is trimmed.
void TForm1::ChoiceClick(TButton *choice)
{
    Timer1->SetEnabled(false);
    StopSpeaking();
    const QString answer = AnswerToSpeak();
    const AnsiString verdictBefore = Label5->Caption();
    if (choice->Caption() == WordList->Strings(AnswerLine))
        ShowCorrect();
    else
        ShowWrong();
    ReportShownAgain(Label5, verdictBefore);
    WriteFooter();
    NextQuestion();
    // After the round's end and its fanfare too, so that nothing is spoken over a sound.
    if (!answer.isEmpty())
        Speak(answer);
}

void TForm1::ShowCorrect()
{
    Label5->SetFontColor(clRed);
    Label5->SetCaption("正 解 !!"_sjis);
    AnnounceVerdict(Label5->Caption(), {});
    sndPlaySound(QStringLiteral("seikai.wav"), SND_SYNC);
    ++CorrectCount;
    if (WrongOnly != 0)
        return;
    AppendLogLine(CorrectMark);
}

void TForm1::ShowWrong()
{
    sndPlaySound(QStringLiteral("gotou.wav"), SND_SYNC);
    Label5->SetFontColor(clGreen);
    Label5->SetCaption("ざんねん"_sjis);
    AnnounceVerdict(Label5->Caption(), WordList->Strings(AnswerLine));
    AppendLogLine(WrongMark);
}

// The question as shown, then the correct answer, whatever the direction.
AnsiString TForm1::QuestionAndAnswer() const
{
    return Label1->Caption() + LogSeparator + WordList->Strings(AnswerLine);
}

void TForm1::AppendLogLine(const AnsiString &mark)
{
    LogLine = mark + QuestionAndAnswer();
    Form2->AppendLog(LogLine);
}

void TForm1::WriteFooter()
{
    Label7->SetCaption("PelmarTEST  " + QuestionAndAnswer());
}

AnsiString TForm1::CountdownCaption(int seconds) const
{
    return Run.noTimeLimit ? AnsiString("--") : IntToStr(seconds);
}

// Direction 1 asks the Japanese word: its English answer is read once the answer is judged.
void TForm1::SpeakQuestion()
{
    AnnounceQuestion(this);
    if (Run.speak && Direction != 1)
        Speak(SjisToUnicode(Label1->Caption()));
}

QString TForm1::AnswerToSpeak() const
{
    return Run.speak && Direction == 1 ? SjisToUnicode(WordList->Strings(AnswerLine)) : QString();
}

void TForm1::BitBtn3Click(TObject *)
{
    // START needs four pairs; a running round that has lost them closes at its next draw.
    if (Idle != 0)
        RequireFourPairs(*WordList);
    if (Idle == 0 && Ticks == TimeLimit) {
        // The timed-out question is already logged and shown: go on as the next tick would.
        Label8->SetCaption(CountdownCaption(TimeLimit));
        NextQuestion();
        return;
    }
    Label5->SetFontColor(clBlue);
    EnableChoices();
    if (Idle != 0) {
        SetQuestion();
        Timer1->SetEnabled(true);
        Label5->SetCaption("判定"_sjis);
        NextQuestion();
        return;
    }
    AppendLogLine(SkipMark);
    Label5->SetFontColor(clPurple);
    Label5->SetCaption("スキップ"_sjis);
    AnnounceVerdict(Label5->Caption(), WordList->Strings(AnswerLine));
    WriteFooter();
    Timer1->SetEnabled(true);
    NextQuestion();
}

// Ticks runs from 0 up to TimeLimit, which may be the largest int: the tick after the one at
// which the time is up is told by Ticks == TimeLimit before counting, so no sum passes the
// int range.
void TForm1::Timer1Timer(TObject *)
{
    if (Run.noTimeLimit)
        return;
    if (Ticks == TimeLimit) {
        Label8->SetCaption(IntToStr(TimeLimit));
        NextQuestion();
        return;
    }
    ++Ticks;
    Label8->SetCaption(IntToStr(TimeLimit - Ticks));
    ReportCountdown(Label8, TimeLimit - Ticks);
    if (Ticks == TimeLimit) {
        StopSpeaking();
        sndPlaySound(QStringLiteral("gotou.wav"), SND_SYNC);
        AppendLogLine(TimeoutMark);
        Label5->SetFontColor(clYellow);
        const AnsiString verdictBefore = Label5->Caption();
        Label5->SetCaption("時間切れ!!"_sjis);
        AnnounceVerdict(Label5->Caption(), WordList->Strings(AnswerLine));
        ReportShownAgain(Label5, verdictBefore);
        WriteFooter();
        DisableChoices();
        if (const QString answer = AnswerToSpeak(); !answer.isEmpty())
            Speak(answer);
    }
}

// Only a running round can be aborted.
void TForm1::Label8Click(TObject *)
{
    if (Idle != 0 || WordList->Count() == 0)
        return;
    ++AskedCount;
    try {
        SetQuestion(); // refreshes the figures; its question is overwritten below
    } catch (...) {
        AbortRound(); // whatever the draw raises, the click ends the round
        throw;
    }
    AbortRound();
}
