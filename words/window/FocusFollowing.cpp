/*
 * Keeps a screen reader in step with the keyboard focus. An application-wide event filter
 * remembers the widget that has just gained the focus, and an accessibility update handler holds
 * back that widget's caret and selection events until its focus event has passed. The same filter
 * waits a moment after a dialog is hidden and activates the window it belongs to if no visible
 * window is active.
 */
#include "FocusFollowing.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kSettleMs = 100;

// The widget that is being given the focus, until its focus has been reported.
QPointer<QObject> &gainingFocus()
{
    static QPointer<QObject> theWidget;
    return theWidget;
}

QAccessible::UpdateHandler &handlerBefore()
{
    static QAccessible::UpdateHandler theHandler = nullptr;
    return theHandler;
}

void passInFocusOrder(QAccessibleEvent *event)
{
    const bool caret =
        event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged;
    if (caret && event->object() && event->object() == gainingFocus())
        return;
    // The focus is now reported, so the caret events after it go through.
    if (event->type() == QAccessible::Focus && event->object() == gainingFocus())
        gainingFocus() = nullptr;
    if (QAccessible::UpdateHandler before = handlerBefore()) {
        before(event);
        return;
    }
    // updateAccessibility would call this same handler again without end; taking it out lets the
    // event reach the platform, and it is put back afterwards.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passInFocusOrder);
}

class FocusFollower : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            gainingFocus() = watched;
            // A focus that is not reported (its window is not active) holds back nothing later.
            QTimer::singleShot(0, this, [watched = QPointer<QObject>(watched)] {
                if (gainingFocus() == watched)
                    gainingFocus() = nullptr;
            });
        } else if (event->type() == QEvent::Hide) {
            const auto *dialog = qobject_cast<QDialog *>(watched);
            if (QWidget *owner =
                    dialog && dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr)
                // Once the display has moved the focus, if it has moved it nowhere.
                QTimer::singleShot(kSettleMs, owner, [owner] {
                    const QWidget *active = QApplication::activeWindow();
                    if (owner->isVisible() && (!active || !active->isVisible()))
                        owner->activateWindow();
                });
        }
        // The filter just watches: false lets the event go on to its widget.
        return false;
    }
};

} // namespace

void FollowFocusForScreenReaders(QApplication &application)
{
    application.installEventFilter(new FocusFollower(&application));
    handlerBefore() = QAccessible::installUpdateHandler(passInFocusOrder);
}
