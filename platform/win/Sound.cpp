// Sounds through Windows' own sound service, as the program always played them there.

#include "Sound.h"

#include "DataFiles.h"

#include <QByteArray>
#include <QFile>

#include <windows.h>

#include <mmsystem.h>

// The system's header names its own call so; this program's takes a QString.
#undef sndPlaySound

namespace {
SoundObserver &observer()
{
    static SoundObserver theObserver;
    return theObserver;
}
} // namespace

// The service is always up: nothing to start ahead of the first sound.
void StartSound()
{}

void SetSoundObserver(SoundObserver newObserver)
{
    observer() = std::move(newObserver);
}

bool sndPlaySound(const QString &name, unsigned flags)
{
    Q_UNUSED(flags); // every call is synchronous
    if (observer()) {
        observer()(name);
        return true;
    }
    // Read through Qt, so that built-in copies and folders with any name play; played from
    // memory. A name found nowhere, or a broken file, plays the system's default sound.
    QFile file(FindDataFile(name));
    const QByteArray wave = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (wave.isEmpty())
        return PlaySoundW(L"SystemDefault", nullptr, SND_ALIAS | SND_SYNC);
    return PlaySoundW(reinterpret_cast<LPCWSTR>(wave.constData()), nullptr, SND_MEMORY | SND_SYNC);
}
