#include "Announcement.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// The source of every announcement: an object without a widget, so that nothing is drawn and
// the keyboard focus cannot land on it.
class Announcer : public QObject
{
public:
    QString said;        // the text said last
    QStringList pending; // what the present event has announced so far
};

// Its notification: named after what it says, and shown again for each new text.
class AnnouncerAccessible : public QAccessibleObject
{
public:
    explicit AnnouncerAccessible(Announcer *announcer) : QAccessibleObject(announcer) {}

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
        return t == QAccessible::Name ? static_cast<Announcer *>(object())->said : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface *announcerFactory(const QString &, QObject *object)
{
    auto *announcer = dynamic_cast<Announcer *>(object);
    return announcer ? new AnnouncerAccessible(announcer) : nullptr;
}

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
            QAccessible::installFactory(announcerFactory);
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
    announcer->said = std::exchange(announcer->pending, {}).join(QStringLiteral("。 "));
    if (observer())
        observer()(announcer->said);
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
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
