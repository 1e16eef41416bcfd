/*
 * Loads a folder of record files and shows the class's results as a table of learners by tests.
 * openFolder hands LoadClass to the WorkBar as a job, and the closure the job returns runs
 * showClass, which keeps the result in m_loaded and fills the widgets. The browser page, the saved
 * page, the CSV and the retry file are then made from m_loaded at the click, not from the table.
 * The four buttons for them stay disabled from the start of a load until showClass has found
 * learners, so m_loaded and m_path belong to the same folder whenever they are used.
 */
#include "ClassTab.h"

#include "ClassCommand.h"
#include "Exceptions.h"
#include "FileBytes.h"
#include "PageInBrowser.h"
#include "ReadableTable.h"
#include "Saving.h"
#include "WorkBar.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ClassTab::ClassTab(QWidget *parent)
    : QWidget(parent), m_choose(new QPushButton(tr("記録のフォルダを選ぶ(&O)…"), this)),
      m_folder(new QLabel(this)), m_work(new WorkBar(tr("記録の読み込み"), this)),
      m_summary(new QLabel(this)), m_table(new ReadableTable(this)), m_checks(new QListWidget(this)),
      m_browser(new QPushButton(tr("ブラウザで見る(&B)"), this)),
      m_savePage(new QPushButton(tr("ページを保存(&S)…"), this)),
      m_saveCsv(new QPushButton(tr("Excel 用 CSV を保存(&C)…"), this)),
      m_saveRetry(new QPushButton(tr("クラスの復習ファイルを保存(&R)…"), this))
{
    buildLayout();
    connect(m_choose, &QPushButton::clicked, this, &ClassTab::chooseFolder);
    // Nothing but the summary changes here: openFolder has already disabled the output buttons,
    // and the table keeps what it showed before.
    connect(m_work, &WorkBar::cancelled, this, [this] { m_summary->setText(tr("読み込みをやめました。")); });
    connect(m_browser, &QPushButton::clicked, this, &ClassTab::showInBrowser);
    connect(m_savePage, &QPushButton::clicked, this, [this] {
        saveAs(tr("成績のページを保存"), QStringLiteral("class.html"), tr("ウェブページ (*.html)"),
               ClassReportHtml(m_loaded.data).toUtf8());
    });
    connect(m_saveCsv, &QPushButton::clicked, this, [this] {
        saveAs(tr("CSV を保存"), QStringLiteral("class.csv"), tr("CSV (*.csv)"),
               ClassTableCsv(m_loaded.data));
    });
    connect(m_saveRetry, &QPushButton::clicked, this, &ClassTab::saveRetry);
    for (QPushButton *button : {m_browser, m_savePage, m_saveCsv, m_saveRetry})
        button->setEnabled(false);
    m_summary->setText(tr("生徒の記録ファイル (.rec, .txt) が入ったフォルダを選んでください。"));
}

void ClassTab::buildLayout()
{
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Widths from the first rows: measuring every row of a large class would hold the window.
    m_table->horizontalHeader()->setResizeContentsPrecision(100);
    m_table->verticalHeader()->setResizeContentsPrecision(100);
    m_table->setAccessibleName(tr("生徒ごと、テストごとの成績"));
    m_checks->setAccessibleName(tr("確かめること"));
    m_checks->setMaximumHeight(90);
    m_folder->setAccessibleName(tr("記録のフォルダ"));
    m_summary->setAccessibleName(tr("状態"));
    m_summary->setWordWrap(true);
    auto *checksLabel = new QLabel(tr("確かめること (名前と、読まなかったファイルや行)(&N)"), this);
    checksLabel->setBuddy(m_checks);
    auto *tableLabel = new QLabel(tr("成績 (最新 / 最高 / 回数、復習の回数)(&T)"), this);
    tableLabel->setBuddy(m_table);

    auto *top = new QHBoxLayout;
    top->addWidget(m_choose);
    top->addWidget(m_folder, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_browser);
    buttons->addStretch(1);
    buttons->addWidget(m_savePage);
    buttons->addWidget(m_saveCsv);
    buttons->addWidget(m_saveRetry);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_work);
    layout->addWidget(m_summary);
    layout->addWidget(tableLabel);
    layout->addWidget(m_table, 1);
    layout->addWidget(checksLabel);
    layout->addWidget(m_checks);
    layout->addLayout(buttons);

    m_choose->setObjectName(QStringLiteral("chooseFolder"));
    m_folder->setObjectName(QStringLiteral("folderName"));
    m_summary->setObjectName(QStringLiteral("summary"));
    m_table->setObjectName(QStringLiteral("results"));
    m_checks->setObjectName(QStringLiteral("checks"));
    m_browser->setObjectName(QStringLiteral("showInBrowser"));
    m_savePage->setObjectName(QStringLiteral("savePage"));
    m_saveCsv->setObjectName(QStringLiteral("saveCsv"));
    m_saveRetry->setObjectName(QStringLiteral("saveRetry"));
}

void ClassTab::chooseFolder()
{
    QFileDialog dialog(this, tr("記録のフォルダを選ぶ"), m_path);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() == QDialog::Accepted)
        openFolder(dialog.selectedFiles().value(0));
}

void ClassTab::openFolder(const QString &folder)
{
    // m_path is also where the folder dialog opens next time and where saveAs suggests its files.
    m_path = folder;
    m_folder->setText(QDir::toNativeSeparators(folder));
    m_summary->setText(tr("読み込んでいます…"));
    // m_loaded still holds the folder before until showClass runs; enabled buttons would save that
    // class's results under the new folder.
    for (QPushButton *button : {m_browser, m_savePage, m_saveCsv, m_saveRetry})
        button->setEnabled(false);
    // The job takes the folder by value and touches no widget of this tab; that is left to the
    // closure it returns. A shared pointer holds the result so that copying the closure does not
    // copy the records.
    m_work->start([this, folder](const WorkBar::Progress &progress, const std::atomic<bool> &cancel) {
        auto loaded = std::make_shared<LoadedClass>(LoadClass(folder, progress, cancel));
        return [this, loaded] { showClass(*loaded); };
    });
}

void ClassTab::showClass(const LoadedClass &loaded)
{
    m_loaded = loaded;
    const ClassData &data = loaded.data;
    // Painting is held until the table is filled, so that a large class is not redrawn cell by
    // cell.
    m_table->setUpdatesEnabled(false);
    // clear() takes the header labels along with the items but leaves the row and column counts,
    // which are set anew for this class.
    m_table->clear();
    m_table->setRowCount(int(data.learners.size()));
    m_table->setColumnCount(int(data.tests.size()));
    QStringList names;
    for (const ClassLearner &learner : data.learners)
        names.append(learner.name);
    m_table->setVerticalHeaderLabels(names);
    m_table->setHorizontalHeaderLabels(data.tests);
    for (int row = 0; row < data.learners.size(); ++row)
        for (int column = 0; column < data.tests.size(); ++column) {
            const QHash<QString, ClassCell> &cells = data.learners.at(row).cells;
            // A learner who has no entry for a test gets no item, and the place in the table stays
            // blank.
            const auto cell = cells.find(data.tests.at(column));
            if (cell == cells.end())
                continue;
            // Rounds and review rounds are told apart: latest 80, best 95 over 3 rounds gives "80%
            // / 95% / 3 回", and 2 review rounds with 70 last add "復習 2 回 (最新 70%)" after a "、". A
            // part whose count is 0 is left out.
            QStringList shown;
            if (cell->rounds > 0)
                shown.append(tr("%1% / %2% / %3 回").arg(cell->latest).arg(cell->best).arg(cell->rounds));
            if (cell->reviewRounds > 0)
                shown.append(tr("復習 %1 回 (最新 %2%)").arg(cell->reviewRounds).arg(cell->reviewLatest));
            m_table->setItem(row, column, new QTableWidgetItem(shown.join(QStringLiteral("、"))));
        }
    m_table->setUpdatesEnabled(true);
    m_checks->clear();
    // Filled before the checks for failure below, so that the notes on files left out are seen
    // even when the load gave no table.
    m_checks->addItems(data.nameChecks + loaded.notes);
    // Both early returns leave the output buttons disabled: there is no class to report.
    if (!loaded.failure.isEmpty()) {
        m_summary->setText(loaded.failure);
        return;
    }
    if (data.learners.isEmpty()) {
        m_summary->setText(tr("書込みした成績の行も、間違えた問題もありません。"));
        return;
    }
    // The dates are added when data.first is valid; without one the line ends after the number of
    // tests.
    m_summary->setText(tr("記録 %1 件、生徒 %2 人、テスト %3 種類")
                           .arg(data.recordFiles)
                           .arg(data.learners.size())
                           .arg(data.tests.size()) +
                       (data.first.isValid() ? tr("、%1 から %2 まで")
                                                   .arg(QLocale().toString(data.first, QLocale::ShortFormat),
                                                        QLocale().toString(data.last, QLocale::ShortFormat))
                                             : QString()));
    for (QPushButton *button : {m_browser, m_savePage, m_saveCsv, m_saveRetry})
        button->setEnabled(true);
}

void ClassTab::showInBrowser()
{
    // The name is fixed, so a second click writes over the page shown before; the directory goes
    // when the tab is destroyed.
    const QString page = m_shown.filePath(QStringLiteral("class.html"));
    try {
        WriteFileBytes(page, ClassReportHtml(m_loaded.data).toUtf8());
    } catch (const Exception &error) {
        QMessageBox::warning(this, window()->windowTitle(), error.Message());
        return;
    }
    ShowPageInBrowser(page, this, [this](BrowserFailure failure) {
        // open() returns at once, so the box must outlive this callback: it is made on the heap
        // and deletes itself when closed.
        auto *box = new QMessageBox(
            QMessageBox::Warning, window()->windowTitle(),
            (failure == BrowserFailure::NoBrowser ? tr("ページを開くブラウザが見つかりませんでした。")
                                                  : tr("ブラウザを開けませんでした。")) +
                tr("\n「ページを保存」で保存したページは、ブラウザで開くことも印刷することもできます。"),
            QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("browserFailed"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}

void ClassTab::saveAs(const QString &caption, const QString &suggested, const QString &filter,
                      const AnsiString &bytes)
{
    QStringList inputs;
    for (const RecordInput &record : std::as_const(m_loaded.records))
        inputs.append(record.path);
    const QString path =
        SaveThroughDialog(this, caption, QDir(m_path).filePath(suggested), filter, inputs, bytes);
    if (!path.isEmpty())
        m_summary->setText(tr("%1 に保存しました。").arg(QDir::toNativeSeparators(path)));
}

void ClassTab::saveRetry()
{
    // Too few missed pairs leave the bytes empty; the message then gives the number found, for
    // example 3 where a quiz needs 4.
    const ClassRetry retry = MakeClassRetry(m_loaded.records, nullptr);
    if (retry.bytes.isEmpty()) {
        QMessageBox::information(
            this, window()->windowTitle(),
            tr("クラスが間違えた組は %1 組です。クイズには 4 組以上が要るので、復習ファイルは作れません。")
                .arg(retry.missed.pairs.size()));
        return;
    }
    saveAs(tr("クラスの復習ファイルを保存"), QStringLiteral("class-retry.dat"), tr("問題ファイル (*.dat)"),
           retry.bytes);
}
