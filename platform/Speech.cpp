#include "Speech.h"

#include "Announcement.h"
#include "SpeechDispatcher.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QPointer>
#include <QTextToSpeech>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// One start of the engine, shared by the window's thread and the speech thread. The speech
// thread may stay blocked in a daemon that never answers: nothing here waits for it unbounded.
struct Voice
{
    std::mutex mutex;
    std::condition_variable ended;
    QEventLoop *loop = nullptr;      // the speech thread's, while its engine works
    QTextToSpeech *engine = nullptr; // lives on the speech thread
    // Speech Dispatcher's engine says and cancels through a connection of the program's own:
    // the engine's own stop would cancel the screen reader's speech too.
    SpeechDispatcherClient *own = nullptr;
    QString name;
    bool abandoned = false; // StopSpeech or the time limit came first
    bool finished = false;  // the speech thread has left
    bool told = false;      // the window's thread has been told the outcome
};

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

// One line for each start: the learner who asked for speech is told why there is none.
void complain(Voice &voice, const QString &why)
{
    {
        const std::lock_guard lock(voice.mutex);
        if (std::exchange(voice.told, true))
            return;
    }
    qWarning("pelmartest: no speech: %s", qUtf8Printable(why));
}

// The system's locale when it is English, so that an en_GB desktop gets a British voice.
bool chooseEnglish(QTextToSpeech &speech)
{
    const QList<QLocale> locales = speech.availableLocales();
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::English && locales.contains(system)) {
        speech.setLocale(system);
        return true;
    }
    for (const QLocale &locale : locales)
        if (locale.language() == QLocale::English) {
            speech.setLocale(locale);
            return true;
        }
    return speech.locale().language() == QLocale::English;
}

// On the speech thread: the first engine that works, or why none does.
std::unique_ptr<QTextToSpeech> openEngine(const QStringList &engines, QString *why)
{
    const QStringList installed = QTextToSpeech::availableEngines();
    QStringList problems;
    for (const QString &name : engines) {
        if (!installed.contains(name)) {
            problems << QStringLiteral("%1 is not installed").arg(name);
            continue;
        }
        auto speech = std::make_unique<QTextToSpeech>(name);
        if (speech->state() == QTextToSpeech::Error) {
            problems << QStringLiteral("%1: %2").arg(name, speech->errorString());
            continue;
        }
        if (!chooseEnglish(*speech)) {
            problems << QStringLiteral("%1 has no English voice").arg(name);
            continue;
        }
        return speech;
    }
    *why = problems.isEmpty() ? QStringLiteral("no engine named") : problems.join(QStringLiteral("; "));
    return nullptr;
}

// The outcome, on the window's thread, unless the time limit or StopSpeech came first.
void tell(const std::shared_ptr<Voice> &voice, bool works, const QString &why, const SpeechStarted &started)
{
    {
        const std::lock_guard lock(voice->mutex);
        if (voice->abandoned || voice->told)
            return;
        if (works) // a failure is marked told by complain
            voice->told = true;
    }
    if (!works)
        complain(*voice, why);
    if (started)
        started(works);
}

void runEngine(const std::shared_ptr<Voice> &voice, const QStringList &engines, const SpeechStarted &started)
{
    QString why;
    std::unique_ptr<QTextToSpeech> engine = openEngine(engines, &why);
    std::unique_ptr<SpeechDispatcherClient> own;
    if (engine && engine->engine() == QLatin1String("speechd"))
        own = SpeechDispatcherClient::Open(engine->locale().bcp47Name());
    QEventLoop loop;
    bool works = false;
    if (engine) {
        // A device lost later (no audio output) stops speech for the rest of the run.
        QObject::connect(
            engine.get(), &QTextToSpeech::errorOccurred, engine.get(),
            [voice](QTextToSpeech::ErrorReason, const QString &error) { complain(*voice, error); });
        const std::lock_guard lock(voice->mutex);
        if (!voice->abandoned) {
            voice->loop = &loop;
            voice->engine = engine.get();
            voice->own = own.get();
            voice->name = engine->engine();
            works = true;
        }
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [voice, works, why, started] { tell(voice, works, why, started); }, Qt::QueuedConnection);
    if (works)
        loop.exec();
    {
        const std::lock_guard lock(voice->mutex);
        voice->loop = nullptr;
        voice->engine = nullptr;
        voice->own = nullptr;
    }
    own.reset();
    // Closed before the thread counts as finished: an engine such as flite keeps state of its
    // own, and the next start must not open one while this one is still closing.
    engine.reset();
    const std::lock_guard lock(voice->mutex);
    voice->finished = true;
    voice->ended.notify_all();
}

// Hands work to the speech thread when its engine works.
template <typename Work> void onSpeechThread(Work work)
{
    const std::shared_ptr<Voice> voice = current();
    if (!voice)
        return;
    const std::lock_guard lock(voice->mutex);
    if (QTextToSpeech *engine = voice->engine)
        QMetaObject::invokeMethod(
            engine, [engine, own = voice->own, work] { work(*engine, own); }, Qt::QueuedConnection);
}

} // namespace

QStringList DefaultSpeechEngines()
{
    return {QStringLiteral("speechd"), QStringLiteral("flite")};
}

void StartSpeech(const QStringList &engines, SpeechStarted started, std::chrono::milliseconds timeLimit)
{
    StopSpeech();
    auto voice = std::make_shared<Voice>();
    current() = voice;
    std::thread([voice, engines, started] { runEngine(voice, engines, started); }).detach();
    QTimer::singleShot(timeLimit, QCoreApplication::instance(), [voice, started, timeLimit] {
        {
            const std::lock_guard lock(voice->mutex);
            if (voice->engine || voice->told || voice->abandoned)
                return;
            voice->abandoned = true; // an engine that comes up later is closed at once
        }
        complain(*voice, QStringLiteral("no engine answered within %1 s").arg(timeLimit.count() / 1000.0));
        if (started)
            started(false);
    });
    // The thread leaves with the program; one that is stuck in a daemon is left behind.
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
    return voice->engine ? voice->name : QString();
}

void Speak(const QString &text)
{
    if (observer())
        observer()(text);
    // A screen reader says the word with the rest of this turn's announcement, after the
    // verdict before it: a second voice would say it first, and twice.
    if (QAccessible::isActive() && IsBeingAnnounced(text))
        return;
    onSpeechThread([text](QTextToSpeech &engine, SpeechDispatcherClient *own) {
        if (own) {
            own->Cancel();
            own->Say(text);
        } else if (engine.state() != QTextToSpeech::Error) {
            engine.say(text);
        }
    });
}

void StopSpeaking()
{
    onSpeechThread([](QTextToSpeech &engine, SpeechDispatcherClient *own) {
        if (own)
            own->Cancel();
        else
            engine.stop();
    });
}

void StopSpeech()
{
    const std::shared_ptr<Voice> voice = std::exchange(current(), nullptr);
    if (!voice)
        return;
    std::unique_lock lock(voice->mutex);
    voice->abandoned = true;
    if (QEventLoop *loop = voice->loop)
        QMetaObject::invokeMethod(
            loop, [loop] { loop->quit(); }, Qt::QueuedConnection);
    // A working engine closes at once; a start still stuck in a daemon is not waited for.
    if (voice->loop)
        voice->ended.wait_for(lock, std::chrono::seconds(2), [&voice] { return voice->finished; });
}

void SetSpeechObserver(SpeechObserver observer)
{
    ::observer() = std::move(observer);
}
