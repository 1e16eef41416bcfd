#include "Pelmart.h"

#include <QKeyEvent>

// The window's keys, for a learner on the keyboard alone. They reach the window only while it
// is active and no control has taken them.
// - 1 to 4, on the main keys or the keypad, answer with the matching choice; a click on a
//   disabled choice does nothing, so between rounds and during a timeout pause they do nothing.
// - Escape stops the round, as a click on the countdown does (which does nothing between rounds).
// - J switches E <-> J, as its button does, and only while the button is enabled.
void TForm1::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int number = event->key() - Qt::Key_0;
    if (!plain || event->isAutoRepeat()) {
        TForm::keyPressEvent(event);
    } else if (number >= 1 && number <= 4) {
        Choices()[number - 1]->click();
    } else if (event->key() == Qt::Key_Escape && m_session.Running()) {
        Q_EMIT Label8->clicked();
    } else if (event->key() == Qt::Key_J && BitBtn4->isEnabled()) {
        BitBtn4->click();
    } else {
        TForm::keyPressEvent(event);
    }
}
