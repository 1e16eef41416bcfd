#pragma once
// The common dialogs, modal, over Qt's own (never the desktop's native ones, so that they
// behave the same everywhere and tests can drive them as a person would).
// Choosing a file makes its folder the current folder, where bare file names are looked for.

#include "AnsiString.h"
#include "Graphics.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

// File dialogs that are not on screen, as in their unseen warm-up, send nothing to assistive
// technology. Once a run; the first Prepare does it.
void KeepHiddenFileDialogsQuiet();

class TFileDialog : public QObject
{
    Q_OBJECT
public:
    // Filter in the library's form: "description|patterns|description|patterns".
    AnsiString Filter;
    int FilterIndex = 1; // 1-based
    QString FileName;
    QString InitialDir;

    bool Execute();
    // Builds the dialog ahead of its first showing, in folder (the current folder when empty);
    // Execute builds it when this was not called. One dialog serves every Execute, so that
    // later showings cost little.
    void Prepare(const QString &folder);
    // The Qt name filters built from Filter, in order.
    QStringList NameFilters() const;

protected:
    TFileDialog(QWidget *owner, bool save);

private:
    QFileDialog &dialog();

    QWidget *m_owner;
    bool m_save;
    QFileDialog *m_dialog = nullptr;
};

class TOpenDialog : public TFileDialog
{
    Q_OBJECT
public:
    explicit TOpenDialog(QWidget *owner) : TFileDialog(owner, false) {}
};

class TSaveDialog : public TFileDialog
{
    Q_OBJECT
public:
    explicit TSaveDialog(QWidget *owner) : TFileDialog(owner, true) {}
};

// Qt's font dialog with the library's colour choice added beside the effects, so that the
// whole font, colour included, is chosen in one place.
class TFontDialog : public QObject
{
    Q_OBJECT
public:
    explicit TFontDialog(QWidget *owner);
    TFont Font;
    // On OK, Font becomes the chosen font and colour; on cancel it stays as it was.
    bool Execute();

private:
    QWidget *m_owner;
};
