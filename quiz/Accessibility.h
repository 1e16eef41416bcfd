#pragma once
// What the main window tells assistive technology (AT-SPI through Qt's bridge) beyond what
// Qt's own widgets say: the four choices named with their number ("1: りんご"), the countdown
// as a value that is reported in its last five seconds, and the same verdict twice running
// reported again. The labels' hints already describe what each figure is.
// Nothing here changes what the window shows.

#include "AnsiString.h"

class TForm1;
class TLabel;

// Once a run, before the main window's controls are made.
void InstallAccessibility();
// Names and descriptions where the window's own texts and hints do not say enough.
void DescribeForAssistiveTechnology(TForm1 *form);

// After the countdown's caption changed: its last five seconds are announced.
void ReportCountdown(TLabel *countdown, int secondsLeft);
// After a caption was set that may equal the one before (the same verdict twice running): a
// label reports a change only when its text changes, so the same text is reported here.
void ReportShownAgain(TLabel *label, const AnsiString &before);
