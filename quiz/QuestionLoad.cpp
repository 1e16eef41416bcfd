#include "Pelmart.h"

#include "DataFiles.h"
#include "LongTask.h"
#include "QuestionHeader.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

void TForm1::BitBtn1Click(TObject *)
{
    m_session.StopCountdown();

    OpenDialog1->FilterIndex = 1;
    OpenDialog1->InitialDir = LoadFolder();
    if (!(OpenDialog1->Execute() && LoadQuestionFile(OpenDialog1->FileName)) &&
        m_session.QuestionFile().isEmpty()) {
        // Nothing loaded yet: START would have nothing to ask.
        return;
    }
    LoadingDone();
}

// As if the file had been chosen in the Load dialog: its folder becomes the current one and
// the next Load opens there with it selected. A file that is not loaded changes nothing.
void TForm1::OpenAtStart(const QString &path)
{
    m_session.StopCountdown();
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (!LoadQuestionFile(file))
        return; // the learner cancelled the reading of a large file
    OpenDialog1->FileName = file;
    QDir::setCurrent(QFileInfo(file).absolutePath());
    LoadingDone();
}

void TForm1::SetRunOptions(const RunOptions &options)
{
    m_speak = options.speak;
    m_session.SetRunOptions(options);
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

namespace {
struct ReadFile
{
    std::unique_ptr<TStringList> lines;
    AnsiString title;
};
} // namespace

// Everything the load does once the dialog has named a file; false when the learner
// cancelled the reading of a large file. The whole file is read and checked before anything
// changes, so a file that cannot be opened or has no header leaves the loaded test and the
// window as they were. A large file is read beside the window, which keeps answering; the
// title is taken out there too: a copy of a line of a hundred megabytes is no instant.
bool TForm1::LoadQuestionFile(const QString &path)
{
    std::optional<ReadFile> read = ReadFileBeside<ReadFile>(this, path, [](AnsiString bytes) {
        ReadFile read{std::make_unique<TStringList>(), {}};
        read.lines->SetText(bytes);
        if (read.lines->Count() > 0)
            read.title = read.lines->Strings(0);
        return read;
    });
    if (!read)
        return false;
    m_session.Load(path, std::move(read->lines), read->title);
    ShowLoaded();
    return true;
}

void TForm1::ShowLoaded()
{
    const QuizSession &s = m_session;
    SetCaption("Pelmar " + UnicodeToSjis(s.QuestionFile()));
    SetLogMode(s.WrongOnly());
    const AnsiString &title = s.Title();
    Label1->SetCaption(title);
    Label2->SetCaption(s.CorrectText() + "/" + s.AskedText());
    Label3->SetCaption("0 %");
    Label4->SetCaption(IntToStr(s.QuestionsPerRound()));
    Label6->SetCaption(IntToStr(PairCount(s.WordList().Count())));
    titl->SetCaption(title);
    Label7->SetCaption(title);
    const std::array<TButton *, 4> choices = Choices();
    for (size_t k = 0; k < 4; ++k) {
        choices[k]->SetCaption(s.Choice(int(k)));
        choices[k]->setEnabled(false);
    }
    Label8->SetCaption(CountdownCaption(s.TimeLimit()));
    if (FontSizeApplied(s.BaseFontSize())) {
        Label1->SetFontSize(s.BaseFontSize() + 6);
        for (TButton *choice : choices)
            choice->SetFontSize(s.BaseFontSize());
    }
    BitBtn3->SetCaption("START");
    Label5->SetCaption("判定"_sjis);
}
