#pragma once
// What changes on screen without moving the keyboard focus (a verdict, the next question, the
// seconds left), said to assistive technology as a notification that appears: the route that
// screen readers speak whatever has the focus. Nothing is shown.
// Texts announced in one turn of the event loop are said together, in order, so that the
// verdict is not cut short by the question that follows it.

#include <QString>
#include <functional>

// Said once the present event is handled, or delayMs later: after a window that opens now
// has been announced by the screen reader itself.
void Announce(const QString &text, int delayMs = 0);
// Said once the window that comes to the front now (one that opens, or the one that a
// dialog's closing brings back) has been announced by the screen reader.
void AnnounceAfterWindow(const QString &text);
// Said once the screen reader has had time to read what was announced before (at its usual
// pace), if that comes within forMs and nothing else has been announced meanwhile; else not at
// all: a figure that holds for a second is wrong when heard after it.
void AnnounceWhileTrue(const QString &text, int forMs);
// Whether text is one of the sentences that the present event announces.
bool IsBeingAnnounced(const QString &text);

// Tests install an observer: it is told every text as it is said, whether or not assistive
// technology listens.
using AnnouncementObserver = std::function<void(const QString &text)>;
void SetAnnouncementObserver(AnnouncementObserver observer);
