#pragma once
// TForm2, the result window: holds the answer log.

#include "Forms.h"

class TForm2 : public TForm
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *owner);
    void FormCreate(TObject *Sender);
    // Adds a line at the end of the answer log (the quiz's log lines use this).
    void AppendLog(const AnsiString &line);
};

extern TForm2 *Form2;
