#pragma once
// The learner's review inside the quiz: the record the program keeps for one lesson, and the
// pairs of that lesson that fall due on a day by it. The quiz writes the record itself, answer
// by answer (RecordJournal.h); the schedule is the one pelmar-words review uses
// (ReviewSchedule.h), so the tool and the program never disagree about a day.

#include "ReviewSchedule.h"

#include <QDate>
#include <QList>
#include <QString>

// ProgramDataFolder()/records (SystemFiles.h): where the quiz keeps a record for each lesson reviewed.
QString DefaultRecordsFolder();

// The record of a lesson in a records folder: the lesson's file name with ".rec". Two lessons
// of one name share it; their rounds stay apart by their titles.
QString LessonRecordPath(const QString &recordsFolder, const QString &lessonPath);

struct ReviewPlan
{
    // The pairs to ask today, each once: the most overdue first, then those never answered in
    // the lesson's order.
    QList<Pair> due;
    // With nothing due: the next day a pair falls due, and how many do then.
    QDate next;
    qsizetype dueNext = 0;
};

// The lesson's schedule by its record (one without lines when there is none yet).
ReviewSchedule ScheduleLesson(const ReviewTest &lesson, const ReviewRecord &record, const QDate &today);
// The lesson's pairs due on today by its schedule.
ReviewPlan PlanReview(const ReviewTest &lesson, ReviewSchedule schedule, const QDate &today);

// The lesson the desktop's "今日の復習" reviews: the one reviewed last, kept in
// ProgramDataFolder()/review-lesson. Empty when none was kept or it is no longer there.
QString RememberedLesson();
// Raises the create error when it cannot be kept; the one kept before stays then.
void RememberLesson(const QString &path);
