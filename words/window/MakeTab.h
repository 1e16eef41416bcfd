#pragma once
// The tab that turns a word list into a question file: the list opened or dropped, the pairs
// shown as the quiz will ask them with every problem beside its pair, the settings of `make`,
// and the file saved byte for byte as `pelmar-words make` writes it.

#include "MakePreview.h"

#include <QTimer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class WorkBar;

class MakeTab : public QWidget
{
    Q_OBJECT

public:
    explicit MakeTab(QWidget *parent = nullptr);

    void openList(const QString &path);
    // The dialog's filter: the kinds of list make reads, and all files.
    static QString ListFilter();
    // The settings as the command line would give them.
    MakeOptions options() const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSettings();
    void buildLayout();
    void chooseList();
    void fillColumnChoices(const MakePreview &preview);
    void fillSheets(const QStringList &sheets);
    void askForColumn(const MakePreview &preview);
    void settle(int delay);
    void remake();
    void showPreview(const MakePreview &preview);
    void save();
    void saveSheets();
    void writeSheets(const QList<std::pair<QString, QByteArray>> &files, const QStringList &failed);
    void openInQuiz();
    void copyMessages();

    QPushButton *m_open;
    QLabel *m_file;
    QComboBox *m_english;
    QComboBox *m_japanese;
    QCheckBox *m_header;
    QComboBox *m_encoding;
    QComboBox *m_sheet; // of a workbook: its sheets by name, the first when none is chosen
    QLineEdit *m_title;
    QSpinBox *m_fontSize;
    QSpinBox *m_seconds;
    QCheckBox *m_shuffle;
    QLineEdit *m_seed;
    QCheckBox *m_replace;
    QTableWidget *m_table;
    QListWidget *m_general;
    QLabel *m_status;
    WorkBar *m_work;
    QPushButton *m_save;
    QPushButton *m_saveSheets; // each sheet a lesson of its own
    QPushButton *m_play;

    QString m_input;
    QString m_saved;
    MakePreview m_preview;
    QTimer m_settle;                          // typing a title remakes once, when the typing pauses
    static constexpr int m_typingPause = 300; // ms
};
