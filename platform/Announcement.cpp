#include "Announcement.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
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
    // When the screen reader will have read what was said, by the clock below.
    QElapsedTimer clock;
    qint64 readUntilMs = 0;
    // Counts the texts announced: one waiting for the reader knows whether another came first.
    quint64 announced = 0;

    // A screen reader stops speaking at a key (Orca does): what it was reading is over.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            readUntilMs = 0;
        return false;
    }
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

// How long a screen reader takes to announce a window that has come to the front.
constexpr int kWindowAnnouncedMs = 800;

// A screen reader's pace for Japanese with English words, a little slower than Orca's default
// voice (a question and its choices, 33 characters, in 3.5 s): a text is held back until
// what came before it has surely been read.
constexpr qint64 kCharactersPerSecond = 9;
// What a screen reader adds to each: what it is ("notification") and the pauses between its
// sentences.
constexpr qint64 kAddedToEachMs = 1500;

// A screen reader reads a notification's name after the event: the last few stay.
constexpr size_t kNotificationsKept = 8;

// Between the sentences of one announcement.
QString sentenceBreak()
{
    return QStringLiteral("。 ");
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
            QAccessible::installFactory(notificationFactory);
            return true;
        }();
        (void)installed;
        theAnnouncer = new Announcer;
        theAnnouncer->setParent(QCoreApplication::instance());
        theAnnouncer->clock.start();
        QCoreApplication::instance()->installEventFilter(theAnnouncer);
    }
    return theAnnouncer;
}

void say(Announcer *announcer)
{
    if (announcer->pending.isEmpty())
        return;
    const QString text = std::exchange(announcer->pending, {}).join(sentenceBreak());
    if (observer())
        observer()(text);
    if (!QAccessible::isActive())
        return;
    // Screen readers queue what they are told: this is read once what came before is.
    const qint64 now = announcer->clock.elapsed();
    announcer->readUntilMs =
        std::max(now, announcer->readUntilMs) + kAddedToEachMs + text.size() * 1000 / kCharactersPerSecond;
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
    ++theAnnouncer->announced;
}

void AnnounceAfterWindow(const QString &text)
{
    Announce(text, kWindowAnnouncedMs);
}

namespace {

void sayWhenRead(Announcer *announcer, const QString &text, qint64 untilMs, quint64 announced)
{
    if (announcer->announced != announced)
        return; // something newer was said: the text no longer holds
    const qint64 now = announcer->clock.elapsed();
    if (now >= announcer->readUntilMs) {
        Announce(text);
        return;
    }
    if (announcer->readUntilMs < untilMs)
        QTimer::singleShot(announcer->readUntilMs - now, announcer,
                           [=] { sayWhenRead(announcer, text, untilMs, announced); });
}

} // namespace

void AnnounceWhileTrue(const QString &text, int forMs)
{
    if (Announcer *theAnnouncer = announcer())
        sayWhenRead(theAnnouncer, text, theAnnouncer->clock.elapsed() + forMs, theAnnouncer->announced);
}

bool IsBeingAnnounced(const QString &text)
{
    const Announcer *theAnnouncer = announcer();
    if (!theAnnouncer)
        return false;
    const QString sentence = text.trimmed();
    for (const QString &pending : theAnnouncer->pending)
        if (pending.split(sentenceBreak()).contains(sentence))
            return true;
    return false;
}

void SetAnnouncementObserver(AnnouncementObserver observer)
{
    ::observer() = std::move(observer);
}
