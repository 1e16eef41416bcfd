#pragma once
// A menu item as the library has it: a caption, a check mark that only the program's code
// changes (a click never toggles it), sub-items, and a Click signal for its handler.

#include "AnsiString.h"

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

class TMenuItem : public QObject
{
    Q_OBJECT
public:
    TMenuItem(const AnsiString &caption, QObject *parent);
    ~TMenuItem() override;

    const AnsiString &Caption() const { return m_caption; }
    void SetCaption(const AnsiString &caption);
    // Off for an item whose caption comes from a file: an '&' in it is shown as written.
    void SetShowAccelChar(bool show);
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    void Add(TMenuItem *item);
    void AddTo(QMenuBar *bar);
    QAction *Action() const { return m_action; }
    QMenu *SubMenu() const { return m_menu; }
    // Does what a person's click does.
    void Click();

Q_SIGNALS:
    void Clicked();

private:
    QString shownCaption() const;

    AnsiString m_caption;
    bool m_showAccelChar = true;
    bool m_checked = false;
    QAction *m_action;
    QMenu *m_menu = nullptr;
};
