#pragma once
// The application object: the title, the windows created in order through CreateForm, the
// message loop, and the one place where an exception that escapes an event handler is
// reported (the error box). Every handler is connected through VclConnect, so no exception
// ever crosses Qt's event loop.

#include "AnsiString.h"
#include "Exceptions.h"
#include "Help.h"

#include <QObject>
#include <functional>
#include <vector>

using TObject = QObject;
class TForm;

class TApplication
{
public:
    TApplication();
    ~TApplication(); // destroys the windows, the last created first

    void Initialize();
    const AnsiString &Title() const { return m_title; }
    void SetTitle(const AnsiString &title) { m_title = title; }

    // Sets ref before the window's create event runs; a failure clears it and passes on.
    template <typename Form> void CreateForm(Form *&ref)
    {
        ref = nullptr;
        Form *form = new Form(nullptr);
        ref = form;
        adopt(form);
        try {
            startForm(form);
        } catch (...) {
            ref = nullptr;
            disown(form);
            throw;
        }
    }

    TForm *MainForm() const { return m_forms.empty() ? nullptr : m_forms.front(); }
    void Run();
    void Terminate();

    // The error box: caption the title, the message with "." when it ends above ".",
    // a stop icon and one OK button.
    void ShowException(const Exception &e);
    void HandleException(const Exception &e);
    // When set (tests), reported exceptions go here instead of the error box.
    std::function<void(const Exception &)> OnException;

    QString HelpFile;
    bool HelpCommand(unsigned command, unsigned long data);

    static QString MessageText(const QString &message);

private:
    void adopt(TForm *form);
    void disown(TForm *form);
    void startForm(TForm *form);

    AnsiString m_title;
    std::vector<TForm *> m_forms;
};

extern TApplication *Application;

// Runs a handler and hands whatever it throws to the application object.
template <typename Body> void GuardEvent(Body &&body)
{
    try {
        body();
    } catch (const Exception &e) {
        Application->HandleException(e);
    } catch (const std::bad_alloc &) {
        Application->HandleException(Exception(QStringLiteral("メモリが不足しています")));
    } catch (const std::exception &e) {
        Application->HandleException(Exception(QString::fromLocal8Bit(e.what())));
    }
}

// Binds a Qt signal to a handler of the VCL shape, void Handler(TObject *Sender).
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection VclConnect(Sender *sender, Signal signal, Receiver *receiver,
                                   void (Receiver::*handler)(TObject *))
{
    return QObject::connect(sender, signal, receiver, [sender, receiver, handler] {
        GuardEvent([&] { (receiver->*handler)(sender); });
    });
}
