#include "Memo.h"

#include "LogText.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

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

AnsiString TMemo::Text() const
{
    if (m_bytesKept)
        return m_bytes;
    // The raw text keeps every character as entered; only the block breaks need turning.
    const QString unicode = m_parted ? JoinParts(document()->toRawText()) : document()->toRawText();
    // A large log is written as the log has always written it (see LogBytes), a character at
    // a time with no line to split. Surrogates are never typed into the log (it holds code
    // page 932 only); should one be there, the caption conversion decides how it reads.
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
    LogReading reading = ReadLog(text, large ? kLinesPerBlock : 1);
    Prepared prepared;
    // An ordinary log is small enough to make its bytes again when saved.
    if (!large)
        reading.bytesKept = false;
    else if (reading.bytesKept)
        prepared.bytes = std::move(reading.bytes);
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

    // Read once, breaks as they are: the text shown and the bytes the log keeps.
    LogReading reading = ReadLog(line, 0);
    QString unicode = std::move(reading.text);
    const int lastCharacter = document()->characterCount() - 2;
    const QChar last =
        lastCharacter >= 0 ? document()->characterAt(lastCharacter) : QChar(QChar::ParagraphSeparator);
    const bool endsWithBreak = last == QChar::ParagraphSeparator || last == QChar::LineSeparator;
    unicode = endsWithBreak ? unicode + QLatin1Char('\n') : QLatin1Char('\n') + unicode;
    if (unicode.size() > kLongestBlock) {
        PartLongLines(unicode);
        m_parted = true;
    }
    const bool bytesKept = m_bytesKept && reading.bytesKept;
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
