/*
 * Resolves five libspeechd functions at run time and wraps one daemon connection in an object that
 * owns it. Open loads the function table, connects, sets the language and builds the client; the
 * destructor closes the connection. Say and Cancel go through the same table and connection, both
 * known to be present once a client exists.
 */
#include "SpeechDispatcher.h"

#include <dlfcn.h>

// The few calls of libspeechd's stable interface that are used, with its values.
struct SpeechDispatcherClient::Library
{
    using OpenFunction = void *(*)(const char *client, const char *connection, const char *user, int mode);
    using SayFunction = int (*)(void *connection, int priority, const char *text);
    using ConnectionFunction = int (*)(void *connection);
    using LanguageFunction = int (*)(void *connection, const char *language);
    using CloseFunction = void (*)(void *connection);
    static constexpr int kModeSingle = 0;
    static constexpr int kPriorityMessage = 2;

    OpenFunction open = nullptr;
    SayFunction say = nullptr;
    ConnectionFunction cancel = nullptr;
    LanguageFunction language = nullptr;
    CloseFunction close = nullptr;

    static const Library *Load()
    {
        // Runs once per process, so a failed load is remembered and not tried again. The handle is
        // not closed, which keeps the function pointers valid until the program ends.
        static const Library loaded = [] {
            Library library;
            if (void *handle = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL)) {
                library.open = reinterpret_cast<OpenFunction>(dlsym(handle, "spd_open"));
                library.say = reinterpret_cast<SayFunction>(dlsym(handle, "spd_say"));
                library.cancel = reinterpret_cast<ConnectionFunction>(dlsym(handle, "spd_cancel"));
                library.language = reinterpret_cast<LanguageFunction>(dlsym(handle, "spd_set_language"));
                library.close = reinterpret_cast<CloseFunction>(dlsym(handle, "spd_close"));
            }
            return library;
        }();
        // All or nothing: a single missing symbol gives null, so callers use each pointer without
        // checking it.
        return loaded.open && loaded.say && loaded.cancel && loaded.language && loaded.close ? &loaded
                                                                                             : nullptr;
    }
};

std::unique_ptr<SpeechDispatcherClient> SpeechDispatcherClient::Open(const QString &language)
{
    const Library *library = Library::Load();
    if (!library)
        return nullptr;
    void *connection = library->open("pelmartest", "words", nullptr, Library::kModeSingle);
    if (!connection)
        return nullptr;
    // The result is not looked at: a refused language still yields a client. The temporary UTF-8
    // bytes live until the call returns.
    library->language(connection, language.toUtf8().constData());
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<SpeechDispatcherClient>(new SpeechDispatcherClient(*library, connection));
}

SpeechDispatcherClient::SpeechDispatcherClient(const Library &library, void *connection)
    : m_library(library), m_connection(connection)
{}

SpeechDispatcherClient::~SpeechDispatcherClient()
{
    m_library.close(m_connection);
}

void SpeechDispatcherClient::Say(const QString &text)
{
    m_library.say(m_connection, Library::kPriorityMessage, text.toUtf8().constData());
}

void SpeechDispatcherClient::Cancel()
{
    m_library.cancel(m_connection);
}
