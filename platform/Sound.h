#pragma once
// The system sound call the quiz uses: plays a wave file and, with SND_SYNC, returns only
// when it has finished. A name found nowhere plays the default sound; with no audio device
// the call returns at once, silently.

#include <QString>
#include <functional>

constexpr unsigned SND_SYNC = 0x0000;

bool sndPlaySound(const QString &name, unsigned flags);
// Starts the audio system in the background, so that the first sound finds it ready; the
// first sound starts it itself when this was never called.
void StartSound();

// Tests install an observer: it is told every name asked for, and nothing is played.
using SoundObserver = std::function<void(const QString &name)>;
void SetSoundObserver(SoundObserver observer);
