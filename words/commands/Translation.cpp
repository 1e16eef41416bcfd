/*
 * Installs translators for the program's own texts and for Qt's, and puts counts into translated
 * sentences. InstallWordsTranslation has to run before a text is asked for, since translate() uses
 * the translators installed at that moment.
 */
#include "Translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallWordsTranslation(QCoreApplication &application, const QLocale &locale)
{
    const struct
    {
        const char *name;
        QString folder;
    } translations[] = {{"pelmar-words", QStringLiteral(":/translations")},
                        {"qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath)}};
    for (const auto &[name, folder] : translations) {
        auto *translator = new QTranslator(&application);
        // A loaded translator must stay alive while in use, so the application owns it; one
        // without a file for the locale is deleted at once.
        if (translator->load(locale, QLatin1String(name), QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

QString Counted(qint64 count, const char *one, const char *many)
{
    return QCoreApplication::translate("pelmar-words", count == 1 ? one : many).arg(count);
}
