#include "Unit2.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *owner) : TForm(owner)
{
    SetCaption("☆ お疲れ様でした。"_sjis);
    OnCreate = [this](TObject *sender) { FormCreate(sender); };
}

void TForm2::FormCreate(TObject *) {}

void TForm2::AppendLog(const AnsiString &) {}
