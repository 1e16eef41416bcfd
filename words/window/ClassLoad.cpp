#include "ClassLoad.h"

#include "CommandSupport.h"
#include "Exceptions.h"
#include "LearnerName.h"

#include <QMap>

QList<QStringList> LookAlikeNames(const QStringList &learners)
{
    QMap<QString, QStringList> byKey;
    for (const QString &learner : learners)
        byKey[LearnerKey(learner)].append(learner);
    QList<QStringList> alike;
    for (const QStringList &names : std::as_const(byKey))
        if (names.size() > 1)
            alike.append(names);
    return alike;
}

LoadedClass LoadClass(const QString &folder, const std::function<void(int done, int total)> &progress,
                      const std::atomic<bool> &cancel)
{
    LoadedClass loaded;
    try {
        const QStringList paths = RecordPaths({folder});
        CheckInputSize(paths);
        for (qsizetype done = 0; done < paths.size(); ++done) {
            if (cancel) {
                loaded.cancelled = true;
                return loaded;
            }
            // A step a hundredth of the way: a bar shows no finer, and each step costs the window.
            if (done * 100 / paths.size() != (done - 1) * 100 / paths.size())
                progress(int(done), int(paths.size()));
            loaded.records += ReadRecords({paths.at(done)});
        }
        progress(int(paths.size()), int(paths.size()));
        loaded.data = CollectClass(loaded.records);
    } catch (const Refusal &refusal) {
        loaded.failure = refusal.message;
    } catch (const Exception &error) {
        loaded.failure = error.Message();
    }
    loaded.lookAlikes = LookAlikeNames(loaded.data.learners);
    return loaded;
}
