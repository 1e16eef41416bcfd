#include "testsupport.h"

#include "Pelmart.h"
#include "Shell.h"
#include "Sound.h"
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdlib>

TestWindows::TestWindows() : m_application(std::make_unique<TApplication>())
{
    SetSoundObserver([this](const QString &name) { sounds << name; });
    SetShellObserver([this](const QString &, const QString &file) { shellOpens << file; });
    Application->OnException = [this](const Exception &e) { errors << e.Message(); };
    CreateProgramWindows();
    Form1->Show();
}

namespace {
// Answers scheduled and not yet verified by the test that scheduled them.
QList<std::shared_ptr<DialogAnswer>> &Unverified()
{
    static QList<std::shared_ptr<DialogAnswer>> answers;
    return answers;
}

// Waits until the answer's dialog has come and gone (or the wait has failed); the failure.
QString Await(const std::shared_ptr<DialogAnswer> &answer)
{
    Unverified().removeAll(answer);
    if (!QTest::qWaitFor([&] { return answer->opened || !answer->failure.isEmpty(); }, 6000)) {
        answer->withdrawn = true;
        answer->failure = QStringLiteral("expected a dialog within 5 s, none opened");
    }
    return answer->failure;
}
} // namespace

TestWindows::~TestWindows()
{
    // A dialog a test scheduled and never checked on is checked here, so that a wait that
    // came to nothing fails the test that started it rather than passing unseen.
    while (!Unverified().isEmpty()) {
        const std::shared_ptr<DialogAnswer> answer = Unverified().constFirst();
        const QString failure = Await(answer);
        answer->withdrawn = true;
        if (!failure.isEmpty() && !QTest::currentTestFailed())
            QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
    }
    m_application.reset();
    Form1 = nullptr;
    AboutBox = nullptr;
    Form2 = nullptr;
    SetSoundObserver(nullptr);
    SetShellObserver(nullptr);
}

std::shared_ptr<DialogAnswer> AnswerNextDialog(std::function<void(QWidget *dialog)> act)
{
    auto answer = std::make_shared<DialogAnswer>();
    Unverified().append(answer);
    auto answered = std::make_shared<QPointer<QWidget>>();
    // Poll until the dialog is up: its exec() starts after this call returns.
    auto *poll = new QTimer(qApp);
    poll->setInterval(20);
    auto attempts = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, act, answer, answered, attempts] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (answer->withdrawn || (!dialog && ++*attempts > 250)) {
            if (!answer->withdrawn)
                answer->failure = QStringLiteral("expected a dialog within 5 s, none opened");
            poll->stop();
            poll->deleteLater();
            return;
        }
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        *answered = dialog;
        answer->opened = true;
        // The program keeps its file dialogs for the next use, so this answer counts as done
        // once the dialog has finished, even if a later action has opened it again. The wait
        // is generous: a sanitizer build reads a large file many times slower.
        auto finished = std::make_shared<bool>(false);
        auto *watch = new QObject(dialog);
        if (auto *asDialog = qobject_cast<QDialog *>(dialog))
            QObject::connect(asDialog, &QDialog::finished, watch, [finished] { *finished = true; });
        act(dialog);
        QTimer::singleShot(10000, watch, [answer, answered, finished, watch] {
            watch->deleteLater();
            if (QWidget *still = answered->data(); still && still->isVisible() && !*finished) {
                answer->failure = QStringLiteral("the dialog was still open 10 s after it was answered");
                if (auto *asDialog = qobject_cast<QDialog *>(still))
                    asDialog->reject();
            }
        });
    });
    poll->start();
    return answer;
}

void VerifyAnswered(const std::shared_ptr<DialogAnswer> &answer)
{
    const QString failure = Await(answer);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Typed once the dialog has the focus, as a person would: before that the dialog may put the
// name of a file its list selects into the box over the typed path. A completion list that
// popped up is closed first, since Return would only pick from it.
std::shared_ptr<DialogAnswer> AnswerFileDialog(const QString &text)
{
    auto offer = std::make_shared<std::weak_ptr<DialogAnswer>>();
    auto answer = AnswerNextDialog([offer, text](QWidget *dialog) {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY2(fileDialog && nameBox, "not a file dialog with a name box");
        QTRY_VERIFY(nameBox->hasFocus());
        if (const auto answer = offer->lock()) {
            answer->name = nameBox->text();
            answer->filter = fileDialog->selectedNameFilter();
        }
        nameBox->clear();
        QTest::keyClicks(nameBox, text);
        if (QCompleter *completer = nameBox->completer(); completer && completer->popup()->isVisible())
            QTest::keyClick(completer->popup(), Qt::Key_Escape);
        QTest::keyClick(nameBox, Qt::Key_Return);
    });
    *offer = answer;
    return answer;
}

std::shared_ptr<DialogAnswer> CancelNextDialog()
{
    return AnswerNextDialog([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
}

QImage OnScreen(QWidget *widget)
{
    QCoreApplication::processEvents();
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

bool ClockCanBeSet()
{
    return !QStringLiteral(LIBFAKETIME).isEmpty();
}

void KillThisProcess()
{
#if defined(SIGKILL)
    ::raise(SIGKILL);
#endif
    // Windows has no such signal: a process ended by the system runs none of its own code.
    std::abort();
}

bool UnderWine()
{
    // Wine keeps its own settings in the registry it gives the program.
    return QSysInfo::kernelType() == QLatin1String("winnt") &&
           !QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Wine"), QSettings::NativeFormat)
                .childGroups()
                .isEmpty();
}

int RunOnDay(const QString &when, const QStringList &arguments, const QProcessEnvironment &added)
{
    // The library itself rather than the faketime command, which would stand between the test
    // and a child that is killed.
    if (!QFile::exists(QStringLiteral(LIBFAKETIME))) {
        qWarning("libfaketime is missing: scripts/install-deps.sh installs it");
        return -2;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(added);
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LIBFAKETIME));
    environment.insert(QStringLiteral("FAKETIME"), QLatin1Char('@') + when);
    // Qt's timers keep the real monotonic clock; the sanitizers accept the preloaded library.
    environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                           QStringLiteral(":verify_asan_link_order=0"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(120000))
        return -3;
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}
