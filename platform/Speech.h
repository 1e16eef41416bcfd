#pragma once
// Reading English words aloud for the --speak option, through the desktop's speech service
// (Qt TextToSpeech): speech-dispatcher first, so that the learner's own voice and rate apply,
// then flite where no dispatcher runs. Speaking never waits: the word is handed to the
// engine and the call returns, so the countdown, the verdict sounds and clicks go on.
// Without a working engine the run goes on silently, after one line on standard error.

#include <QString>
#include <QStringList>
#include <functional>

// The engines tried, in order.
QStringList DefaultSpeechEngines();
// Opens the first of engines that works, with an English voice chosen by the locale (the
// system's when it is English, else the first English one). Returns whether one did.
bool StartSpeech(const QStringList &engines = DefaultSpeechEngines());
// The engine in use ("speechd", "flite"); empty when none was started or none worked.
QString SpeechEngine();
// Stops what is being read and reads text; nothing when no engine works.
void Speak(const QString &text);
// Stops what is being read, before a sound that must not be spoken over.
void StopSpeaking();
// Closes the engine; StartSpeech may open one again.
void StopSpeech();

// Tests install an observer: it is told every text handed to Speak, whether or not an engine
// speaks it.
using SpeechObserver = std::function<void(const QString &text)>;
void SetSpeechObserver(SpeechObserver observer);
