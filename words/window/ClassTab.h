#pragma once
// The tab that shows a class's records: a folder chosen, the learners by tests in a table,
// names that look alike listed for the teacher to check, and the report page, its CSV and the
// class retry file saved by the same code as `pelmar-words class`.

#include "ClassLoad.h"

#include <QTemporaryDir>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class WorkBar;

class ClassTab : public QWidget
{
    Q_OBJECT

public:
    explicit ClassTab(QWidget *parent = nullptr);

    void openFolder(const QString &folder);

private:
    void buildLayout();
    void chooseFolder();
    void showClass(const LoadedClass &loaded);
    void showInBrowser();
    void saveAs(const QString &caption, const QString &suggested, const QString &filter,
                const AnsiString &bytes);
    void saveRetry();

    QPushButton *m_choose;
    QLabel *m_folder;
    WorkBar *m_work;
    QLabel *m_summary;
    QTableWidget *m_table;
    QListWidget *m_checks; // names to check, and files or lines left out
    QPushButton *m_browser;
    QPushButton *m_savePage;
    QPushButton *m_saveCsv;
    QPushButton *m_saveRetry;

    QString m_path;
    LoadedClass m_loaded;
    QTemporaryDir m_shown; // the page the browser is shown, for as long as the window lives
};
