#include "Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

TMenuItem::TMenuItem(const AnsiString &caption, QObject *parent)
    : QObject(parent), m_action(new QAction(this))
{
    SetCaption(caption);
    connect(m_action, &QAction::triggered, this, &TMenuItem::Click);
}

TMenuItem::~TMenuItem()
{
    delete m_menu;
}

void TMenuItem::SetCaption(const AnsiString &caption)
{
    m_caption = caption;
    // A separator is a line only: the style would draw its text beside the line.
    const bool separator = caption == "-";
    m_action->setSeparator(separator);
    m_action->setText(separator ? QString() : shownCaption());
    if (m_menu)
        m_menu->setTitle(shownCaption());
}

void TMenuItem::SetShowAccelChar(bool show)
{
    m_showAccelChar = show;
    SetCaption(m_caption);
}

QString TMenuItem::shownCaption() const
{
    return m_showAccelChar ? ShownText(m_caption) : LiteralAmpersands(ShownText(m_caption));
}

void TMenuItem::SetChecked(bool checked)
{
    m_checked = checked;
    m_action->setCheckable(true);
    const QSignalBlocker blocker(m_action);
    m_action->setChecked(checked);
}

bool TMenuItem::Enabled() const
{
    return m_action->isEnabled();
}

void TMenuItem::SetEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

void TMenuItem::Add(TMenuItem *item)
{
    if (!m_menu) {
        m_menu = new QMenu(shownCaption());
        m_menu->menuAction()->setObjectName(objectName());
        delete m_action;
        m_action = m_menu->menuAction();
    }
    m_menu->addAction(item->Action());
}

void TMenuItem::AddTo(QMenuBar *bar)
{
    bar->addAction(m_action);
}

void TMenuItem::Click()
{
    // Qt has already flipped a checkable action; the mark is the program's to set.
    if (m_action->isCheckable() && m_action->isChecked() != m_checked) {
        const QSignalBlocker blocker(m_action);
        m_action->setChecked(m_checked);
    }
    Q_EMIT Clicked();
}
