#include "Application.h"

#include "Forms.h"
#include "Help.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

TApplication *Application = nullptr;

TApplication::TApplication()
{
    Application = this;
    // The forms ask for the Windows face; these render Japanese with proper spacing here.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"),
                                QStringLiteral("VL PGothic"), QStringLiteral("Noto Sans JP"),
                                QStringLiteral("Droid Sans Fallback")});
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
{
}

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
    QMessageBox box(QMessageBox::Critical, SjisToUnicode(m_title), MessageText(e.Message()),
                    QMessageBox::Ok, MainForm());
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
