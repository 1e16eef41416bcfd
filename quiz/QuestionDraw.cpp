#include "Pelmart.h"

#include "Accessibility.h"
#include "Speech.h"

// A draw: the figures, the question and the four choices. A round's end and an abort draw
// too, for the figures; what they show over the question comes right after.
void TForm1::SetQuestion()
{
    const QuizSession &s = m_session;
    Label1->SetFontColor(clBlack);
    // A review round's length is its due pairs, whatever 出題数 says.
    Label4->SetCaption(IntToStr(s.RoundLength()));
    Label2->SetCaption(s.CorrectText() + "/" + s.AskedText());
    if (s.AskedCount() > 0)
        Label3->SetCaption(IntToStr(s.Percent()) + " %");
    Label1->SetCaption(s.Question());
    const std::array<TButton *, 4> choices = Choices();
    for (size_t k = 0; k < 4; ++k)
        choices[k]->SetCaption(s.Choice(int(k)));
}

// The question put to the learner, the countdown at its full time.
void TForm1::ShowQuestion()
{
    BitBtn3->SetCaption("NEXT");
    EnableChoices();
    AnnounceQuestion(this);
    SpeakQuestion();
    Label8->SetCaption(CountdownCaption(m_session.TimeLimit()));
}

void TForm1::ShowListRanOut()
{
    BitBtn3->SetCaption("NEXT");
    EnableChoices();
    Label1->SetCaption(m_session.Question());
}
