#include "URLLabel.h"

#include "DataFiles.h"
#include "Shell.h"

#include <QPixmap>

TURLLabel::TURLLabel(QWidget *owner) : TLabel(owner)
{
    // Installed by every link label, replacing whatever the table held under the number.
    InitPlatformResources();
    Screen->SetCursor(crLinkHand, QCursor(QPixmap(QStringLiteral(":/images/handpoint.png")), 7, 1));
    SetCursor(crLinkHand);
}

void TURLLabel::SetHotTrack(bool on)
{
    if (on == m_hotTrack)
        return;
    m_hotTrack = on;
    update();
}

// A new colour shows at the next entry or release, not at once.
void TURLLabel::SetHotColor(const QColor &color)
{
    if (color == m_hotColor)
        return;
    m_hotColor = color;
    update();
}

void TURLLabel::SetPushedColor(const QColor &color)
{
    if (color == m_pushedColor)
        return;
    m_pushedColor = color;
    update();
}

void TURLLabel::SetCursor(int number)
{
    m_cursor = number;
    setCursor(Screen->Cursor(number));
}

void TURLLabel::MouseEnter()
{
    TLabel::MouseEnter();
    if (!m_hotTrack)
        return;
    SavedColor = FontColor();
    SetFontColor(m_hotColor);
    update();
}

void TURLLabel::MouseLeave()
{
    TLabel::MouseLeave();
    if (!m_hotTrack)
        return;
    SetFontColor(SavedColor);
    update();
}

// The open request goes out on every press, whichever button; what the shell makes of it is
// not looked at.
void TURLLabel::MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    TLabel::MouseDown(button, pos);
    if (m_hotTrack) {
        SetFontColor(m_pushedColor);
        update();
    }
    if (m_executable)
        ShellExecute(QStringLiteral("OPEN"), SjisToUnicode(Caption()));
}

// Where the pointer is now decides, not where the release was reported.
void TURLLabel::MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    TLabel::MouseUp(button, pos);
    if (!m_hotTrack)
        return;
    const bool over = rect().contains(mapFromGlobal(QCursor::pos()));
    SetFontColor(over ? m_hotColor : SavedColor);
    update();
}
