#include "LessonReview.h"

#include "FileBytes.h"
#include "SystemFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {
QString RememberedLessonFile()
{
    return ProgramDataFolder() + QStringLiteral("/review-lesson");
}
} // namespace

QString DefaultRecordsFolder()
{
    return ProgramDataFolder() + QStringLiteral("/records");
}

QString LessonRecordPath(const QString &recordsFolder, const QString &lessonPath)
{
    return QDir(recordsFolder).filePath(QFileInfo(lessonPath).completeBaseName() + QStringLiteral(".rec"));
}

ReviewSchedule ScheduleLesson(const ReviewTest &lesson, const ReviewRecord &record, const QDate &today)
{
    // The program's own record names no learner: it lies in the learner's own folder.
    return ScheduleReview({record}, ReviewOptions{today, QString(), {lesson}});
}

ReviewPlan PlanReview(const ReviewTest &lesson, ReviewSchedule schedule, const QDate &today)
{
    // The day may have turned since the record was read.
    OrderReview(schedule, today);
    ReviewPlan plan;
    QSet<AnsiString> answered;
    for (const ScheduledPair &pair : schedule.pairs)
        answered.insert(PairKey(pair.pair));
    for (qsizetype k = 0; k < schedule.due; ++k)
        plan.due.append(schedule.pairs.at(k).pair);
    // A pair never answered is due from the first day; one that appears twice is asked once.
    for (const Pair &pair : lesson.pairs) {
        if (!answered.contains(PairKey(pair))) {
            answered.insert(PairKey(pair));
            plan.due.append(pair);
        }
    }
    if (plan.due.isEmpty() && !schedule.pairs.isEmpty()) {
        plan.next = schedule.pairs.constFirst().due();
        plan.dueNext = std::count_if(schedule.pairs.cbegin(), schedule.pairs.cend(),
                                     [&](const ScheduledPair &pair) { return pair.due() == plan.next; });
    }
    return plan;
}

QString RememberedLesson()
{
    if (!QFileInfo(RememberedLessonFile()).isFile())
        return {};
    try {
        const QString path =
            QString::fromUtf8(ReadFileBytes(RememberedLessonFile(), nullptr, 64 * 1024)).trimmed();
        return QFileInfo(path).isFile() ? path : QString();
    } catch (const std::exception &) {
        return {}; // asked for again, and kept anew
    }
}

void RememberLesson(const QString &path)
{
    QDir().mkpath(ProgramDataFolder());
    WriteFileBytes(RememberedLessonFile(), QFileInfo(path).absoluteFilePath().toUtf8() + '\n');
}
