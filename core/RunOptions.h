#pragma once
// What the command line asks of one run of the quiz. Nothing of it is saved: without options
// the quiz is exactly as it always is.

struct RunOptions
{
    // Reads the English word aloud whenever the quiz shows it.
    bool speak = false;
    // Multiplies the seconds per question of every file loaded (1 to 10).
    int timeFactor = 1;
    // The countdown never ends a question.
    bool noTimeLimit = false;
};
