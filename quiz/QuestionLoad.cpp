#include "Pelmart.h"

#include "DataFiles.h"
#include "Exceptions.h"
#include "LongTask.h"
#include "NumberReading.h"
#include "QuestionHeader.h"

#include <QDir>
#include <QFileInfo>

#include <climits>
#include <memory>

void TForm1::BitBtn1Click(TObject *)
{
    Timer1->SetEnabled(false);

    OpenDialog1->FilterIndex = 1;
    OpenDialog1->InitialDir = LoadFolder();
    if (!(OpenDialog1->Execute() && LoadQuestionFile(OpenDialog1->FileName)) && QuestionFile.isEmpty()) {
        // Nothing loaded yet: START would have nothing to ask.
        return;
    }
    LoadingDone();
}

// As if the file had been chosen in the Load dialog: its folder becomes the current one and
// the next Load opens there with it selected. A file that is not loaded changes nothing.
void TForm1::OpenAtStart(const QString &path)
{
    Timer1->SetEnabled(false);
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (!LoadQuestionFile(file))
        return; // the learner cancelled the reading of a large file
    OpenDialog1->FileName = file;
    QDir::setCurrent(QFileInfo(file).absolutePath());
    LoadingDone();
}

void TForm1::SetRunOptions(const RunOptions &options)
{
    Run = options;
}

void TForm1::LoadingDone()
{
    BitBtn3->setEnabled(true);
    BitBtn4->setEnabled(true);
    BitBtn3->setFocus();
}

// The first time, the dialog starts among the sample question files.
QString TForm1::LoadFolder() const
{
    return OpenDialog1->InitialDir.isEmpty() ? SamplesFolder() : OpenDialog1->InitialDir;
}

void TForm1::PrepareLoad()
{
    OpenDialog1->Prepare(LoadFolder());
}

// A large file is read beside the window, which keeps answering; the learner may cancel.
// The title is taken out there too: a copy of a line of a hundred megabytes is no instant.
std::optional<TForm1::ReadFile> TForm1::ReadQuestionFile(const QString &path)
{
    return ReadFileBeside<ReadFile>(this, path, [](AnsiString bytes) {
        ReadFile read{std::make_unique<TStringList>(), {}};
        read.lines->SetText(bytes);
        if (read.lines->Count() > 0)
            read.title = read.lines->Strings(0);
        return read;
    });
}

// Everything the load does once the dialog has named a file; false when the learner
// cancelled the reading of a large file.
bool TForm1::LoadQuestionFile(const QString &path)
{
    // Read and check the whole file before anything changes, so a file that cannot be
    // opened or has no header leaves the loaded test and the window as they were.
    std::optional<ReadFile> read = ReadQuestionFile(path);
    if (!read)
        return false;
    std::unique_ptr<TStringList> &lines = read->lines;
    if (lines->Count() < HeaderLines)
        throw Exception(
            QStringLiteral("ﾌｧｲﾙ %1 は問題ﾌｧｲﾙの形式ではありません (見出しの4行がありません)").arg(path));
    delete WordList;
    WordList = lines.release();
    QuestionFile = path;

    SetCaption("Pelmar " + UnicodeToSjis(QuestionFile));
    Idle = 1;
    QuestionLine = 4;
    CorrectText = "0";
    AskedText = "0";
    SetLogMode(1);
    const int lineCount = WordList->Count();
    QuestionsPerRound = QuestionsPerRoundFor(lineCount);
    CorrectCount = 0;
    AskedCount = 0;
    Ticks = 0;
    RoundsDone = 0;
    // An unpaired last line stays in the list but never plays.
    ActiveLines = WholePairLines();
    const AnsiString &title = read->title;
    Label1->SetCaption(title);
    Label2->SetCaption(CorrectText + "/" + AskedText);
    Label3->SetCaption("0 %");
    Label4->SetCaption(IntToStr(QuestionsPerRound));
    Label6->SetCaption(IntToStr((lineCount - 4) / 2));
    titl->SetCaption(title);
    Label7->SetCaption(title);
    const char *const numbers[] = {"1", "2", "3", "4"};
    const std::array<TButton *, 4> choices = Choices();
    for (size_t k = 0; k < 4; ++k) {
        choices[k]->SetCaption(numbers[k]);
        choices[k]->setEnabled(false);
    }
    TimeLimit = SecondsPerQuestion(WordList->Strings(SecondsLine));
    TimeLimit = TimeLimit > INT_MAX / Run.timeFactor ? INT_MAX : TimeLimit * Run.timeFactor;
    Label8->SetCaption(CountdownCaption(TimeLimit));
    BaseFontSize = ReadLeadingNumber(WordList->Strings(FontLine));
    if (FontSizeApplied(BaseFontSize)) {
        Label1->SetFontSize(BaseFontSize + 6);
        for (TButton *choice : choices)
            choice->SetFontSize(BaseFontSize);
    }
    BitBtn3->SetCaption("START");
    Label5->SetCaption("判定"_sjis);
    return true;
}
