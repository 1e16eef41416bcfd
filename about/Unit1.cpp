#include "Unit1.h"

#include "Announcement.h"
#include "Application.h"
#include "ProgramInfo.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShowEvent>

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

    // A screen reader reads the box's labels line by line from a read-only text with a caret
    // that takes no room on screen: the box looks as it always has. It has the keyboard focus
    // while the box is open; Enter and Escape still reach the box.
    Reading = new QPlainTextEdit(ClientArea);
    Reading->setReadOnly(true);
    Reading->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    Reading->setGeometry(0, 0, 0, 0);
    Reading->setAccessibleName(windowTitle());
    QStringList lines;
    for (const TLabel *label :
         {static_cast<const TLabel *>(ProductName), static_cast<const TLabel *>(Version),
          static_cast<const TLabel *>(Copyright), static_cast<const TLabel *>(Comments),
          static_cast<const TLabel *>(URLLabel1)})
        lines << SjisToUnicode(label->Caption()).trimmed();
    Reading->setPlainText(lines.join(QLatin1Char('\n')));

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

void TAboutBox::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    if (event->spontaneous())
        return;
    Reading->moveCursor(QTextCursor::Start);
    Reading->setFocus();
    // After the screen reader has announced the box and the line under the caret.
    Announce(Reading->toPlainText(), 800);
}
