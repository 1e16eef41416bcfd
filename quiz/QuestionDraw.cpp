#include "Pelmart.h"

#include "DrawArithmetic.h"
#include "Exceptions.h"
#include "Random.h"

void TForm1::RequireFourPairs() const
{
    // Three distractors follow the asked pair, so fewer than four pairs cannot fill the buttons.
    if (WholePairLines() < 4 + 2 * 4)
        throw Exception(QStringLiteral("問題が4組未満のため出題できません"));
}

void TForm1::SetQuestion()
{
    RequireFourPairs();

    if (ActiveLines <= 4) {
        // The pass has run out: the file's order again, with every pair back in play.
        Label1->SetCaption("??");
        WordList->LoadFromFile(QuestionFile);
        ActiveLines = WholePairLines();
        RequireFourPairs();
    }

    Label1->SetFontColor(clBlack);
    CorrectText = IntToStr(CorrectCount);
    AskedText = IntToStr(AskedCount);
    Label4->SetCaption(IntToStr(QuestionsPerRound));
    Label2->SetCaption(CorrectText + "/" + AskedText);
    ActivePairs = ActivePairsOf(ActiveLines);
    if (AskedCount > 0) {
        Percent = CorrectCount * 100 / AskedCount;
        Label3->SetCaption(IntToStr(Percent) + " %");
    }
    PickIndex = ActivePairs != 0 ? NextRandom() % ActivePairs : 0;

    const DrawLines lines = DrawPosition(ActiveLines, PickIndex, Direction);
    QuestionLine = lines.questionLine;
    Label1->SetCaption(WordList->Strings(lines.shownLine));
    const std::array<TButton *, 4> choices = Choices();
    for (size_t k = 0; k < 4; ++k)
        choices[k]->SetCaption(WordList->Strings(lines.choiceLines[k]));
    AnswerLine = lines.answerLine;
}
