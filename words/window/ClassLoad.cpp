#include "ClassLoad.h"

#include "CommandSupport.h"
#include "Exceptions.h"

#include <QTextStream>

LoadedClass LoadClass(const QString &folder, const std::function<void(int done, int total)> &progress,
                      const std::atomic<bool> &cancel)
{
    LoadedClass loaded;
    QString notes;
    QTextStream err(&notes);
    try {
        const QList<RecordPath> found = FindRecords({folder}, err);
        CheckInputSize(PathsOf(found));
        for (qsizetype done = 0; done < found.size(); ++done) {
            if (cancel) {
                loaded.cancelled = true;
                return loaded;
            }
            // A step a hundredth of the way: a bar shows no finer, and each step costs the window.
            if (done * 100 / found.size() != (done - 1) * 100 / found.size())
                progress(int(done), int(found.size()));
            // One file at a time, so that a long load shows its progress and stops when asked.
            loaded.records += ReadRecords(QList<RecordPath>{found.at(done)}, err);
        }
        progress(int(found.size()), int(found.size()));
        loaded.data = CollectClass(loaded.records, LearnerFolders(found));
    } catch (const Refusal &refusal) {
        loaded.failure = refusal.message;
    } catch (const Exception &error) {
        loaded.failure = error.Message();
    }
    err.flush();
    loaded.notes = notes.split(QLatin1Char('\n'), Qt::SkipEmptyParts) + loaded.data.notes;
    return loaded;
}
