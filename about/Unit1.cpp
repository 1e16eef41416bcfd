#include "Unit1.h"

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *owner) : TForm(owner)
{
    SetCaption("ﾊﾞｰｼﾞｮﾝ情報"_sjis);
}
