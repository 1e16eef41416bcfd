#pragma once
// The answer log's view: a multi-line text that keeps the log's bytes while the learner has
// not changed it, grows at the end without repainting what it shows, and parts lines too long
// to lay out. The log's text rules themselves are in core/LogText.

#include "AnsiString.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

#include <memory>

// A multi-line text whose Text is Shift-JIS with CR LF between lines. What is typed, pasted
// or dropped in is held to code page 932 as it enters (a character it cannot hold becomes
// '?'), so the screen never shows text that the bytes would not give back.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);
    AnsiString Text() const;
    // Every lone CR and lone LF becomes a line break.
    void SetText(const AnsiString &text);
    // SetText in two steps: the text read and laid out for the memo, which touches no widget
    // and may run on another thread, then shown.
    struct Prepared
    {
        QString text;
        std::unique_ptr<QTextDocument> document; // in place of text, for a large one
        AnsiString bytes;
        bool bytesKept = false;
        bool parted = false;
    };
    // What a document shown by this memo takes from it, read on the window's thread.
    struct Look
    {
        QFont font;
        QTextOption option;
        qreal margin;
    };
    Look DocumentLook() const;
    // Given look, a large text is also put into a text document of its own there: the
    // document takes seconds to take in a hundred megabytes, which the window cannot wait.
    static Prepared Prepare(const AnsiString &text, const Look *look = nullptr);
    void SetPrepared(Prepared &&prepared);
    // Adds a line at the end: after the text when it is empty or ends with a line break,
    // on a line of its own otherwise (the text then ends without a break). The learner's
    // view and cursor stay put, unless the view was at the bottom: then it follows.
    void AddLine(const AnsiString &line);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void watchDocument();
    void adoptDocument(QTextDocument *text);

    // A parted line's seam is a break with a part mark after it. An edit takes both or
    // neither, so the saved line never gains or loses a break the screen did not show.
    bool seamAt(int position) const;
    enum class Removal { None, Before, After };
    void editAcrossSeams(Removal removal);

    // While the memo changes its own text, the kept bytes stay.
    class KeptBytesChange
    {
    public:
        explicit KeptBytesChange(TMemo *memo);
        ~KeptBytesChange();
        KeptBytesChange(const KeptBytesChange &) = delete;
        KeptBytesChange &operator=(const KeptBytesChange &) = delete;

    private:
        TMemo *m_memo;
    };

    // Whether a line too long to lay out at once was parted into blocks (see SetText).
    bool m_parted = false;
    // A large log that SetText read and AddLine added to, as Text makes it, kept while the
    // learner has not changed the text: Text then costs nothing, whatever the log's size.
    AnsiString m_bytes;
    bool m_bytesKept = false;
    bool m_changing = false;
};
