#include "Application.h"

#include "Forms.h"
#include "Graphics.h"
#include "Help.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QSettings>

TApplication *Application = nullptr;

TApplication::TApplication()
{
    Application = this;
    // The forms ask for the Windows face, whose characters fill their line: a label of n pixel
    // characters is n pixels tall. VL PGothic keeps exactly that; IPAPGothic is a pixel or two
    // taller, Noto Sans CJK JP about half as tall again, so labels outgrow their places.
    QFont::insertSubstitutions(DefaultFontFace(),
                               {QStringLiteral("VL PGothic"), QStringLiteral("IPAPGothic"),
                                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                                QStringLiteral("Droid Sans Fallback")});
    // Qt's file dialog keeps its state (QtProject.conf) among the user's settings at every use.
    // The program keeps nothing between runs, so that scope points below a file, where no
    // folder and no settings file can ever be made; reading it finds nothing.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    // The main window's close ends the program, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    while (!m_forms.empty()) {
        TForm *form = m_forms.back();
        m_forms.pop_back();
        form->DoDestroy();
        delete form;
    }
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{}

void TApplication::adopt(TForm *form)
{
    m_forms.push_back(form);
}

void TApplication::disown(TForm *form)
{
    std::erase(m_forms, form);
    delete form;
}

void TApplication::startForm(TForm *form)
{
    form->DoCreate();
    if (form->VisibleAtStart())
        form->Show();
}

void TApplication::Run()
{
    if (TForm *main = MainForm())
        main->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

QString TApplication::MessageText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void TApplication::ShowException(const Exception &e)
{
    QMessageBox box(QMessageBox::Critical, SjisToUnicode(m_title), MessageText(e.Message()), QMessageBox::Ok,
                    MainForm());
    box.exec();
}

void TApplication::HandleException(const Exception &e)
{
    if (OnException)
        OnException(e);
    else
        ShowException(e);
}

bool TApplication::HelpCommand(unsigned command, unsigned long data)
{
    return WinHelp(HelpFile, command, data);
}
