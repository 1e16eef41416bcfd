#include "Sound.h"

#include "DataFiles.h"

#include <QByteArray>
#include <QFile>

#include <SDL.h>

#include <algorithm>

namespace {

// Played for a name found nowhere, as the system plays its default sound.
const QString kDefaultSound = QStringLiteral("default.wav");

SoundObserver &observer()
{
    static SoundObserver theObserver;
    return theObserver;
}

// SDL audio is started on the first sound; once it or the device has failed the program stays
// silent for the rest of the run rather than retrying (and complaining) on every answer.
enum class Audio { Untried, Ready, Unavailable };
Audio audio = Audio::Untried;

bool audioReady()
{
    if (audio == Audio::Untried) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "PelmarTEST");
        audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? Audio::Ready : Audio::Unavailable;
    }
    return audio == Audio::Ready;
}

struct Wave
{
    SDL_AudioSpec spec{};
    Uint8 *samples = nullptr;
    Uint32 length = 0;

    ~Wave() { SDL_FreeWAV(samples); }
};

// Files and built-in copies alike are read through Qt, so ":/data/…" and paths outside the
// local 8-bit encoding both work.
bool loadWave(const QString &path, Wave &wave)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    SDL_RWops *stream = SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
    if (!stream)
        return false;
    return SDL_LoadWAV_RW(stream, 1, &wave.spec, &wave.samples, &wave.length) != nullptr;
}

bool playToEnd(const Wave &wave)
{
    SDL_AudioSpec wanted = wave.spec;
    // A small device buffer keeps the wait after the last sample short.
    wanted.samples = 1024;
    wanted.callback = nullptr;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        audio = Audio::Unavailable;
        return false;
    }
    if (SDL_QueueAudio(device, wave.samples, wave.length) != 0) {
        SDL_CloseAudioDevice(device);
        return false;
    }

    const int bytesPerSecond =
        std::max(1, obtained.freq * obtained.channels * int(SDL_AUDIO_BITSIZE(obtained.format)) / 8);
    const Uint32 soundMs = Uint32(Uint64(wave.length) * 1000 / Uint64(bytesPerSecond));
    const Uint32 bufferMs = Uint32(obtained.samples) * 1000 / Uint32(std::max(1, obtained.freq)) + 1;
    // A device that stops taking data must not hang the program.
    const Uint64 deadline = SDL_GetTicks64() + 2 * (soundMs + bufferMs) + 1000;

    SDL_PauseAudioDevice(device, 0);
    while (SDL_GetQueuedAudioSize(device) > 0 && SDL_GetTicks64() < deadline)
        SDL_Delay(5);
    // The queue is empty once the device has taken the last chunk, which still has to be heard.
    SDL_Delay(bufferMs);
    SDL_CloseAudioDevice(device);
    return true;
}

} // namespace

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
    if (!audioReady())
        return false;

    Wave wave;
    const QString path = FindDataFile(name);
    if (path.isEmpty() || !loadWave(path, wave)) {
        // The built-in copy is the last resort when the default sound in a data folder is broken.
        if (!loadWave(FindDataFile(kDefaultSound), wave) &&
            !loadWave(QStringLiteral(":/data/") + kDefaultSound, wave))
            return false;
    }
    return playToEnd(wave);
}
