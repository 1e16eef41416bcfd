#pragma once
// The system sound call the quiz uses: plays a wave file and, with SND_SYNC, returns only
// when it has finished. A name found nowhere plays the default sound; with no audio device
// the call returns at once, silently.

#include <QString>
#include <functional>

constexpr unsigned SND_SYNC = 0x0000;

bool sndPlaySound(const QString &name, unsigned flags);

// Tests install an observer: it is told every name asked for, and nothing is played.
using SoundObserver = std::function<void(const QString &name)>;
void SetSoundObserver(SoundObserver observer);
