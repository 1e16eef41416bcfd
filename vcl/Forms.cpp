/*
 * Holds the global cursor table and the base window's behaviour. A form gets its font on
 * construction, Show centres it at most once, and closing the main form ends the program through
 * the application object.
 */
#include "Forms.h"

#include "Application.h"
#include "Graphics.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace {
TScreen screen;
}
TScreen *Screen = &screen;

QCursor TScreen::Cursor(int id) const
{
    const auto found = m_cursors.find(id);
    if (found != m_cursors.end())
        return found->second;
    // An unregistered number, crLinkHand included, falls back to the arrow; a registered
    // crHandPoint overrides the system hand.
    return id == crHandPoint ? QCursor(Qt::PointingHandCursor) : QCursor(Qt::ArrowCursor);
}

TForm::TForm(QWidget *parent) : QMainWindow(parent)
{
    // Every window of the program is designed in this font; controls without a font of their
    // own take it.
    QFont windowFont(DefaultFontFace());
    windowFont.setPixelSize(12);
    setFont(windowFont);
}

void TForm::SetCaption(const AnsiString &caption)
{
    m_caption = caption;
    setWindowTitle(ShownText(caption));
}

void TForm::SetClientSize(int width, int height)
{
    // The size hint serves before any layout has run: 300 high with a 22-pixel menu hint resizes
    // to 322.
    const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(width, height + menu);
}

void TForm::Show()
{
    // Later calls leave the window where the user moved it.
    if (!m_shownBefore && m_position == Position::ScreenCenter) {
        if (const QScreen *where = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(where->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    m_shownBefore = true;
    show();
    raise();
    activateWindow();
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::DoDestroy()
{
    if (OnDestroy)
        OnDestroy(this);
}

void TForm::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}
