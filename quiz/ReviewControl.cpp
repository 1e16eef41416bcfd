#include "Pelmart.h"

#include "Announcement.h"
#include "Application.h"
#include "LessonReview.h"
#include "LongTask.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

// The lesson is loaded as Load loads it; its rounds are review rounds from then on, for as
// long as pairs of it are due today, and it becomes the lesson 今日の復習 opens. The paths are
// taken whole first: the load makes the lesson's folder the current one.
void TForm1::OpenReview(const QString &lessonPath, const QString &recordsFolder)
{
    const QString lesson = QFileInfo(lessonPath).absoluteFilePath();
    const QString records = QFileInfo(recordsFolder).absoluteFilePath();
    OpenAtStart(lesson);
    // The loaded file is named as the system writes paths (backslashes on Windows).
    if (m_session.QuestionFile() != QDir::toNativeSeparators(lesson))
        return;
    m_session.SetReviewRecord(LessonRecordPath(records, lesson));
    if (!ReadReviewRecord()) {
        m_session.SetReviewRecord(QString());
        return; // the learner cancelled the reading: no review, and the lesson kept stays
    }
    ShowReviewPlan();
    RememberLesson(lesson);
}

// Read once, beside the window when large, as a large question file is: each round's answers
// are counted in as they are written. False when the learner cancelled the reading.
bool TForm1::ReadReviewRecord()
{
    const QString path = m_session.ReviewRecordPath();
    const QDate today = QDate::currentDate();
    const ReviewTest lesson = m_session.Lesson();
    const QFileInfo file(path);
    if (!file.exists()) {
        m_session.SetReviewSchedule(ScheduleLesson(lesson, ReviewRecord{path, {}, today}, today));
        return true;
    }
    const QDate modified = file.lastModified().date();
    std::optional<ReviewSchedule> read;
    try {
        read = ReadFileBeside<ReviewSchedule>(this, path, [&](AnsiString bytes) {
            return ScheduleLesson(lesson, ReviewRecord{path, RecordLines(path, bytes), modified}, today);
        });
    } catch (...) {
        // A record that cannot be read is not replaced by a new one: the review stops here.
        m_session.SetReviewRecord(QString());
        throw;
    }
    if (!read)
        return false;
    m_session.SetReviewSchedule(std::move(*read));
    return true;
}

// The lesson kept from the last time, or, the first time, the one the learner picks in the
// Load dialog, kept for the next morning.
void TForm1::OpenDailyReview(const QString &recordsFolder)
{
    QString lesson = RememberedLesson();
    if (lesson.isEmpty()) {
        Label1->SetCaption("復習する問題ファイルを選んでください"_sjis);
        Announce(QStringLiteral("復習する問題ファイルを選んでください"));
        OpenDialog1->FilterIndex = 1;
        OpenDialog1->InitialDir = LoadFolder();
        if (!OpenDialog1->Execute()) {
            Label1->SetCaption(AnsiString());
            return;
        }
        lesson = OpenDialog1->FileName;
    }
    OpenReview(lesson, recordsFolder);
}

void TForm1::ShowReviewPlan()
{
    const ReviewPlan plan = m_session.PlanReview(QDate::currentDate());
    if (!plan.due.isEmpty()) {
        const AnsiString text = "今日の復習　"_sjis + IntToStr(int(plan.due.size())) + "語"_sjis;
        if (m_session.Idle() != 0 && m_session.RoundsDone() == 0)
            Label1->SetCaption(text);
        Label4->SetCaption(IntToStr(m_session.RoundLength()));
        Announce(SjisToUnicode(text));
        return;
    }
    m_session.SetReviewRecord(QString());
    Label4->SetCaption(IntToStr(m_session.QuestionsPerRound()));
    if (m_session.RoundsDone() == 0 && m_session.Idle() != 0)
        Label1->SetCaption("今日の復習はありません"_sjis);
    TellNothingDue(plan);
}

// After a review round, ended or stopped: what is still due, or the next day.
void TForm1::ShowReviewLeft()
{
    if (!m_session.ReviewRecordPath().isEmpty())
        ShowReviewPlan();
}

void TForm1::TellNothingDue(const ReviewPlan &plan)
{
    QString text = QStringLiteral("今日の復習はもうありません。");
    if (plan.next.isValid())
        text += QStringLiteral("\n次の復習は %1、%2語です。")
                    .arg(QLocale(QLocale::Japanese, QLocale::Japan)
                             .toString(plan.next, QStringLiteral("M月d日(ddd)")))
                    .arg(plan.dueNext);
    text += QStringLiteral("\n\nSTART を押すと、この問題を自由に練習できます（記録は残りません）。");
    auto *box = new QMessageBox(QMessageBox::Information, SjisToUnicode(Application->Title()), text,
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("nothingDue"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // START, not the box, takes the keys once it is closed.
    connect(box, &QDialog::finished, this, [this] { BitBtn3->setFocus(); });
    box->show();
}
