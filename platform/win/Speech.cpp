// Reading English words aloud on Windows, through the system's voices (SAPI's ISpVoice). The
// voice lives on a thread of its own, with COM started there: a voice that is slow to come up
// costs the learner the speech and nothing else, and speaking never waits.

#include "Speech.h"

#include <QCoreApplication>
#include <QTimer>

#include <windows.h>

#include <sapi.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

// One start of the voice, shared by the window's thread and the speech thread.
struct Voice
{
    // Guards the fields below, which both threads read or write only while holding it.
    std::mutex mutex;
    // Signalled when a request is added and when the voice is abandoned, the two things the speech
    // thread waits for.
    std::condition_variable work;
    std::deque<std::optional<QString>> asked; // a text to read, or nothing to stop reading
    bool works = false;                       // the voice came up
    bool abandoned = false;                   // StopSpeech or the time limit came first
    bool told = false;                        // the window's thread has been told the outcome
};

// The start that Speak and the others act on. The speech thread and the timer hold shared pointers
// of their own, so a Voice outlives its removal from here. The mutex inside a Voice does not cover
// this pointer.
std::shared_ptr<Voice> &current()
{
    static std::shared_ptr<Voice> theVoice;
    return theVoice;
}

SpeechObserver &observer()
{
    static SpeechObserver theObserver;
    return theObserver;
}

// Tests and sets told in one step under the lock, so only the first outcome of a start can print a
// line.
void complain(Voice &voice, const QString &why)
{
    {
        const std::lock_guard lock(voice.mutex);
        if (std::exchange(voice.told, true))
            return;
    }
    qWarning("pelmartest: no speech: %s", qUtf8Printable(why));
}

// Owns one COM reference and releases it at the end of the scope. The address of com serves as the
// out parameter of COM calls; to pass ownership on, take the pointer and leave null behind.
template <typename Com> struct Released
{
    Com *com = nullptr;
    ~Released()
    {
        if (com)
            com->Release();
    }
};

// The voice's languages, as its token lists them ("409;9").
bool SpeaksEnglish(ISpObjectToken *token)
{
    Released<ISpDataKey> attributes;
    if (FAILED(token->OpenKey(L"Attributes", &attributes.com)))
        return false;
    LPWSTR languages = nullptr;
    if (FAILED(attributes.com->GetStringValue(L"Language", &languages)))
        return false;
    const QStringList each = QString::fromWCharArray(languages).split(QLatin1Char(';'));
    CoTaskMemFree(languages);
    // The entries are hexadecimal and the primary language is the low ten bits: 0x409 and 0x809
    // both give 9, which is LANG_ENGLISH. Text that is no number converts to 0 and does not match.
    for (const QString &language : each)
        if (PRIMARYLANGID(LANGID(language.toUShort(nullptr, 16))) == LANG_ENGLISH)
            return true;
    return false;
}

// The installed voices: the user's language's first when it is English, else the first
// English one.
bool ChooseEnglishVoice(ISpVoice *voice, QString *why)
{
    Released<ISpObjectTokenCategory> category;
    Released<IEnumSpObjectTokens> tokens;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                reinterpret_cast<void **>(&category.com))) ||
        FAILED(category.com->SetId(SPCAT_VOICES, FALSE)) ||
        FAILED(category.com->EnumTokens(nullptr, nullptr, &tokens.com))) {
        *why = QStringLiteral("the system has no voices");
        return false;
    }
    // Hexadecimal without leading zeros, because it is compared as text with the token's entries:
    // 0x0809 becomes "809".
    const QString ownLanguage = QString::number(GetUserDefaultUILanguage(), 16);
    Released<ISpObjectToken> chosen;
    for (;;) {
        Released<ISpObjectToken> token;
        ULONG got = 0;
        if (tokens.com->Next(1, &token.com, &got) != S_OK || got == 0)
            break;
        if (!SpeaksEnglish(token.com))
            continue;
        // Stays null when the key or the value cannot be read; CoTaskMemFree accepts that.
        LPWSTR languages = nullptr;
        Released<ISpDataKey> attributes;
        const bool own = SUCCEEDED(token.com->OpenKey(L"Attributes", &attributes.com)) &&
                         SUCCEEDED(attributes.com->GetStringValue(L"Language", &languages)) &&
                         QString::fromWCharArray(languages)
                             .split(QLatin1Char(';'))
                             .contains(ownLanguage, Qt::CaseInsensitive);
        CoTaskMemFree(languages);
        // The first English voice is kept until one in the user's own language replaces it and
        // ends the search. With voices 409 and 809 and the user's language 809, 409 is taken, then
        // released for 809; with 407 the choice stays at 409.
        if (!chosen.com || own) {
            if (chosen.com)
                chosen.com->Release();
            // Moves the reference out of token, whose destructor would otherwise release the
            // chosen voice at the end of this round.
            chosen.com = std::exchange(token.com, nullptr);
            if (own)
                break;
        }
    }
    if (!chosen.com) {
        *why = QStringLiteral("the system has no English voice");
        return false;
    }
    if (FAILED(voice->SetVoice(chosen.com))) {
        *why = QStringLiteral("the English voice does not start");
        return false;
    }
    return true;
}

// The outcome, on the window's thread, unless the time limit or StopSpeech came first.
void tell(const std::shared_ptr<Voice> &voice, bool works, const QString &why, const SpeechStarted &started)
{
    {
        const std::lock_guard lock(voice->mutex);
        if (voice->abandoned || voice->told)
            return;
        // Only success is marked here. Were a failure marked too, complain would take it as
        // already reported and print nothing. The lock ends before complain, which takes the same
        // mutex.
        if (works)
            voice->told = true;
    }
    if (!works)
        complain(*voice, why);
    if (started)
        started(works);
}

// The speech thread from start to end: COM first, then the voice, the outcome posted to the
// window's thread, and requests served until the start is abandoned. Cleanup runs in the opposite
// order.
void runVoice(const std::shared_ptr<Voice> &voice, const SpeechStarted &started)
{
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    QString why;
    Released<ISpVoice> speaker;
    bool works = com && SUCCEEDED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                                   reinterpret_cast<void **>(&speaker.com)));
    if (!works)
        why = QStringLiteral("the system's speech service is not there");
    else
        works = ChooseEnglishVoice(speaker.com, &why);
    {
        const std::lock_guard lock(voice->mutex);
        // Checked and published under one lock, so the time limit either finds the voice working
        // or has abandoned it before this point; the two cannot both win.
        works = works && !voice->abandoned;
        voice->works = works;
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [voice, works, why, started] { tell(voice, works, why, started); }, Qt::QueuedConnection);
    std::unique_lock lock(voice->mutex);
    while (works) {
        // The condition is tested before sleeping, so a request or a stop that arrived earlier is
        // not missed.
        voice->work.wait(lock, [&voice] { return voice->abandoned || !voice->asked.empty(); });
        if (voice->abandoned)
            break;
        const std::optional<QString> text = std::move(voice->asked.front());
        voice->asked.pop_front();
        // The lock is not held during the call into the voice, so a slow Speak does not block the
        // window's thread in ask.
        lock.unlock();
        // Asynchronous, and each call first drops what is still being read.
        if (text)
            speaker.com->Speak(reinterpret_cast<LPCWSTR>(text->utf16()), SPF_ASYNC | SPF_PURGEBEFORESPEAK,
                               nullptr);
        else
            speaker.com->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
        lock.lock();
    }
    lock.unlock();
    if (speaker.com) {
        speaker.com->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
        // The reference must go before CoUninitialize. Leaving null behind keeps the destructor of
        // speaker, which runs after it, from releasing again.
        std::exchange(speaker.com, nullptr)->Release();
    }
    // Only a successful CoInitializeEx may be balanced by this call.
    if (com)
        CoUninitialize();
}

// Queues a request for the speech thread and returns. One made before the voice works is dropped,
// not kept for later, so no stale word is read once the voice comes up.
void ask(std::optional<QString> text)
{
    const std::shared_ptr<Voice> voice = current();
    if (!voice)
        return;
    const std::lock_guard lock(voice->mutex);
    if (!voice->works || voice->abandoned)
        return;
    voice->asked.push_back(std::move(text));
    voice->work.notify_one();
}

} // namespace

QStringList DefaultSpeechEngines()
{
    return {QStringLiteral("sapi")};
}

void StartSpeech(const QStringList &engines, SpeechStarted started, std::chrono::milliseconds timeLimit)
{
    Q_UNUSED(engines); // the system has one speech service
    StopSpeech();
    auto voice = std::make_shared<Voice>();
    current() = voice;
    // Detached, so nobody joins a thread that is stuck starting the voice; its copy of the shared
    // pointer keeps the state alive.
    std::thread([voice, started] { runVoice(voice, started); }).detach();
    QTimer::singleShot(timeLimit, QCoreApplication::instance(), [voice, started, timeLimit] {
        {
            const std::lock_guard lock(voice->mutex);
            // Nothing is left to do when the voice came up, its failure was reported or the start
            // was stopped.
            if (voice->works || voice->told || voice->abandoned)
                return;
            // A voice that comes up after this sees the flag, serves no request and is released;
            // tell stays silent for it too.
            voice->abandoned = true;
        }
        complain(*voice, QStringLiteral("no voice answered within %1 s").arg(timeLimit.count() / 1000.0));
        if (started)
            started(false);
    });
    // The initializer of a static runs once, so repeated starts do not add further connections.
    static const bool stopsAtQuit = [] {
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { StopSpeech(); });
        return true;
    }();
    (void)stopsAtQuit;
}

QString SpeechEngine()
{
    const std::shared_ptr<Voice> voice = current();
    if (!voice)
        return {};
    const std::lock_guard lock(voice->mutex);
    return voice->works && !voice->abandoned ? QStringLiteral("sapi") : QString();
}

void Speak(const QString &text)
{
    // Told before ask, which may drop the text when no voice works.
    if (observer())
        observer()(text);
    ask(text);
}

void StopSpeaking()
{
    // The empty request becomes a purge without new text, in turn with the texts queued before it.
    ask(std::nullopt);
}

void StopSpeech()
{
    // Emptied first, so later calls to Speak find no voice.
    const std::shared_ptr<Voice> voice = std::exchange(current(), nullptr);
    if (!voice)
        return;
    const std::lock_guard lock(voice->mutex);
    // The thread sees this when it next holds the lock and leaves without reading the remaining
    // requests. It is not waited for.
    voice->abandoned = true;
    voice->work.notify_one();
}

void SetSpeechObserver(SpeechObserver observer)
{
    ::observer() = std::move(observer);
}
