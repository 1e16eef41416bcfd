#include "Pelmart.h"

#include "Announcement.h"
#include "LongTask.h"
#include "Unit2.h"

// A round under way ends first, as a click on the countdown ends it: no time-out counts while
// the dialog and the reading hold the window, and no line is logged into the log the record
// replaces.
void TForm1::N6Click(TObject *)
{
    m_session.Abort();
    OpenDialog1->FilterIndex = 2;
    if (!OpenDialog1->Execute())
        return;
    // Read first: a file that cannot be opened leaves the log and the record path as they were.
    // A large one is read and decoded beside the window, which keeps answering.
    const QString path = OpenDialog1->FileName;
    const TMemo::Look look = Form2->Memo1->DocumentLook();
    std::optional<TMemo::Prepared> log = ReadFileBeside<TMemo::Prepared>(
        this, path, [&look](AnsiString bytes) { return TMemo::Prepare(bytes, &look); });
    if (!log)
        return;
    m_session.SetRecordFile(path);
    Form2->Memo1->SetPrepared(std::move(*log));
    AnnounceAfterWindow(
        QStringLiteral("記録ファイルを開きました: %1。 ヘルプ メニューの 記録ファイルを表示 で読めます")
            .arg(path));
}

void TForm1::Record1Click(TObject *)
{
    Form2->Show();
}
