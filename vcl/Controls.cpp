#include "Controls.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <functional>

// ---- fonts ----

TFont FontHolder::Font() const
{
    return TFont{m_widget->font(), FontColor()};
}

void FontHolder::SetFont(const TFont &font)
{
    m_widget->setFont(font.font);
    SetFontColor(font.color);
}

QColor FontHolder::FontColor() const
{
    return m_widget->palette().color(QPalette::Active, m_widget->foregroundRole());
}

void FontHolder::SetFontColor(const QColor &color)
{
    // Disabled text keeps the style's grey, as on Windows.
    QPalette palette = m_widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::ButtonText, color);
        palette.setColor(group, QPalette::Text, color);
    }
    m_widget->setPalette(palette);
}

int FontHolder::FontSize() const
{
    return PixelsToPoints(FontPixels());
}

// As the library does: a size of 0 asks for the default height, a negative one for the same
// size measured another way. A question file can ask for any size, so the pixel height is
// kept within what a screen can show instead of letting a glyph cost gigabytes.
void FontHolder::SetFontSize(int points)
{
    constexpr int defaultPixels = 12;
    constexpr int largestPixels = 1000;
    if (points == 0) {
        SetFontPixels(defaultPixels);
        return;
    }
    const qint64 magnitude = qAbs(qint64(points));
    SetFontPixels(PointsToPixels(int(qMin<qint64>(PixelsToPoints(largestPixels), magnitude))));
}

int FontHolder::FontPixels() const
{
    const QFont &font = m_widget->font();
    return font.pixelSize() > 0 ? font.pixelSize() : PointsToPixels(qRound(font.pointSizeF()));
}

void FontHolder::SetFontPixels(int pixels)
{
    QFont font = m_widget->font();
    font.setPixelSize(qMax(1, pixels));
    m_widget->setFont(font);
}

bool FontHolder::FontBold() const
{
    return m_widget->font().bold();
}

void FontHolder::SetFontBold(bool bold)
{
    QFont font = m_widget->font();
    font.setBold(bold);
    m_widget->setFont(font);
}

// ---- TLabel ----

TLabel::TLabel(QWidget *parent) : Captioned(parent)
{
    setTextFormat(Qt::PlainText);
    setMargin(0);
}

void TLabel::SetAutoSize(bool on)
{
    m_autoSize = on;
    fitToText();
}

void TLabel::SetFont(const TFont &font)
{
    FontHolder::SetFont(font);
    fitToText();
}

void TLabel::SetFontSize(int points)
{
    FontHolder::SetFontSize(points);
    fitToText();
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

// QLabel's own size hint for a caption alone, measured once: QLabel::sizeHint measures the
// text three times (for its minimum hint's width and height too), at every caption change.
// No text (which Qt sizes as a character), pictures, mnemonics and selectable text keep Qt's
// way.
QSize TLabel::captionSize() const
{
    const QString caption = text();
    if (caption.isEmpty() || textFormat() != Qt::PlainText || !pixmap().isNull() || !picture().isNull() ||
        movie() || buddy() ||
        (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)))
        return sizeHint();
    const QFontMetrics metrics = fontMetrics();
    const int align = int(QStyle::visualAlignment(caption.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight,
                                                  alignment())) |
                      Qt::TextExpandTabs;
    int hextra = 2 * margin();
    int vextra = hextra;
    int indentation = indent();
    if (indentation < 0 && frameWidth())
        indentation = metrics.horizontalAdvance(u'x') - margin() * 2;
    if (indentation > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += indentation;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += indentation;
    }
    const QMargins frame = contentsMargins();
    const int frameWidth = frame.left() + frame.right();
    const int width = (minimumWidth() > 0 ? minimumWidth() : 2000) - hextra - frameWidth;
    const QRect text =
        metrics.boundingRect(0, 0, width, 2000, align & ~(Qt::AlignVCenter | Qt::AlignHCenter), caption);
    return QSize(text.width() + hextra + frameWidth, text.height() + vextra + frame.top() + frame.bottom())
        .expandedTo(minimumSize());
}

// A self-sizing label keeps its right edge when right-aligned, its left edge otherwise.
void TLabel::fitToText()
{
    if (!m_autoSize || wordWrap())
        return;
    const QSize wanted = captionSize();
    QRect box = geometry();
    if (alignment() & Qt::AlignRight)
        box.setLeft(box.right() + 1 - wanted.width());
    else
        box.setWidth(wanted.width());
    box.setHeight(wanted.height());
    setGeometry(box);
}

void TLabel::MouseDown(Qt::MouseButton, const QPoint &)
{}
void TLabel::MouseUp(Qt::MouseButton, const QPoint &)
{}
void TLabel::MouseEnter()
{}
void TLabel::MouseLeave()
{}

void TLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    MouseDown(event->button(), event->position().toPoint());
}

void TLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click is a press like any other.
    mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    MouseUp(event->button(), event->position().toPoint());
    if (click)
        Q_EMIT clicked();
}

void TLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    MouseEnter();
}

void TLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    MouseLeave();
}

// ---- buttons ----

TButton::TButton(QWidget *parent) : Captioned(parent)
{
    setAutoDefault(false);
    // Connected before any handler, so painting resumes before the handlers run: Qt's
    // out-of-turn paint comes just before these signals.
    connect(this, &QAbstractButton::pressed, this, &TButton::resumePaint);
    connect(this, &QAbstractButton::released, this, &TButton::resumePaint);
}

namespace {
bool PressesButton(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
}
} // namespace

void TButton::reactInTurn(const std::function<void()> &reaction)
{
    const QPointer<TButton> alive(this);
    setUpdatesEnabled(false);
    reaction();
    // The handlers may have closed the button's window for good.
    if (alive)
        resumePaint();
}

// Enabling updates asks for a paint of the whole button in turn.
void TButton::resumePaint()
{
    if (!updatesEnabled())
        setUpdatesEnabled(true);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        if (PressesButton(event))
            reactInTurn([&] { QPushButton::keyPressEvent(event); });
        else
            QPushButton::keyPressEvent(event);
        return;
    }
    // A held key does not answer question after question.
    if (!event->isAutoRepeat())
        click();
}

void TButton::keyReleaseEvent(QKeyEvent *event)
{
    if (PressesButton(event))
        reactInTurn([&] { QPushButton::keyReleaseEvent(event); });
    else
        QPushButton::keyReleaseEvent(event);
}

void TButton::mousePressEvent(QMouseEvent *event)
{
    reactInTurn([&] { QPushButton::mousePressEvent(event); });
}

void TButton::mouseReleaseEvent(QMouseEvent *event)
{
    reactInTurn([&] { QPushButton::mouseReleaseEvent(event); });
}

TBitBtn::TBitBtn(QWidget *parent) : TButton(parent)
{}

void TBitBtn::SetKind(const QString &kind)
{
    m_kind = kind;
    if (kind == QLatin1String("close")) {
        setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
        connect(this, &QPushButton::clicked, this, [this] { window()->close(); });
    }
}

// ---- panels ----

TPanel::TPanel(QWidget *parent) : QFrame(parent)
{}

void TPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    auto bevel = [&](const QRect &box, int kind) {
        if (kind == 0)
            return;
        const QColor topLeft = kind == 2 ? light : dark;
        const QColor bottomRight = kind == 2 ? dark : light;
        painter.setPen(topLeft);
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
    };
    QRect box = rect();
    bevel(box, m_bevelOuter);
    if (m_bevelOuter != 0)
        box.adjust(1, 1, -1, -1);
    bevel(box, m_bevelInner);
}

TBevel::TBevel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setLineWidth(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TImage::TImage(QWidget *parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{}
