#pragma once
// A folder of record files read for the class window, one file at a time so that a folder of
// a thousand shows its progress and stops when asked; then the class figures of `class`.

#include "Class.h"

#include <QStringList>

#include <atomic>
#include <functional>

struct LoadedClass
{
    QList<RecordInput> records; // kept for the class retry file
    ClassData data;
    QStringList notes; // files and lines left out, each with its place
    QString failure;   // the folder could not be read; nothing else is set
    bool cancelled = false;
};

LoadedClass LoadClass(const QString &folder, const std::function<void(int done, int total)> &progress,
                      const std::atomic<bool> &cancel);
