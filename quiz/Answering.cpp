/*
 * Passes the learner's acts and the timer's ticks to the session and shows the verdicts that come
 * back. The handlers decide nothing themselves: they call m_session, whose signals, connected in
 * bindSession, run ShowJudged or ShowTick before that call returns. Speech depends on this order,
 * since ChoiceClick speaks only after the judging and its sounds are over.
 */
#include "Pelmart.h"

#include "Accessibility.h"
#include "Sound.h"
#include "Speech.h"
#include "Unit2.h"

void TForm1::Btn1Click(TObject *)
{
    ChoiceClick(0);
}

void TForm1::Btn2Click(TObject *)
{
    ChoiceClick(1);
}

void TForm1::Btn3Click(TObject *)
{
    ChoiceClick(2);
}

void TForm1::Btn4Click(TObject *)
{
    ChoiceClick(3);
}

void TForm1::ChoiceClick(int choice)
{
    StopSpeaking();
    // Taken before Answer, because the end of a round draws again and CorrectAnswer could then
    // belong to another question.
    const QString answer = AnswerToSpeak();
    m_session.Answer(choice);
    // After the round's end and its fanfare too, so that nothing is spoken over a sound.
    if (!answer.isEmpty())
        Speak(answer);
}

void TForm1::BitBtn3Click(TObject *)
{
    m_session.Start();
}

void TForm1::Timer1Timer(TObject *)
{
    m_session.Tick();
}

void TForm1::Label8Click(TObject *)
{
    m_session.Abort();
}

// One place for every verdict: a label reports a change only when its text changes, so the
// same verdict twice running is reported again here.
void TForm1::ShowJudged(Outcome outcome, bool logged)
{
    // Read before the Show methods below overwrite it, for the comparison in ReportShownAgain.
    const AnsiString verdictBefore = Label5->Caption();
    switch (outcome) {
    case Outcome::Correct:
        ShowCorrect();
        if (logged)
            AppendLogLine();
        break;
    case Outcome::Wrong:
        ShowWrong();
        AppendLogLine();
        break;
    case Outcome::Timeout:
        ShowTimeout(logged);
        break;
    case Outcome::Skip:
        ShowSkip();
        // ShowSkip has already written both the log line and the footer.
        return;
    }
    ReportShownAgain(Label5, verdictBefore);
    WriteFooter();
    // No click stands behind a timeout, so the answer that ChoiceClick would speak is spoken here.
    // The choices stay off until EnableChoices.
    if (outcome == Outcome::Timeout) {
        DisableChoices();
        if (const QString answer = AnswerToSpeak(); !answer.isEmpty())
            Speak(answer);
    }
}

void TForm1::ShowAnsweringOpen()
{
    Label5->SetFontColor(clBlue);
    EnableChoices();
    // During a round the last verdict stays readable; only its colour goes back to blue.
    if (!m_session.Running())
        Label5->SetCaption("判定"_sjis);
}

void TForm1::ShowCorrect()
{
    Label5->SetFontColor(clRed);
    Label5->SetCaption("正 解 !!"_sjis);
    sndPlaySound(QStringLiteral("seikai.wav"), SND_SYNC);
}

void TForm1::ShowWrong()
{
    sndPlaySound(QStringLiteral("gotou.wav"), SND_SYNC);
    Label5->SetFontColor(clGreen);
    Label5->SetCaption("ざんねん"_sjis);
}

void TForm1::ShowTimeout(bool logged)
{
    // The question may still be being read aloud when the time runs out.
    StopSpeaking();
    sndPlaySound(QStringLiteral("gotou.wav"), SND_SYNC);
    if (logged)
        AppendLogLine();
    Label5->SetFontColor(clYellow);
    Label5->SetCaption("時間切れ!!"_sjis);
}

void TForm1::ShowSkip()
{
    AppendLogLine();
    Label5->SetFontColor(clPurple);
    Label5->SetCaption("スキップ"_sjis);
    WriteFooter();
}

void TForm1::ShowTick(int secondsLeft)
{
    Label8->SetCaption(IntToStr(secondsLeft));
    ReportCountdown(Label8, secondsLeft);
}

void TForm1::AppendLogLine()
{
    Form2->AppendLog(m_session.LogLine());
}

void TForm1::WriteFooter()
{
    Label7->SetCaption("PelmarTEST  " + m_session.QuestionAndAnswer());
}

AnsiString TForm1::CountdownCaption(int seconds) const
{
    // CountdownAccessible reports "--" as no value, so the text must stay something that is not a
    // number.
    return m_session.Run().noTimeLimit ? AnsiString("--") : IntToStr(seconds);
}

// Direction 1 asks the Japanese word: its English answer is read once the answer is judged.
void TForm1::SpeakQuestion()
{
    if (m_speak && m_session.Direction() != 1)
        Speak(SjisToUnicode(m_session.Question()));
}

QString TForm1::AnswerToSpeak() const
{
    // The counterpart of SpeakQuestion: in direction 1 the answer is read, in the others the
    // question, so one never gives the other away.
    return m_speak && m_session.Direction() == 1 ? SjisToUnicode(m_session.CorrectAnswer()) : QString();
}
