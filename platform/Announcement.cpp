#include "Announcement.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <utility>

namespace {

// What the present event has announced so far; said together once it is handled.
class Announcer : public QObject
{
public:
    QStringList pending;
    // The notifications said last, newest at the end. Each text is a notification of its own:
    // a screen reader that falls behind drops an older event of the same object as a duplicate.
    std::deque<QObject *> said;
};

// One text said: an object without a widget, so that nothing is drawn and the keyboard focus
// cannot land on it.
class Notification : public QObject
{
public:
    explicit Notification(const QString &text, QObject *parent) : QObject(parent), text(text) {}
    const QString text;
};

class NotificationAccessible : public QAccessibleObject
{
public:
    explicit NotificationAccessible(Notification *notification) : QAccessibleObject(notification) {}

    QAccessibleInterface *parent() const override
    {
        QWidget *window = QApplication::activeWindow();
        return QAccessible::queryAccessibleInterface(window ? static_cast<QObject *>(window) : qApp);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Notification *>(object())->text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface *notificationFactory(const QString &, QObject *object)
{
    auto *notification = dynamic_cast<Notification *>(object);
    return notification ? new NotificationAccessible(notification) : nullptr;
}

// A screen reader reads a notification's name after the event: the last few stay.
constexpr size_t kNotificationsKept = 8;

AnnouncementObserver &observer()
{
    static AnnouncementObserver theObserver;
    return theObserver;
}

Announcer *announcer()
{
    static QPointer<Announcer> theAnnouncer;
    if (!theAnnouncer && QCoreApplication::instance()) {
        static const bool installed = [] {
            QAccessible::installFactory(notificationFactory);
            return true;
        }();
        (void)installed;
        theAnnouncer = new Announcer;
        theAnnouncer->setParent(QCoreApplication::instance());
    }
    return theAnnouncer;
}

void say(Announcer *announcer)
{
    if (announcer->pending.isEmpty())
        return;
    const QString text = std::exchange(announcer->pending, {}).join(QStringLiteral("。 "));
    if (observer())
        observer()(text);
    if (!QAccessible::isActive())
        return;
    auto *notification = new Notification(text, announcer);
    announcer->said.push_back(notification);
    if (announcer->said.size() > kNotificationsKept) {
        delete announcer->said.front();
        announcer->said.pop_front();
    }
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace

void Announce(const QString &text, int delayMs)
{
    Announcer *theAnnouncer = announcer();
    const QString trimmed = text.trimmed();
    if (!theAnnouncer || trimmed.isEmpty())
        return;
    if (delayMs > 0) {
        QTimer::singleShot(delayMs, theAnnouncer, [trimmed] { Announce(trimmed); });
        return;
    }
    if (theAnnouncer->pending.isEmpty())
        QTimer::singleShot(0, theAnnouncer, [theAnnouncer] { say(theAnnouncer); });
    theAnnouncer->pending << trimmed;
}

void SetAnnouncementObserver(AnnouncementObserver observer)
{
    ::observer() = std::move(observer);
}
