#pragma once
// The companion speaks the teacher's language. Its texts are written in English, each through
// QCoreApplication::translate("pelmar-words", ...) so that lupdate finds it, and shown in Japanese
// where the system's locale is Japanese (translations/pelmar-words_ja.ts, built into the
// program); Qt's own texts, such as the command line's errors, follow with Qt's translation.

#include <QCoreApplication>
#include <QLocale>
#include <QString>

// Installs the translations the locale asks for (the system's unless given); none for English.
void InstallWordsTranslation(QCoreApplication &application, const QLocale &locale = QLocale::system());

// A count in a sentence: English takes its form by the count, Japanese has one. Both forms are
// marked for lupdate with QT_TRANSLATE_NOOP("pelmar-words", ...); %1 is the count.
QString Counted(qint64 count, const char *one, const char *many);
