#include "Unit1.h"

#include "Application.h"
#include "ProgramInfo.h"

#include <QKeyEvent>

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *owner) : TForm(owner)
{
    setupUi(this);

    SetCaption("ﾊﾞｰｼﾞｮﾝ情報"_sjis);
    setWindowIcon(ProgramInfo::MainIcon());
    // A fixed dialog frame with a close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(283, 193);
    move(188, 150);

    ProgramIcon->setPixmap(ProgramInfo::MainIconPicture());
    ProductName->SetCaption(UnicodeToSjis(ProgramInfo::ProductName()));
    Version->SetCaption(UnicodeToSjis(QStringLiteral("Version %1 ").arg(ProgramInfo::ProductVersion())));
    URLLabel1->SetCaption(PELMAR_MAKER_URL);

    VclConnect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::OKButtonClick(TObject *)
{
    Hide();
    Application->MainForm()->Show();
}

// OK is the default button wherever the focus is; Escape closes the box as OK does, so that
// a learner on the keyboard alone leaves it the way dialogs are left.
void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        OKButton->click();
        return;
    }
    TForm::keyPressEvent(event);
}
