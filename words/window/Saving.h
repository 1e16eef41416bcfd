#pragma once
// A file the window writes: where, asked in a save dialog; then written through the one
// checked write of the commands, never over one of the files it was made from.

#include "AnsiString.h"

#include <QStringList>

class QWidget;

// The path written, or empty when the teacher cancelled or the write failed (she was told why).
QString SaveThroughDialog(QWidget *parent, const QString &caption, const QString &suggested,
                          const QString &filter, const QStringList &inputs, const AnsiString &bytes);
