#include "Pelmart.h"

#include "FileBytes.h"
#include "Unit2.h"

void TForm1::N6Click(TObject *)
{
    OpenDialog1->FilterIndex = 2;
    if (!OpenDialog1->Execute())
        return;
    // Read first: a file that cannot be opened leaves the log and RecordFile as they were.
    const AnsiString text = ReadFileBytes(OpenDialog1->FileName);
    RecordFile = OpenDialog1->FileName;
    Form2->Memo1->SetText(text);
}

void TForm1::Record1Click(TObject *)
{
    Form2->Show();
}
