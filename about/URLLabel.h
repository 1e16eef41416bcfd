#pragma once
// TURLLabel, a label that works as a link: with Executable on, every press of a mouse button
// on it hands its caption to the shell to open. It shows the hand cursor, and with HotTrack on
// its font colour follows the pointer: HotColor while over it, PushedColor while pressed, and
// back to the colour it had before the pointer came when the pointer goes.

#include "Controls.h"
#include "Forms.h"

class TURLLabel : public TLabel
{
    Q_OBJECT
    Q_PROPERTY(bool executable READ Executable WRITE SetExecutable)
    Q_PROPERTY(bool hotTrack READ HotTrack WRITE SetHotTrack)
    Q_PROPERTY(QColor hotColor READ HotColor WRITE SetHotColor)
    Q_PROPERTY(QColor pushedColor READ PushedColor WRITE SetPushedColor)
    Q_PROPERTY(int cursorNumber READ Cursor WRITE SetCursor)

public:
    explicit TURLLabel(QWidget *owner = nullptr);

    bool Executable() const { return m_executable; }
    void SetExecutable(bool on) { m_executable = on; }
    bool HotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool on);
    QColor HotColor() const { return m_hotColor; }
    void SetHotColor(const QColor &color);
    QColor PushedColor() const { return m_pushedColor; }
    void SetPushedColor(const QColor &color);
    // A number of the screen's cursor table.
    int Cursor() const { return m_cursor; }
    void SetCursor(int number);

protected:
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(Qt::MouseButton button, const QPoint &pos) override;
    void MouseUp(Qt::MouseButton button, const QPoint &pos) override;

private:
    bool m_executable = false;
    bool m_hotTrack = true;
    QColor m_hotColor = clAqua;
    QColor m_pushedColor = clRed;
    int m_cursor = crDefault;
    // The colour before the pointer last came in; black until it first does.
    QColor SavedColor = clBlack;
};
