#include "testsupport.h"

#include "Pelmart.h"
#include "Shell.h"
#include "Sound.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

TestWindows::TestWindows() : m_application(std::make_unique<TApplication>())
{
    SetSoundObserver([this](const QString &name) { sounds << name; });
    SetShellObserver([this](const QString &, const QString &file) { shellOpens << file; });
    Application->OnException = [this](const Exception &e) { errors << e.Message(); };
    Application->Initialize();
    Application->SetTitle("PelmarTEST 2.3");
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    Application->CreateForm(Form2);
    Form1->Show();
}

TestWindows::~TestWindows()
{
    m_application.reset();
    Form1 = nullptr;
    AboutBox = nullptr;
    Form2 = nullptr;
    SetSoundObserver(nullptr);
    SetShellObserver(nullptr);
}

void AnswerNextDialog(std::function<void(QWidget *dialog)> act)
{
    auto answered = std::make_shared<QPointer<QWidget>>();
    // Poll until the dialog is up: its exec() starts after this call returns.
    auto *poll = new QTimer(qApp);
    poll->setInterval(20);
    auto attempts = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, act, answered, attempts] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            if (++*attempts > 250) { // no dialog came within 5 s: stop waiting for one
                poll->stop();
                poll->deleteLater();
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        *answered = dialog;
        // The program keeps its file dialogs for the next use, so this answer counts as done
        // once the dialog has finished, even if a later action has opened it again. The wait
        // is generous: a sanitizer build reads a large file many times slower.
        auto finished = std::make_shared<bool>(false);
        auto *watch = new QObject(dialog);
        if (auto *asDialog = qobject_cast<QDialog *>(dialog))
            QObject::connect(asDialog, &QDialog::finished, watch, [finished] { *finished = true; });
        act(dialog);
        QTimer::singleShot(10000, watch, [answered, finished, watch] {
            watch->deleteLater();
            if (QWidget *still = answered->data(); still && still->isVisible() && !*finished) {
                if (auto *asDialog = qobject_cast<QDialog *>(still))
                    asDialog->reject();
                QFAIL("the dialog was still open 10 s after it was answered");
            }
        });
    });
    poll->start();
}

// Typed once the dialog has the focus, as a person would: before that the dialog may put the
// name of a file its list selects into the box over the typed path. A completion list that
// popped up is closed first, since Return would only pick from it.
std::shared_ptr<DialogOffer> AnswerFileDialog(const QString &text)
{
    auto offer = std::make_shared<DialogOffer>();
    AnswerNextDialog([offer, text](QWidget *dialog) {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY2(fileDialog && nameBox, "not a file dialog with a name box");
        QTRY_VERIFY(nameBox->hasFocus());
        offer->name = nameBox->text();
        offer->filter = fileDialog->selectedNameFilter();
        nameBox->clear();
        QTest::keyClicks(nameBox, text);
        if (QCompleter *completer = nameBox->completer(); completer && completer->popup()->isVisible())
            QTest::keyClick(completer->popup(), Qt::Key_Escape);
        QTest::keyClick(nameBox, Qt::Key_Return);
    });
    return offer;
}

void CancelNextDialog()
{
    AnswerNextDialog([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
}

void LoadThroughDialog(const QString &path)
{
    AnswerFileDialog(path);
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
}

QImage OnScreen(QWidget *widget)
{
    QCoreApplication::processEvents();
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}
