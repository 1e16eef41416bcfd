#pragma once
// The teacher's window, "PelmarTEST 単語ツール": a word list made into a question file, and a
// class's records shown, each on a tab of its own, on the code of `pelmar-words`.

#include <QMainWindow>

class ClassTab;
class MakeTab;
class QTabWidget;

class WordToolWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit WordToolWindow(QWidget *parent = nullptr);

    MakeTab *makeTab() const { return m_make; }
    ClassTab *classTab() const { return m_class; }

private:
    QTabWidget *m_tabs;
    MakeTab *m_make;
    ClassTab *m_class;
};
