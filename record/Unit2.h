#pragma once
// TForm2, the result window: the answer log (the text of Memo1, Shift-JIS with CR LF between
// lines), the figures of the last round, the summary line and the record files.
// The quiz appends its log lines through AppendLog and shows the window with Show; the
// window reads the figures, the title and the record path from the quiz session it is handed.

#include "Controls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "QuizSession.h"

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
    // The session whose figures, title and record path the window shows.
    void ShowFiguresOf(const QuizSession *session) { m_session = session; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Before it is handed a session (while the window is made) it shows an empty quiz's.
    const QuizSession &Quiz() const;

    const QuizSession *m_session = nullptr;
};

extern TForm2 *Form2;
