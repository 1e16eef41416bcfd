// Rounds played with a fixed seed, as a learner plays them: every question and its choices,
// every verdict, the log and the summary line, written out as one transcript and compared with
// the one kept in data/. The same seed and the same acts must always give the same transcript.

#include "verbs.h"

#include "Pelmart.h"
#include "Random.h"
#include "Unit2.h"

#include <QAction>
#include <QFile>
#include <QTest>

namespace {

QString Shown(const AnsiString &caption)
{
    return SjisToUnicode(caption);
}

// What the window shows: the question, the four choices, the verdict and the figures.
QString WhatIsShown()
{
    QStringList parts{Shown(Form1->Label1->Caption())};
    for (TButton *choice : Form1->Choices())
        parts << Shown(choice->Caption());
    parts << Shown(Form1->Label5->Caption()) << Shown(Form1->Label2->Caption())
          << Shown(Form1->Label3->Caption()) << Shown(Form1->Label8->Caption())
          << Shown(Form1->Label7->Caption());
    return parts.join(QStringLiteral(" | "));
}

} // namespace

class TestReplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixedSeedPlaysAsRecorded();
};

void TestReplay::fixedSeedPlaysAsRecorded()
{
    TestWindows windows;
    SeedRandom(20261217);
    LoadThroughDialog(QStringLiteral(PELMAR_SAMPLES_DIR "/first-steps.dat"));
    QStringList transcript{WhatIsShown()};
    const auto play = [&transcript](const QString &acts) {
        const int played = PlayRound([&](int question, const QPair<QByteArray, QByteArray> &) {
            transcript << WhatIsShown();
            return acts.at(question % acts.size());
        });
        transcript << QStringLiteral("played %1").arg(played) << WhatIsShown()
                   << Shown(Form1->Label9->Caption());
    };

    play(QStringLiteral("oxtsoooxto"));
    Form1->N3->Action()->trigger(); // every answer logged
    Form1->BitBtn4->click();        // Japanese asked
    transcript << WhatIsShown();
    play(QStringLiteral("ooxoosoooo"));

    // A skip in the pause after a time-out, then the round abandoned.
    Start();
    transcript << WhatIsShown();
    for (int tick = 0; tick < 100 && Form1->Label8->Caption() != "0"; ++tick)
        Form1->Timer1Timer(nullptr);
    transcript << WhatIsShown();
    Skip();
    transcript << WhatIsShown();
    Answer(true);
    transcript << WhatIsShown();
    Abort();
    transcript << WhatIsShown();

    Stamp(QStringLiteral("Replay"));
    transcript
        << QStringLiteral("log:")
        << Shown(Form2->Memo1->Text()).replace(Shown(Form2->Label4->Caption()), QStringLiteral("<date>"));
    QVERIFY(windows.errors.isEmpty());

    const QString played = transcript.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QFile kept(QStringLiteral(PELMAR_TEST_DATA_DIR "/replay-seed-20261217.txt"));
    if (qEnvironmentVariableIsSet("PELMAR_RECORD_REPLAY")) {
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write(played.toUtf8());
        QSKIP("transcript recorded");
    }
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(kept.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = played.split(QLatin1Char('\n'));
    for (qsizetype line = 0; line < qMin(expected.size(), actual.size()); ++line)
        QCOMPARE(actual.at(line), expected.at(line));
    QCOMPARE(actual.size(), expected.size());
}

QTEST_MAIN(TestReplay)
#include "tst_replay.moc"
