#include "Controls.h"

#include "FastPaths.h"
#include "FileBytes.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <bit>
#include <functional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// ---- memo ----

namespace {
QString HeldToCodePage(const QString &text)
{
    return SjisToUnicode(UnicodeToSjis(text));
}

// Qt's plain-text layout repaints every visible line when lines are added after a last line
// break, which is how the log grows. A line or two added at the very end changes nothing
// above it, so only the lines it touched are repainted; the view's scroll moves the rest.
// Larger additions, such as a long paste, keep Qt's way, which lays lines out only as they
// are shown.
class EndGrowingLayout : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        constexpr int kMostBlocksTouched = 4;
        QTextDocument *text = document();
        if (charsRemoved != 0 || charsAdded == 0 || from + charsAdded != text->characterCount() - 1 ||
            text->blockCount() - text->findBlock(from).blockNumber() > kMostBlocksTouched) {
            QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
            return;
        }
        // The added lines keep their shaped text from this layout for their paint, which
        // would otherwise shape it again. That keeps about 1.5 KB a line.
        for (QTextBlock block = text->findBlock(from); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
        {
            const QSignalBlocker quiet(this);
            QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        }
        Q_EMIT documentSizeChanged(documentSize());
        for (QTextBlock block = text->findBlock(from); block.isValid(); block = block.next())
            Q_EMIT updateBlock(block);
    }
};

// Qt repaints a scroll bar whenever its range or value changes; a long log's bar looks the
// same after most added lines, as its slider moves by less than a pixel. This bar repaints
// only when what it draws has changed once the changes have settled: an added line changes
// the range and then the value, and the bar in between is never seen.
class SteadyScrollBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange) override
    {
        if (m_checkPending)
            return;
        m_checkPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_checkPending = false;
                if (look() != m_painted)
                    update();
            },
            Qt::QueuedConnection);
    }

    void paintEvent(QPaintEvent *event) override
    {
        m_painted = look();
        QScrollBar::paintEvent(event);
    }

private:
    struct Look
    {
        Qt::Orientation orientation = Qt::Vertical;
        QRect slider;
        bool empty = false, atMinimum = false, atMaximum = false;
        bool operator==(const Look &) const = default;
    };

    Look look() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {orientation(),
                style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                minimum() == maximum(), value() == minimum(), value() == maximum()};
    }

    Look m_painted;
    bool m_checkPending = false;
};
} // namespace

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    document()->setDocumentLayout(new EndGrowingLayout(document()));
    setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical, this));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The library's memo leaves Tab to the focus order.
    setTabChangesFocus(true);
    watchDocument();
}

// Any change but the memo's own (typing, pasting, undo, dropping) makes the text the only
// record of the log.
void TMemo::watchDocument()
{
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        if (!m_changing) {
            m_bytesKept = false;
            m_bytes = AnsiString();
        }
    });
}

TMemo::Look TMemo::DocumentLook() const
{
    return {document()->defaultFont(), document()->defaultTextOption(), document()->documentMargin()};
}

TMemo::KeptBytesChange::KeptBytesChange(TMemo *memo) : m_memo(memo)
{
    m_memo->m_changing = true;
}

TMemo::KeptBytesChange::~KeptBytesChange()
{
    m_memo->m_changing = false;
}

namespace {
// Code page 932 bytes of every character of the basic plane, as the encoder gives them one by
// one: the low byte alone below 0x100, lead and trail byte otherwise, kNoByte where the code
// page has no such character. The encoder is stateless, so a text's bytes are the bytes of its
// characters in turn, and a large log is encoded at memory speed instead of the encoder's.
constexpr uint16_t kNoByte = 0xFFFF;

const std::vector<uint16_t> &Cp932Table()
{
    static const std::vector<uint16_t> table = [] {
        std::vector<uint16_t> bytes(0x10000, kNoByte);
        QStringEncoder encoder("CP932");
        for (uint32_t unit = 0; unit < 0x10000; ++unit) {
            if (QChar::isSurrogate(unit))
                continue;
            const QChar character{char16_t(unit)};
            const QByteArray encoded = encoder.encode(QStringView(&character, 1));
            if (encoder.hasError()) {
                encoder = QStringEncoder("CP932");
                continue;
            }
            if (encoded.size() == 1)
                bytes[unit] = uint8_t(encoded[0]);
            else if (encoded.size() == 2)
                bytes[unit] = uint16_t(uint8_t(encoded[0]) << 8 | uint8_t(encoded[1]));
        }
        return bytes;
    }();
    return table;
}

// Characters of code page 932 text as the decoder reads them: each byte the decoder reads
// alone, and each lead and trail byte pair it reads as one character; kNoCharacter elsewhere.
constexpr char16_t kNoCharacter = 0xFFFF;

struct Cp932Reading
{
    char16_t single[256];
    std::vector<char16_t> pairs = std::vector<char16_t>(0x10000, kNoCharacter);
    // Whether the encoder writes the character back as the same bytes (code page 932 reads
    // some characters from two places and writes them to one).
    bool singleKept[256] = {};
    std::vector<bool> pairKept = std::vector<bool>(0x10000, false);
    // Whether every byte from 0x20 to 0x7E reads as the same character and is written back
    // as itself, so that runs of them can be copied wholesale. (0x7F is not: the code page
    // swaps it with a control.)
    bool printableAsciiSame = false;
};

const Cp932Reading &Cp932Decoding()
{
    static const Cp932Reading reading = [] {
        Cp932Reading table;
        QStringDecoder decoder("CP932");
        auto readAlone = [&decoder](const char *bytes, qsizetype size) {
            const QString text = decoder.decode(QByteArrayView(bytes, size));
            if (!decoder.hasError() && text.size() == 1)
                return text.at(0).unicode();
            decoder = QStringDecoder("CP932"); // an error, or a byte kept for later, stays
            return kNoCharacter;
        };
        QStringEncoder encoder("CP932");
        auto writtenBack = [&encoder](char16_t character, QByteArrayView bytes) {
            const QChar unit{character};
            const QByteArray written = encoder.encode(QStringView(&unit, 1));
            const bool same = !encoder.hasError() && written == bytes;
            if (encoder.hasError())
                encoder = QStringEncoder("CP932");
            return same;
        };
        for (int lead = 0; lead < 256; ++lead) {
            const char one = char(lead);
            table.single[lead] = readAlone(&one, 1);
            if (table.single[lead] != kNoCharacter) {
                table.singleKept[lead] = writtenBack(table.single[lead], QByteArrayView(&one, 1));
                continue;
            }
            for (int trail = 0; trail < 256; ++trail) {
                const char two[] = {char(lead), char(trail)};
                const size_t at = size_t(lead << 8 | trail);
                table.pairs[at] = readAlone(two, 2);
                if (table.pairs[at] != kNoCharacter)
                    table.pairKept[at] = writtenBack(table.pairs[at], QByteArrayView(two, 2));
            }
        }
        table.printableAsciiSame = true;
        for (int byte = 0x20; byte < 0x7F; ++byte)
            table.printableAsciiSame =
                table.printableAsciiSame && table.single[byte] == byte && table.singleKept[byte];
        return table;
    }();
    return reading;
}

// A log as SjisToUnicode reads it, with every CR LF, lone CR and lone LF one break: a block
// break after every linesPerBlock lines and at the very end, a line separator elsewhere.
// When every character is one the code page writes back as the same bytes, bytes holds what
// Text will make of the log (those bytes, CR LF for each break) and bytesKept is true.
struct LogReading
{
    QString text;
    AnsiString bytes;
    bool bytesKept = false;
    qsizetype longestLine = 0;
};

// At memory speed; false (and reading untouched) where a byte is not a character the table
// knows, which leaves such text to the decoder.
bool ReadLog(const AnsiString &bytes, int linesPerBlock, LogReading &reading)
{
    const Cp932Reading &table = Cp932Decoding();
    QString text(bytes.size(), Qt::Uninitialized);
    AdviseHugePages(text.constData(), text.size() * qsizetype(sizeof(QChar)));
    AnsiString kept(bytes.size() * 2, Qt::Uninitialized);
    AdviseHugePages(kept.constData(), kept.size());
    const auto *in = reinterpret_cast<const uint8_t *>(bytes.constData());
    const auto *const end = in + bytes.size();
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *into = begin;
    const char16_t *lineStart = begin;
    char *keptInto = kept.data();
    bool allKept = true;
    qsizetype longest = 0;
    int lines = 0;
    const bool runs = table.printableAsciiSame && HeldFastPath() != FastPath::Plain;
    while (in < end) {
#if defined(__SSE2__)
        // Most of a log is printable ASCII: such a run is copied sixteen bytes at a time.
        if (runs && end - in >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
            // A signed comparison: bytes from 0x80 up end the run as well as controls do.
            const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(chunk, _mm_set1_epi8(0x20)),
                                                 _mm_cmpeq_epi8(chunk, _mm_set1_epi8(0x7F)));
            const auto stops = unsigned(_mm_movemask_epi8(outside));
            const int run = stops ? std::countr_zero(stops) : 16;
            if (run > 0) {
                // Sixteen characters and bytes are stored whatever the run: each byte read
                // makes at most one character and two kept bytes, so both stores stay within
                // their buffers, and what lies past the run is written over next.
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i *>(into), _mm_unpacklo_epi8(chunk, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(into + 8), _mm_unpackhi_epi8(chunk, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(keptInto), chunk);
                in += run;
                into += run;
                keptInto += run;
                continue;
            }
        }
#endif
        const uint8_t byte = *in;
        if (byte == '\r' || byte == '\n') {
            in += byte == '\r' && end - in > 1 && in[1] == '\n' ? 2 : 1;
            longest = std::max(longest, qsizetype(into - lineStart));
            const bool blockEnd = ++lines % linesPerBlock == 0 || in == end;
            *into++ = blockEnd ? u'\n' : char16_t(QChar::LineSeparator);
            lineStart = into;
            *keptInto++ = '\r';
            *keptInto++ = '\n';
            continue;
        }
        const char16_t single = table.single[byte];
        if (single != kNoCharacter) {
            *into++ = single;
            allKept = allKept && table.singleKept[byte];
            *keptInto++ = char(byte);
            ++in;
            continue;
        }
        if (end - in < 2)
            return false;
        const size_t at = size_t(in[0] << 8 | in[1]);
        const char16_t pair = table.pairs[at];
        if (pair == kNoCharacter)
            return false;
        *into++ = pair;
        allKept = allKept && table.pairKept[at];
        *keptInto++ = char(in[0]);
        *keptInto++ = char(in[1]);
        in += 2;
    }
    text.truncate(into - begin);
    reading.text = std::move(text);
    reading.longestLine = std::max(longest, qsizetype(into - lineStart));
    reading.bytesKept = allKept;
    if (allKept) {
        kept.truncate(keptInto - kept.constData());
        reading.bytes = std::move(kept);
    }
    return true;
}

// The log's bytes: every block or line separator becomes CR LF, a character the code page
// cannot hold '?', as UnicodeToSjis gives them.
AnsiString LogBytes(const QString &text)
{
    const std::vector<uint16_t> &table = Cp932Table();
    AnsiString bytes(text.size() * 2, Qt::Uninitialized);
    AdviseHugePages(bytes.constData(), bytes.size());
    char *out = bytes.data();
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            *out++ = '\r';
            *out++ = '\n';
            continue;
        }
        const uint16_t code = table[c.unicode()];
        if (code == kNoByte) {
            *out++ = '?';
        } else if (code > 0xFF) {
            *out++ = char(code >> 8);
            *out++ = char(code & 0xFF);
        } else {
            *out++ = char(code);
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

// A document block costs the text document microseconds to make, so a large opened log
// puts this many lines in each block, the lines within it parted by line separators; they
// show as breaks between blocks do, and Text gives back a break for either. (The scroll bar
// counts a block not yet laid out as one line, so ordinary logs keep a block a line.)
constexpr int kLinesPerBlock = 64;
constexpr qsizetype kBlockedLogBytes = 1 << 20;

// CR LF, a lone CR and a lone LF each become one break, in place: a block break after every
// linesPerBlock lines and at the very end, a line separator elsewhere. Gives the length of
// the longest line.
qsizetype ToBreaks(QString &text, int linesPerBlock)
{
    QChar *const begin = text.data();
    const QChar *in = begin;
    const QChar *const end = begin + text.size();
    QChar *out = begin;
    QChar *lineStart = begin;
    qsizetype longest = 0;
    int lines = 0;
    while (in < end) {
        const QChar c = *in++;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && in < end && *in == QLatin1Char('\n'))
                ++in;
            longest = std::max(longest, qsizetype(out - lineStart));
            const bool blockEnd = ++lines % linesPerBlock == 0 || in == end;
            *out++ = blockEnd ? QChar(QLatin1Char('\n')) : QChar(QChar::LineSeparator);
            lineStart = out;
        } else {
            *out++ = c;
        }
    }
    text.truncate(out - begin);
    return std::max(longest, qsizetype(out - lineStart));
}

// The text document lays out a block whole, so a line of millions of characters would hold
// the window for many seconds. Such a text is parted into blocks of at most this many
// characters, a long line into several, each after the first opened by a zero-width space:
// code page 932 has no such character, so no log holds one and nothing typed or pasted can
// bring one in. Text and copying drop each mark with the break before it, and the line's
// bytes come back whole.
constexpr qsizetype kLongestBlock = 16384;
constexpr QChar kPartMark{char16_t(0x200B)};

bool IsBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

void PartLongLines(QString &text)
{
    QString parted(text.size() + text.size() / kLongestBlock * 2 + 2, Qt::Uninitialized);
    AdviseHugePages(parted.constData(), parted.size() * qsizetype(sizeof(QChar)));
    QChar *out = parted.data();
    const QChar *in = text.constData();
    const QChar *const end = in + text.size();
    // Blocks of several lines (see ToBreaks) end early at a line's end rather than grow past
    // the bound, so that only the long line itself is parted.
    qsizetype run = 0;
    while (in < end) {
        const QChar *const lineEnd = std::find_if(in, end, IsBreak);
        for (qsizetype room; lineEnd - in > (room = kLongestBlock - run);) {
            if (in[room].isLowSurrogate())
                --room;
            out = std::copy(in, in + room, out);
            in += room;
            *out++ = QLatin1Char('\n');
            *out++ = kPartMark;
            run = 0;
        }
        out = std::copy(in, lineEnd, out);
        run += lineEnd - in;
        in = lineEnd;
        if (in == end)
            break;
        const QChar lineBreak = *in++;
        const bool blockEnds = lineBreak != QChar::LineSeparator || run >= kLongestBlock / 2;
        *out++ = blockEnds ? QChar(QLatin1Char('\n')) : lineBreak;
        run = blockEnds ? 0 : run + 1;
    }
    parted.truncate(out - parted.constData());
    text = std::move(parted);
}

// The text with each part mark, and the break it follows, taken out again.
QString JoinParts(QString text)
{
    QChar *const begin = text.data();
    QChar *out = begin;
    for (const QChar *in = begin, *end = begin + text.size(); in < end; ++in) {
        if (*in != kPartMark)
            *out++ = *in;
        else if (out > begin && IsBreak(out[-1]))
            --out;
    }
    text.truncate(out - begin);
    return text;
}
} // namespace

AnsiString TMemo::Text() const
{
    if (m_bytesKept)
        return m_bytes;
    // The raw text keeps every character as entered; only the block breaks need turning.
    const QString unicode = m_parted ? JoinParts(document()->toRawText()) : document()->toRawText();
    // A large log goes through the tables (built on first use). Surrogates are never typed
    // into the log (it holds code page 932 only); should one be there, the whole-text
    // conversion decides how it reads.
    if (unicode.size() <= kBlockedLogBytes ||
        std::any_of(unicode.cbegin(), unicode.cend(), [](QChar c) { return c.isSurrogate(); })) {
        QString lines = unicode;
        for (QChar &c : lines)
            if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
                c = QLatin1Char('\n');
        return UnicodeToSjis(lines).replace("\n", "\r\n");
    }
    return LogBytes(unicode);
}

TMemo::Prepared TMemo::Prepare(const AnsiString &text, const Look *look)
{
    const bool large = text.size() > kBlockedLogBytes;
    LogReading reading;
    Prepared prepared;
    if (large && ReadLog(text, kLinesPerBlock, reading)) {
        prepared.bytes = std::move(reading.bytes);
    } else {
        reading.text = SjisToUnicode(text);
        reading.longestLine = ToBreaks(reading.text, large ? kLinesPerBlock : 1);
        reading.bytesKept = false;
    }
    prepared.parted = reading.longestLine > kLongestBlock;
    if (prepared.parted)
        PartLongLines(reading.text);
    prepared.bytesKept = reading.bytesKept;
    if (large && look) {
        // Without a layout yet: the memo's layout is given on the window's thread.
        prepared.document = std::make_unique<QTextDocument>();
        QTextDocument &document = *prepared.document;
        document.setDefaultFont(look->font);
        document.setDefaultTextOption(look->option);
        document.setDocumentMargin(look->margin);
        document.setUndoRedoEnabled(false);
        document.setPlainText(reading.text);
        document.setUndoRedoEnabled(true);
        if (QCoreApplication *application = QCoreApplication::instance())
            document.moveToThread(application->thread());
    } else {
        prepared.text = std::move(reading.text);
    }
    return prepared;
}

void TMemo::SetText(const AnsiString &text)
{
    SetPrepared(Prepare(text));
}

void TMemo::SetPrepared(Prepared &&prepared)
{
    m_bytes = std::move(prepared.bytes);
    m_parted = prepared.parted;
    const KeptBytesChange change(this);
    if (prepared.document)
        adoptDocument(prepared.document.release());
    else
        setPlainText(prepared.text);
    m_bytesKept = prepared.bytesKept;
}

void TMemo::adoptDocument(QTextDocument *text)
{
    const QPointer<QTextDocument> old = document();
    text->setParent(this);
    text->setDocumentLayout(new EndGrowingLayout(text));
    setDocument(text);
    watchDocument();
    delete old;
}

void TMemo::AddLine(const AnsiString &line)
{
    QScrollBar *vertical = verticalScrollBar();
    const bool following = vertical->value() == vertical->maximum();
    const int top = vertical->value();
    const int left = horizontalScrollBar()->value();
    // Positions, not a cursor: a cursor object would move with the insertion.
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();

    QString unicode = SjisToUnicode(line);
    const int lastCharacter = document()->characterCount() - 2;
    const QChar last =
        lastCharacter >= 0 ? document()->characterAt(lastCharacter) : QChar(QChar::ParagraphSeparator);
    const bool endsWithBreak = last == QChar::ParagraphSeparator || last == QChar::LineSeparator;
    unicode = endsWithBreak ? unicode + QLatin1Char('\n') : QLatin1Char('\n') + unicode;
    if (unicode.size() > kLongestBlock) {
        PartLongLines(unicode);
        m_parted = true;
    }
    LogReading reading;
    const bool bytesKept = m_bytesKept && ReadLog(line, 1, reading) && reading.bytesKept;
    const KeptBytesChange change(this);

    // Added lines are not the learner's edits: they are not undone with Ctrl+Z, and the
    // undo history does not grow with the log.
    document()->setUndoRedoEnabled(false);
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(unicode);
    document()->setUndoRedoEnabled(true);
    if (bytesKept)
        m_bytes += endsWithBreak ? reading.bytes + "\r\n" : "\r\n" + reading.bytes;
    else
        m_bytes = AnsiString();
    m_bytesKept = bytesKept;

    if (textCursor().anchor() != anchor || textCursor().position() != position) {
        QTextCursor kept(document());
        kept.setPosition(anchor);
        kept.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(kept);
    }
    horizontalScrollBar()->setValue(left);
    vertical->setValue(following ? vertical->maximum() : top);
}

bool TMemo::seamAt(int position) const
{
    return position >= 0 && IsBreak(document()->characterAt(position)) &&
           document()->characterAt(position + 1) == kPartMark;
}

// An edit between a seam's break and its mark lands after the mark; a removal next to a seam
// removes the character the learner sees beyond it.
void TMemo::editAcrossSeams(Removal removal)
{
    if (!m_parted)
        return;
    QTextCursor cursor = textCursor();
    const auto pastMark = [this](int position) { return seamAt(position - 1) ? position + 1 : position; };
    int anchor = pastMark(cursor.anchor());
    int position = pastMark(cursor.position());
    if (anchor == position) {
        if (removal == Removal::Before && seamAt(position - 2))
            position -= 2;
        else if (removal == Removal::After && seamAt(position))
            position += 2;
        anchor = position;
    }
    if (anchor == cursor.anchor() && position == cursor.position())
        return;
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TMemo::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu's cut, paste and delete act on the selection as it is now.
    editAcrossSeams(Removal::None);
    QPlainTextEdit::contextMenuEvent(event);
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    const bool removesBefore =
        event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord);
    const bool removesAfter = event->matches(QKeySequence::Delete) ||
                              event->matches(QKeySequence::DeleteEndOfWord) ||
                              event->matches(QKeySequence::DeleteEndOfLine);
    const bool inserts = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                         event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
                         (!event->text().isEmpty() && event->text().at(0).isPrint());
    if (removesBefore || removesAfter || inserts)
        editAcrossSeams(removesBefore ? Removal::Before : removesAfter ? Removal::After : Removal::None);
    // Shift+Enter would put a break inside a line; the log knows only line breaks.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        QKeyEvent plain(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                        event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent held(event->type(), event->key(), event->modifiers(), HeldToCodePage(text),
                   event->isAutoRepeat(), event->count());
    QPlainTextEdit::keyPressEvent(&held);
    event->setAccepted(held.isAccepted());
}

void TMemo::inputMethodEvent(QInputMethodEvent *event)
{
    editAcrossSeams(Removal::None);
    if (event->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent held(event->preeditString(), event->attributes());
    held.setCommitString(HeldToCodePage(event->commitString()), event->replacementStart(),
                         event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&held);
    event->setAccepted(held.isAccepted());
}

QMimeData *TMemo::createMimeDataFromSelection() const
{
    if (!m_parted)
        return QPlainTextEdit::createMimeDataFromSelection();
    // The selection's own text: a document fragment of a parted line would be slow to make.
    QString text = JoinParts(textCursor().selectedText());
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
        else if (c == QChar::Nbsp)
            c = QLatin1Char(' ');
    }
    auto *data = new QMimeData;
    data->setText(text);
    return data;
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    // A drop has put the cursor where it lands.
    editAcrossSeams(Removal::None);
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData held;
    held.setText(HeldToCodePage(source->text()));
    QPlainTextEdit::insertFromMimeData(&held);
}
