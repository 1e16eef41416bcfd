#pragma once
// What the main window tells assistive technology (AT-SPI through Qt's bridge) beyond what
// Qt's own widgets say: the four choices named with their number ("1: りんご"), the countdown
// as a value, the same verdict twice running reported again, and, announced as they change
// (Announcement.h), the question with its choices, the verdict with the right answer, the
// last five seconds, the round's result and the direction. The labels' hints already describe
// what each figure is. Nothing here changes what the window shows.

#include "AnsiString.h"

class TForm1;
class TLabel;

// Once a run, before the main window's controls are made.
void InstallAccessibility();
// Names and descriptions where the window's own texts and hints do not say enough.
void DescribeForAssistiveTechnology(TForm1 *form);

// After the countdown's caption changed: its last five seconds are announced, as seconds.
void ReportCountdown(TLabel *countdown, int secondsLeft);
// After a question was drawn: the question and the four choices with their numbers.
void AnnounceQuestion(const TForm1 *form);
// After a verdict was shown; rightAnswer is empty after a right answer.
void AnnounceVerdict(const AnsiString &verdict, const AnsiString &rightAnswer);
// After a round ended or was stopped: the question box's text (the percentage and grade).
void AnnounceRoundEnd(const AnsiString &text, bool resultWindowOpens);
// After E <-> J: the language of the question and of the choices.
void AnnounceDirection(const AnsiString &question, const AnsiString &choices);
// After a caption was set that may equal the one before (the same verdict twice running): a
// label reports a change only when its text changes, so the same text is reported here.
void ReportShownAgain(TLabel *label, const AnsiString &before);
