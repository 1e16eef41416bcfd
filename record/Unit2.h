#pragma once
// TForm2, the result window: the answer log (the text of Memo1, Shift-JIS with CR LF between
// lines), the figures of the last round, the summary line and the record files.
// The quiz appends its log lines through AppendLog and shows the window with Show; the
// window reads Form1's Percent, AskedCount, RecordFile and title directly.

#include "Controls.h"
#include "Dialogs.h"
#include "Forms.h"

#include "ui_Unit2.h"

class TForm2 : public TForm, public Ui::TForm2
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *owner);

    TSaveDialog *SaveDialog1;

    // Bound to the window's creation and to every showing from hidden.
    void FormCreate(TObject *Sender);
    void BtnInsertClick(TObject *Sender);
    void BtnWriteClick(TObject *Sender);

    // Adds a line at the end of the answer log (the quiz's log lines use this). The window
    // is not shown by it.
    void AppendLog(const AnsiString &line);

protected:
    void showEvent(QShowEvent *event) override;
};

extern TForm2 *Form2;
