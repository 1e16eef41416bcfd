/*
 * Builds the window once, with both pages under one tab widget that Qt deletes along with the
 * window.
 */
#include "WordToolWindow.h"

#include "ClassTab.h"
#include "MakeTab.h"

#include <QTabWidget>

WordToolWindow::WordToolWindow(QWidget *parent)
    : QMainWindow(parent), m_tabs(new QTabWidget(this)), m_make(new MakeTab(m_tabs)),
      m_class(new ClassTab(m_tabs))
{
    setWindowTitle(tr("PelmarTEST 単語ツール"));
    setObjectName(QStringLiteral("wordTool"));
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_make->setObjectName(QStringLiteral("makeTab"));
    m_class->setObjectName(QStringLiteral("classTab"));
    // The & makes Alt+1 and Alt+2 switch tabs; the tab added first is the one shown at the start.
    m_tabs->addTab(m_make, tr("問題ファイルを作る(&1)"));
    m_tabs->addTab(m_class, tr("クラスの成績(&2)"));
    m_tabs->setAccessibleName(tr("作業"));
    setCentralWidget(m_tabs);
    resize(900, 680);
}
