#pragma once
// Reading English words aloud for the --speak option, through the desktop's speech service
// (Qt TextToSpeech): speech-dispatcher first, so that the learner's own voice and rate apply,
// then flite where no dispatcher runs. The engine is opened and driven on a thread of its own:
// a speech daemon that is slow, or that accepts the connection and never answers, costs the
// learner the speech and nothing else. Speaking never waits: the word is handed to that thread
// and the call returns, so the countdown, the verdict sounds and the keys go on.
// Without a working engine the run goes on silently, after one line on standard error.

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

// The engines tried, in order.
QStringList DefaultSpeechEngines();
// How long an engine has to come up before the run goes on without speech.
constexpr std::chrono::milliseconds kSpeechTimeLimit{10000};

// Told on the window's thread, once, whether an engine works.
using SpeechStarted = std::function<void(bool works)>;
// Opens, beside the window, the first of engines that works, with an English voice chosen by
// the locale (the system's when it is English, else the first English one), and returns at
// once. An engine that has not come up within timeLimit is given up for this start.
void StartSpeech(const QStringList &engines = DefaultSpeechEngines(), SpeechStarted started = {},
                 std::chrono::milliseconds timeLimit = kSpeechTimeLimit);
// The engine in use ("speechd", "flite"); empty before one works, or when none does.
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
