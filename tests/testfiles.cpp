/*
 * Builds question files in memory and plays them through a QuizSession without a window. Bytes
 * from QuestionFileBytes, with NumberedPairs as possible input, go to disk through WriteFile or
 * straight into LoadSession. PlaySessionRound expects a loaded session and picks its answers
 * through ChoiceOf.
 */
#include "testfiles.h"

#include "QuizSession.h"

#include <QFile>
#include <memory>

QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure too, and qFatal ends the test program.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
    return path;
}

QByteArray QuestionFileBytes(const QByteArray &title, int fontSize, int seconds,
                             const QList<QPair<QByteArray, QByteArray>> &pairs)
{
    QByteArray bytes =
        title + "\r\n" + QByteArray::number(fontSize) + "\r\n\r\n" + QByteArray::number(seconds) + "\r\n";
    for (const auto &pair : pairs)
        bytes += pair.first + "\r\n" + pair.second + "\r\n";
    return bytes;
}

QList<QPair<QByteArray, QByteArray>> NumberedPairs(int count)
{
    QList<QPair<QByteArray, QByteArray>> pairs;
    for (int i = 0; i < count; ++i)
        pairs.append({"word" + QByteArray::number(i), "意味"_sjis + QByteArray::number(i)});
    return pairs;
}

void LoadSession(QuizSession &session, const QByteArray &bytes)
{
    auto lines = std::make_unique<TStringList>();
    lines->SetText(bytes);
    // Taken before the call below, since moving lines leaves it null; empty input gives an empty
    // title.
    const AnsiString title = lines->Count() > 0 ? lines->Strings(0) : AnsiString();
    session.Load(QString(), std::move(lines), title);
}

int ChoiceOf(const QuizSession &session, bool right)
{
    for (int choice = 0; choice < 4; ++choice)
        if ((session.Choice(choice) == session.CorrectAnswer()) == right)
            return choice;
    // No choice qualifies, for example when right is false and all four equal the answer.
    return -1;
}

void PlaySessionRound(QuizSession &session, int questions, int right)
{
    session.SetQuestionsPerRound(questions);
    session.Start();
    // With 10 questions and right 7, indexes 0 to 6 are answered right and 7 to 9 wrong.
    for (int question = 0; question < questions; ++question)
        session.Answer(ChoiceOf(session, question < right));
}
