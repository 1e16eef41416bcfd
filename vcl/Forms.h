#pragma once
// The library's window: a caption in bytes, create and destroy events run by the
// application object, Show that brings the window to the front (centred the first time
// when asked to be), and Close that hides it, or ends the program for the main window.
// Also the screen's cursor table.

#include "AnsiString.h"

#include <QCursor>
#include <QMainWindow>
#include <functional>
#include <map>

using TObject = QObject;

class TForm : public QMainWindow
{
    Q_OBJECT
public:
    enum class Position { Designed, ScreenCenter };

    explicit TForm(QWidget *parent = nullptr);

    const AnsiString &Caption() const { return m_caption; }
    void SetCaption(const AnsiString &caption);

    void Show();
    void Hide() { hide(); }
    void Close() { close(); }

    // Run by the application object.
    void DoCreate();
    void DoDestroy();
    bool VisibleAtStart() const { return m_visibleAtStart; }

protected:
    std::function<void(TObject *)> OnCreate;
    std::function<void(TObject *)> OnDestroy;
    bool m_visibleAtStart = false;
    Position m_position = Position::Designed;

    // Sizes the window so that the area below its menu bar is width x height.
    void SetClientSize(int width, int height);
    void closeEvent(QCloseEvent *event) override;

private:
    AnsiString m_caption;
    bool m_shownBefore = false;
};

class TScreen
{
public:
    QCursor Cursor(int id) const;
    void SetCursor(int id, const QCursor &cursor) { m_cursors[id] = cursor; }

private:
    std::map<int, QCursor> m_cursors;
};

extern TScreen *Screen;

// The screen's cursor table: the library's own numbers, and the number under which every link
// label installs the program's own hand picture.
constexpr int crDefault = 0;
constexpr int crHandPoint = -21; // the system's pointing hand
constexpr int crLinkHand = 32761;
