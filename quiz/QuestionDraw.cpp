#include "Pelmart.h"

#include "Application.h"
#include "DrawArithmetic.h"
#include "Exceptions.h"
#include "QuestionHeader.h"
#include "Random.h"

#include <memory>

void TForm1::RequireFourPairs(const TStringList &list)
{
    // Three distractors follow the asked pair, so fewer than four pairs cannot fill the buttons.
    if (WholePairLines(list) < HeaderLines + 2 * MinimumPairs)
        throw Exception(QStringLiteral("問題が4組未満のため出題できません"));
}

// The pass has run out: the file's lines again, in the file's order, every pair back in play.
// A file that is gone, cannot be read or no longer holds four pairs must not stop the round:
// the learner is told, and the list in memory plays on as it stands, every pair back in play.
void TForm1::NewPass()
{
    Label1->SetCaption("??");
    ActiveLines = WholePairLines();
    GuardEvent([this] {
        auto lines = std::make_unique<TStringList>();
        lines->LoadFromFile(QuestionFile);
        RequireFourPairs(*lines);
        delete WordList;
        WordList = lines.release();
        ActiveLines = WholePairLines();
    });
}

void TForm1::SetQuestion()
{
    RequireFourPairs(*WordList);
    if (ActiveLines <= 4)
        NewPass();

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
