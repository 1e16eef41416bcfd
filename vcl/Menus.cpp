/*
 * Wraps a QAction, or a QMenu once sub-items are added, as a menu item whose check mark follows
 * only SetChecked. A trigger from Qt reaches Click, which puts the mark back to m_checked, runs
 * the handlers through Clicked and then announces the mark they left. The first SetChecked also
 * installs an accessibility factory, so that screen readers get the item's name with its mark in
 * words. Sub-items are added before the item itself is put into a menu or bar, because the first
 * Add replaces its action.
 */
#include "Menus.h"

#include "Announcement.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>

namespace {

QString markInWords(bool checked)
{
    return checked ? QStringLiteral("チェックあり") : QStringLiteral("チェックなし");
}

// An item with a check mark, read with the mark in words ("全問記録 チェックなし"): a screen
// reader says a menu item's mark only when it is set, and says it in its own language.
class CheckItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit CheckItemAccessible(QAction *action) : m_action(action) {}

    // A screen reader may hold this object after the action is deleted; the QPointer is then null
    // and the interface reports itself invalid.
    bool isValid() const override { return m_action && menu(); }
    QObject *object() const override { return m_action; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(menu()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !m_action)
            return {};
        return WithoutMnemonic(m_action->text()) + QLatin1Char(' ') + markInWords(m_action->isChecked());
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        const QMenu *shown = menu();
        if (!shown)
            return {};
        // actionGeometry is relative to the menu: an item at (0, 20) in a menu at (100, 50) is
        // reported at (100, 70).
        const QRect item = shown->actionGeometry(m_action);
        return QRect(shown->mapToGlobal(item.topLeft()), item.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QMenu *shown = menu();
        state.invisible = !shown || !shown->isVisible();
        state.focusable = true;
        state.focused = shown && shown->activeAction() == m_action;
        state.checkable = true;
        state.checked = m_action && m_action->isChecked();
        state.disabled = !m_action || !m_action->isEnabled();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        // Going through the QAction makes a screen reader's press run TMenuItem::Click as a mouse
        // click does, and do nothing on a disabled item.
        if (action == pressAction() && m_action)
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QMenu *menu() const
    {
        // An action can sit in several widgets, a menu bar among them; the first QMenu found
        // counts as its menu.
        if (m_action)
            for (QObject *owner : m_action->associatedObjects())
                if (auto *shown = qobject_cast<QMenu *>(owner))
                    return shown;
        return nullptr;
    }

    QPointer<QAction> m_action;
};

QAccessibleInterface *checkItemFactory(const QString &className, QObject *object)
{
    auto *action = className == QLatin1String("QAction") ? qobject_cast<QAction *>(object) : nullptr;
    // Null leaves the object to Qt's other factories. An item with sub-items is not matched, as
    // its action has the QMenu for parent.
    return action && action->isCheckable() && qobject_cast<TMenuItem *>(action->parent())
               ? new CheckItemAccessible(action)
               : nullptr;
}

} // namespace

TMenuItem::TMenuItem(const AnsiString &caption, QObject *parent)
    : QObject(parent), m_action(new QAction(this))
{
    SetCaption(caption);
    connect(m_action, &QAction::triggered, this, &TMenuItem::Click);
}

TMenuItem::~TMenuItem()
{
    // The menu has no Qt parent, so it is deleted here, and its menuAction with it. Without
    // sub-items this is null and the action goes as a child of this object.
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
    static const bool readable = [] {
        QAccessible::installFactory(checkItemFactory);
        return true;
    }();
    (void)readable;
    m_checked = checked;
    // Even SetChecked(false) makes the item checkable, which is what the factory and Click look
    // for.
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
        // The old action takes its Click connection, mark and enabled state with it, and leaves
        // any menu or bar it was in. Pointers got from Action() earlier are dangling after this.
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
    // With m_checked false, a click flips the action on and it is set back off; a handler calling
    // SetChecked(true) then makes the announcement end in チェックあり.
    Q_EMIT Clicked();
    // The mark is set by the handler, if at all: what it shows now is said.
    if (m_action->isCheckable())
        Announce(WithoutMnemonic(m_action->text()) + QLatin1Char(' ') + markInWords(m_checked));
}
