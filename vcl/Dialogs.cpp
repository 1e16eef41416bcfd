#include "Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QPalette>

TFileDialog::TFileDialog(QWidget *owner, bool save) : QObject(owner), m_owner(owner), m_save(save)
{
}

QStringList TFileDialog::NameFilters() const
{
    const QStringList parts = SjisToUnicode(Filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses of the description.
        const QString description = parts.at(i);
        filters << (description.endsWith(QLatin1Char(')'))
                        ? description
                        : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return filters;
}

bool TFileDialog::Execute()
{
    QFileDialog dialog(m_owner, Title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (m_save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    // A typed name that does not exist is accepted; whoever opens it reports it.
    dialog.setFileMode(QFileDialog::AnyFile);

    const QStringList filters = NameFilters();
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(FilterIndex - 1));

    if (!FileName.isEmpty()) {
        const QFileInfo preselected(FileName);
        dialog.setDirectory(preselected.absolutePath());
        dialog.selectFile(preselected.fileName());
    } else if (!InitialDir.isEmpty()) {
        dialog.setDirectory(InitialDir);
    } else {
        dialog.setDirectory(QDir::currentPath());
    }

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = QDir::toNativeSeparators(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    QDir::setCurrent(QFileInfo(FileName).absolutePath());
    return true;
}

TFontDialog::TFontDialog(QWidget *owner) : QObject(owner), m_owner(owner)
{
    QFont initial(DefaultFontFace());
    initial.setPixelSize(12);
    Font = TFont{initial, QGuiApplication::palette().color(QPalette::WindowText)};
}

bool TFontDialog::Execute()
{
    QFontDialog dialog(Font.font, m_owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Font.font = dialog.selectedFont();
    return true;
}
