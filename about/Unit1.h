#pragma once
// TAboutBox, the version window.

#include "Forms.h"

class TAboutBox : public TForm
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *owner);
};

extern TAboutBox *AboutBox;
