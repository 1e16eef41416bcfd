#include "Unit2.h"

#include "Announcement.h"
#include "Application.h"
#include "FileBytes.h"
#include "RecordFile.h"

#include <QDate>
#include <QShortcut>
#include <QShowEvent>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *owner) : TForm(owner)
{
    setupUi(this);

    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->Filter = "記録ﾌｧｲﾙ (*.rec)|*.rec|テキストファイル (*.txt)|*.txt|すべて (*.*)|*.*"_sjis;

    VclConnect(BtnInsert, &QPushButton::clicked, this, &TForm2::BtnInsertClick);
    // Escape leaves the window as its close button does: the keyboard's way out.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, BitBtn1, &QAbstractButton::click);
    VclConnect(BtnWrite, &QPushButton::clicked, this, &TForm2::BtnWriteClick);

    SetCaption("☆ お疲れ様でした。"_sjis);
    SetClientSize(452, 345);
    Edit1->setFocus();
    m_position = Position::ScreenCenter;
    OnCreate = [this](TObject *sender) { FormCreate(sender); };
}

const QuizSession &TForm2::Quiz() const
{
    static const QuizSession none;
    return m_session ? *m_session : none;
}

void TForm2::FormCreate(TObject *)
{
    Label2->SetCaption(IntToStr(Quiz().Percent()));
    Label3->SetCaption(IntToStr(Quiz().AskedCount()));
    Label4->SetCaption(DateToStr(QDate::currentDate()));
}

// Only a showing asked for by the program refreshes the figures; a window coming back from
// the task bar gets a spontaneous show event and keeps them.
void TForm2::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    if (event->spontaneous())
        return;
    // The name field is entered with its text selected, as a tab into it does: a name typed
    // then replaces the "NAME" shown instead of following it.
    Edit1->selectAll();
    GuardEvent([this] { FormCreate(this); });
}

void TForm2::BtnInsertClick(TObject *)
{
    const AnsiString line = ComposeSummaryLine(Edit1->Text(), Label2->Caption(), Label3->Caption(),
                                               Label4->Caption(), Quiz().Title());
    AppendLog(line);
    // Nothing else shows the learner who cannot see the log that the line is there.
    Announce(QStringLiteral("書き込みました: %1").arg(SjisToUnicode(line)));
}

void TForm2::BtnWriteClick(TObject *)
{
    SaveDialog1->FileName = Quiz().RecordFile();
    if (!SaveDialog1->Execute())
        return;
    WriteFileBytes(SaveDialog1->FileName, Memo1->Text());
    AnnounceAfterWindow(QStringLiteral("保存しました: %1").arg(SaveDialog1->FileName));
}

void TForm2::AppendLog(const AnsiString &line)
{
    Memo1->AddLine(line);
}
