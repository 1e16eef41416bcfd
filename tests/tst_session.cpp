// A whole session in a fresh home folder: the program writes the record file that the learner
// saves and nothing else, whichever of Qt's dialogs and windows it opens on the way.

#include "verbs.h"

#include "Pelmart.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>
#include <QTextBrowser>

namespace {

// Set before the application object exists, so that nothing Qt does at start-up can reach the
// real home folder either.
QTemporaryDir *home = nullptr;

// Every file and folder below, as one line that a failure shows whole.
QString EverythingUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found.join(QStringLiteral(", "));
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesOnlyTheSavedRecord();
};

void TestSession::writesOnlyTheSavedRecord()
{
    QCOMPARE(EverythingUnder(home->path()), QStringLiteral(".config"));
    QTemporaryDir questions;
    const QString record = home->filePath(QStringLiteral("round.rec"));
    {
        TestWindows windows;
        LoadThroughDialog(WriteFile(questions, QStringLiteral("session.dat"),
                                    QuestionFileBytes("Session", 12, 10, NumberedPairs(12))));
        QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
        for (int question = 0; question < 10; ++question)
            QTest::mouseClick(Form1->Btn1, Qt::LeftButton);
        QVERIFY(Form2->isVisible());

        SaveRecord(record);
        QVERIFY(QFileInfo::exists(record));
        Form2->Memo1->selectAll();
        QTest::keyClick(Form2->Memo1, Qt::Key_Delete);
        QVERIFY(Form2->Memo1->Text().isEmpty());
        ReopenRecord(record);
        QVERIFY(!Form2->Memo1->Text().isEmpty());

        CancelNextDialog();
        Form1->N1->Action()->trigger();
        Form1->About2->Action()->trigger();
        QVERIFY(AboutBox->isVisible());
        QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
        Form1->Help1->Action()->trigger();
        QTextBrowser *help = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("HelpWindow"))
                help = qobject_cast<QTextBrowser *>(window);
        QVERIFY(help && help->isVisible());
        help->close();
        QVERIFY(windows.errors.isEmpty());
    }
    QCOMPARE(EverythingUnder(home->path()), QStringLiteral(".config, round.rec"));
}

int main(int argc, char *argv[])
{
    QTemporaryDir fresh;
    if (!fresh.isValid() || !QDir(fresh.path()).mkdir(QStringLiteral(".config")))
        qFatal("cannot make a fresh home folder");
    home = &fresh;
    qputenv("HOME", QFile::encodeName(fresh.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(fresh.filePath(QStringLiteral(".config"))));
    for (const char *name : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);

    QApplication app(argc, argv);
    TestSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_session.moc"
