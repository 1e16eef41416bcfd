#pragma once
// TAboutBox, the version window: the program's icon, name and version, the maker's line and a
// link label that opens the maker's page. Created hidden at start-up as the second window; the
// main window's menu shows it beside the quiz, OK or the close box hides it again, and it lives
// until the program ends.

#include "Forms.h"
#include "URLLabel.h"

#include "ui_Unit1.h"

class QPlainTextEdit;

class TAboutBox : public TForm, public Ui::TAboutBox
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *owner);

    void OKButtonClick(TObject *Sender);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The box's texts for a screen reader, line by line (see the constructor).
    QPlainTextEdit *Reading;
};

extern TAboutBox *AboutBox;
