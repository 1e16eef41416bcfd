#pragma once
// The controls the forms are built from, as thin classes over Qt widgets. The .ui files use
// them as promoted widgets and set their library-style settings through the properties
// below (caption as text, font height in pixels, colour, bold, self-sizing).
//
// A caption keeps the exact bytes it was given and shows them decoded (an absurdly long one
// only in part), so reading it back gives the same bytes even for a line that is not valid
// Shift-JIS.

#include "AnsiString.h"
#include "Graphics.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <type_traits>
#include <utility>

// The font settings shared by labels and buttons.
class FontHolder
{
public:
    explicit FontHolder(QWidget *widget) : m_widget(widget) {}
    TFont Font() const;
    void SetFont(const TFont &font);
    QColor FontColor() const;
    void SetFontColor(const QColor &color);
    int FontSize() const; // points
    void SetFontSize(int points);
    int FontPixels() const;
    void SetFontPixels(int pixels);
    bool FontBold() const;
    void SetFontBold(bool bold);

private:
    QWidget *m_widget;
};

// The caption and font that labels and buttons share: the caption's bytes kept as given and
// shown decoded through the widget's setText.
template <typename Widget> class Captioned : public Widget, public FontHolder
{
public:
    explicit Captioned(QWidget *parent) : Widget(parent), FontHolder(this) {}

    const AnsiString &Caption() const { return m_caption; }
    void SetCaption(const AnsiString &caption)
    {
        // The same caption again shows nothing new: no decoding, no measuring.
        if (caption == m_caption && !caption.isNull())
            return;
        m_caption = caption;
        const QString shown = ShownText(caption);
        this->setText(m_showAccelChar || !kMarksAccelChar ? shown : LiteralAmpersands(shown));
        CaptionChanged();
    }
    // Off for a control whose caption comes from a file: its text is data, and an '&' in it
    // is shown, not taken as the mark of an access key.
    void SetShowAccelChar(bool show)
    {
        m_showAccelChar = show;
        const AnsiString caption = std::exchange(m_caption, AnsiString());
        SetCaption(caption);
    }
    QString captionText() const { return SjisToUnicode(m_caption); }
    void setCaptionText(const QString &text) { SetCaption(UnicodeToSjis(text)); }

protected:
    virtual void CaptionChanged() {}

private:
    // A button takes an '&' as an access key's mark; a label shows it unless it has a buddy.
    static constexpr bool kMarksAccelChar = std::is_base_of_v<QAbstractButton, Widget>;
    AnsiString m_caption;
    bool m_showAccelChar = true;
};

class TLabel : public Captioned<QLabel>
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ captionText WRITE setCaptionText)
    Q_PROPERTY(int fontPixels READ FontPixels WRITE SetFontPixels)
    Q_PROPERTY(bool fontBold READ FontBold WRITE SetFontBold)
    Q_PROPERTY(QColor fontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(bool autoSize READ AutoSize WRITE SetAutoSize)

public:
    explicit TLabel(QWidget *parent = nullptr);

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    void SetFont(const TFont &font);
    void SetFontSize(int points);

Q_SIGNALS:
    void clicked();

protected:
    void CaptionChanged() override { fitToText(); }

    // The library's mouse reactions, for labels that replace them.
    virtual void MouseDown(Qt::MouseButton button, const QPoint &pos);
    virtual void MouseUp(Qt::MouseButton button, const QPoint &pos);
    virtual void MouseEnter();
    virtual void MouseLeave();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QSize captionSize() const;
    void fitToText();

    bool m_autoSize = true;
    bool m_pressed = false;
};

class TButton : public Captioned<QPushButton>
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ captionText WRITE setCaptionText)
    Q_PROPERTY(int fontPixels READ FontPixels WRITE SetFontPixels)
    Q_PROPERTY(bool fontBold READ FontBold WRITE SetFontBold)
    Q_PROPERTY(QColor fontColor READ FontColor WRITE SetFontColor)

public:
    explicit TButton(QWidget *parent = nullptr);

protected:
    // Enter presses the button that has the focus, as on Windows.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Qt paints a pressed or released button at once, out of turn; here that paint is left
    // to the event loop, which paints it with whatever the click's handler changed.
    void reactInTurn(const std::function<void()> &reaction);
    void resumePaint();
};

// A button with the library's kinds; the close kind carries a close glyph and closes its window.
class TBitBtn : public TButton
{
    Q_OBJECT
    Q_PROPERTY(QString kind READ Kind WRITE SetKind)

public:
    explicit TBitBtn(QWidget *parent = nullptr);
    QString Kind() const { return m_kind; }
    void SetKind(const QString &kind);

private:
    QString m_kind;
};

// A panel with an outer and an inner bevel (0 none, 1 lowered, 2 raised).
class TPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int bevelOuter MEMBER m_bevelOuter)
    Q_PROPERTY(int bevelInner MEMBER m_bevelInner)

public:
    explicit TPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_bevelOuter = 2;
    int m_bevelInner = 0;
};

class TBevel : public QFrame
{
    Q_OBJECT
public:
    explicit TBevel(QWidget *parent = nullptr);
};

class TImage : public QLabel
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);
};

class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);
    AnsiString Text() const { return UnicodeToSjis(text()); }
    void SetText(const AnsiString &text) { setText(SjisToUnicode(text)); }
};
