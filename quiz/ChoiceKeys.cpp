#include "Pelmart.h"

#include <QKeyEvent>

// The keys 1 to 4, on the main keys or the keypad, answer with the matching choice. They reach
// the window only while it is active and no control has taken them, and a click on a disabled
// choice does nothing, so between rounds and during a timeout pause they do nothing.
void TForm1::keyPressEvent(QKeyEvent *event)
{
    const int number = event->key() - Qt::Key_0;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (number < 1 || number > 4 || !plain) {
        TForm::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        Choices()[number - 1]->click();
}
