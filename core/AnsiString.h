#pragma once
// Text as the program keeps it: code page 932 (Shift-JIS) bytes in a reference-counted
// QByteArray. Only the screen decodes; files, captions and log lines stay bytes.

#include <QByteArray>
#include <QList>
#include <QString>

using AnsiString = QByteArray;

// The program's own Japanese texts are written in UTF-8 and turned into bytes here, once.
AnsiString operator""_sjis(const char *utf8, size_t length);

QString SjisToUnicode(const AnsiString &bytes);
// What a control draws of a caption: all of it, decoded, unless it is longer than any screen
// shows; then its first few thousand bytes, cut between characters, and an ellipsis. Decoding
// and laying out a line of a hundred megabytes would freeze the window for many seconds.
QString ShownText(const AnsiString &bytes);
// Text shown where '&' marks an access key (buttons, menus), with each '&' doubled so that
// it is shown as written.
QString LiteralAmpersands(QString text);
// What such a text says, as a screen reader is told it: "&&" is a shown "&", a single "&" marks
// the key and is not read.
QString WithoutMnemonic(const QString &text);
// A character that code page 932 cannot hold becomes '?', as Windows does; unheld, when
// given, receives where each such character starts in text.
AnsiString UnicodeToSjis(const QString &text, QList<qsizetype> *unheld = nullptr);
// Where bytes stand that code page 932 cannot read, each position once (0-based).
QList<qsizetype> InvalidSjisPositions(const AnsiString &bytes);

AnsiString IntToStr(int value);

class QDate;
// Today's style of date text: the user's short date format.
AnsiString DateToStr(const QDate &date);
