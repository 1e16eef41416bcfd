#pragma once
// The program's own connection to Speech Dispatcher, through its client library opened at run
// time. Qt's engine stops speech by cancelling every client's, the screen reader's with it;
// this connection cancels only what the program itself said. Used on one thread only.

#include <QString>
#include <memory>

class SpeechDispatcherClient
{
public:
    // A connection that speaks in language ("en-GB"); null without the library or the daemon.
    static std::unique_ptr<SpeechDispatcherClient> Open(const QString &language);
    ~SpeechDispatcherClient();
    SpeechDispatcherClient(const SpeechDispatcherClient &) = delete;
    SpeechDispatcherClient &operator=(const SpeechDispatcherClient &) = delete;

    // Queued after what other clients are saying, so that a screen reader's sentence is not cut.
    void Say(const QString &text);
    // What this connection is saying or has queued; nothing of other clients.
    void Cancel();

private:
    struct Library;
    SpeechDispatcherClient(const Library &library, void *connection);

    const Library &m_library;
    void *m_connection;
};
