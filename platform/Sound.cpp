#include "Sound.h"

#include "DataFiles.h"

#include <QByteArray>
#include <QFile>

#include <SDL.h>

#include <algorithm>
#include <dlfcn.h>
#include <future>

namespace {

// Played for a name found nowhere, as the system plays its default sound.
const QString kDefaultSound = QStringLiteral("default.wav");

SoundObserver &observer()
{
    static SoundObserver theObserver;
    return theObserver;
}

// SDL is loaded and its audio started on a thread of its own, ahead of the first sound: it
// pulls in the sound servers' libraries, which the start of the program need not wait for.
// Once it or the device has failed the program stays silent for the rest of the run rather
// than retrying (and complaining) on every answer.
struct Sdl
{
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_QueueAudio) QueueAudio;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize;
    decltype(&SDL_GetTicks64) GetTicks64;
    decltype(&SDL_Delay) Delay;
};
Sdl sdl{};

template <typename Call> bool find(void *library, const char *name, Call &call)
{
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

bool startAudio()
{
    void *library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    const bool found =
        find(library, "SDL_SetHint", sdl.SetHint) && find(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
        find(library, "SDL_RWFromConstMem", sdl.RWFromConstMem) &&
        find(library, "SDL_LoadWAV_RW", sdl.LoadWAV_RW) && find(library, "SDL_FreeWAV", sdl.FreeWAV) &&
        find(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
        find(library, "SDL_QueueAudio", sdl.QueueAudio) &&
        find(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
        find(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
        find(library, "SDL_GetQueuedAudioSize", sdl.GetQueuedAudioSize) &&
        find(library, "SDL_GetTicks64", sdl.GetTicks64) && find(library, "SDL_Delay", sdl.Delay);
    if (!found)
        return false;
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "PelmarTEST");
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // Finding the device is the slow part of the first sound: done here, where nobody waits.
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    const SDL_AudioDeviceID device =
        sdl.OpenAudioDevice(nullptr, 0, &wanted, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device == 0)
        return false;
    sdl.CloseAudioDevice(device);
    return true;
}

std::shared_future<bool> audioStart;
bool deviceFailed = false;

bool audioReady()
{
    StartSound();
    return audioStart.get() && !deviceFailed;
}

struct Wave
{
    SDL_AudioSpec spec{};
    Uint8 *samples = nullptr;
    Uint32 length = 0;

    ~Wave()
    {
        if (samples)
            sdl.FreeWAV(samples);
    }
};

// Files and built-in copies alike are read through Qt, so ":/data/…" and paths outside the
// local 8-bit encoding both work.
bool loadWave(const QString &path, Wave &wave)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    SDL_RWops *stream = sdl.RWFromConstMem(bytes.constData(), int(bytes.size()));
    if (!stream)
        return false;
    return sdl.LoadWAV_RW(stream, 1, &wave.spec, &wave.samples, &wave.length) != nullptr;
}

bool playToEnd(const Wave &wave)
{
    SDL_AudioSpec wanted = wave.spec;
    // A small device buffer keeps the wait after the last sample short.
    wanted.samples = 1024;
    wanted.callback = nullptr;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = sdl.OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        deviceFailed = true;
        return false;
    }
    if (sdl.QueueAudio(device, wave.samples, wave.length) != 0) {
        sdl.CloseAudioDevice(device);
        return false;
    }

    const int bytesPerSecond =
        std::max(1, obtained.freq * obtained.channels * int(SDL_AUDIO_BITSIZE(obtained.format)) / 8);
    const Uint32 soundMs = Uint32(Uint64(wave.length) * 1000 / Uint64(bytesPerSecond));
    const Uint32 bufferMs = Uint32(obtained.samples) * 1000 / Uint32(std::max(1, obtained.freq)) + 1;
    // A device that stops taking data must not hang the program.
    const Uint64 deadline = sdl.GetTicks64() + 2 * (soundMs + bufferMs) + 1000;

    sdl.PauseAudioDevice(device, 0);
    while (sdl.GetQueuedAudioSize(device) > 0 && sdl.GetTicks64() < deadline)
        sdl.Delay(5);
    // The queue is empty once the device has taken the last chunk, which still has to be heard.
    sdl.Delay(bufferMs);
    sdl.CloseAudioDevice(device);
    return true;
}

} // namespace

void StartSound()
{
    if (!audioStart.valid())
        audioStart = std::async(std::launch::async, startAudio).share();
}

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
