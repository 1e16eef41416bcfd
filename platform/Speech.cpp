#include "Speech.h"

#include <QLocale>
#include <QTextToSpeech>

#include <memory>
#include <utility>

namespace {

std::unique_ptr<QTextToSpeech> &engine()
{
    static std::unique_ptr<QTextToSpeech> theEngine;
    return theEngine;
}

SpeechObserver &observer()
{
    static SpeechObserver theObserver;
    return theObserver;
}

bool &told()
{
    static bool theTold = false;
    return theTold;
}

// One line for each start: the learner who asked for speech is told why there is none.
void complain(const QString &why)
{
    if (std::exchange(told(), true))
        return;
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

} // namespace

QStringList DefaultSpeechEngines()
{
    return {QStringLiteral("speechd"), QStringLiteral("flite")};
}

bool StartSpeech(const QStringList &engines)
{
    StopSpeech();
    told() = false;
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
        // A device lost later (no audio output) stops speech for the rest of the run.
        QObject::connect(speech.get(), &QTextToSpeech::errorOccurred, speech.get(),
                         [](QTextToSpeech::ErrorReason, const QString &why) { complain(why); });
        engine() = std::move(speech);
        return true;
    }
    complain(problems.isEmpty() ? QStringLiteral("no engine named") : problems.join(QStringLiteral("; ")));
    return false;
}

QString SpeechEngine()
{
    return engine() ? engine()->engine() : QString();
}

void Speak(const QString &text)
{
    if (observer())
        observer()(text);
    if (engine() && engine()->state() != QTextToSpeech::Error)
        engine()->say(text);
}

void StopSpeaking()
{
    if (engine())
        engine()->stop();
}

void StopSpeech()
{
    engine().reset();
}

void SetSpeechObserver(SpeechObserver observer)
{
    ::observer() = std::move(observer);
}
