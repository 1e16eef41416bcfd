/*
 * Takes bytes already made and puts them in a file the user picks, turning a refused path or a
 * failed write into a warning box.
 */
#include "Saving.h"

#include "FileChecks.h"
#include "Exceptions.h"
#include "FileBytes.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

QString SaveThroughDialog(QWidget *parent, const QString &caption, const QString &suggested,
                          const QString &filter, const QStringList &inputs, const AnsiString &bytes)
{
    QFileDialog dialog(parent, caption, suggested, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Completes a name typed without an extension: with "animals.txt" suggested, a typed "pets"
    // becomes "pets.txt".
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString path = dialog.selectedFiles().value(0);
    QString failure;
    try {
        // The dialog has asked before replacing a file; an input is never written over.
        CheckOutput(path, inputs, true);
        // Reached only when the check above has thrown nothing.
        WriteFileBytes(path, bytes);
        return path;
    } catch (const Refusal &refusal) {
        failure = refusal.message;
    } catch (const Exception &error) {
        failure = error.Message();
    }
    // Only the two catch blocks lead here, so failure has been set.
    QMessageBox::warning(parent, parent->window()->windowTitle(), failure);
    return {};
}
