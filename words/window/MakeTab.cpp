/*
 * Turns a word list into a question file with the settings chosen in the window. A change of
 * setting goes through settle and its timer to remake, which reads the widgets into MakeOptions
 * and gives PreviewMake to the WorkBar; showPreview then fills the table, the column and sheet
 * choices and the messages. save writes the bytes kept in m_preview, so the file holds what the
 * table shows. saveSheets instead makes a preview for each sheet and hands the results to
 * writeSheets, which writes all or none. openList resets what belonged to the list before and
 * starts the cycle again.
 */
#include "MakeTab.h"

#include "FileChecks.h"
#include "ReadableTable.h"
#include "Saving.h"
#include "TableColumns.h"
#include "WorkBar.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A sheet's name as a file's: the characters no file name may hold, and blanks at its ends, replaced.
QString FileNameOf(const QString &sheet, int number)
{
    // With number 3, "Unit 1/2" gives "Unit 1_2.dat", a blank name "sheet3.dat" and ".x"
    // "sheet3.x.dat": a leading dot would hide the file on Unix.
    QString name = sheet.trimmed();
    for (QChar &c : name)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(QStringLiteral("sheet%1").arg(number));
    return name + QStringLiteral(".dat");
}

// A spin box whose lowest value stands for "not set": the list's own, or make's default.
QSpinBox *OptionalNumber(int from, int to, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    // For a range from 10 the minimum is 9, and Qt shows the special text there in place of the
    // number. NumberSet turns that value back into nullopt.
    box->setRange(from - 1, to);
    box->setSpecialValueText(QCoreApplication::translate("MakeTab", "ファイルのまま"));
    box->setValue(from - 1);
    return box;
}

std::optional<int> NumberSet(const QSpinBox *box)
{
    return box->value() == box->minimum() ? std::nullopt : std::optional<int>(box->value());
}

QString LocalFileOf(const QMimeData *data)
{
    // Several files, or a link to a page on the web, give an empty path; the drag and drop
    // handlers take that as nothing to open.
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}
} // namespace

MakeTab::MakeTab(QWidget *parent)
    : QWidget(parent), m_open(new QPushButton(tr("リストを開く(&O)…"), this)), m_file(new QLabel(this)),
      m_table(new ReadableTable(0, 3, this)), m_general(new QListWidget(this)), m_status(new QLabel(this)),
      m_work(new WorkBar(tr("リストの読み込み"), this)), m_save(new QPushButton(tr("保存(&S)…"), this)),
      m_saveSheets(new QPushButton(tr("シートごとに保存(&L)…"), this)),
      m_play(new QPushButton(tr("PelmarTEST で開く(&P)"), this))
{
    setAcceptDrops(true);
    buildSettings();
    buildLayout();
    // Starting it again while it runs begins the wait anew, so a burst of keys ends in one remake.
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &MakeTab::remake);
    connect(m_open, &QPushButton::clicked, this, &MakeTab::chooseList);
    connect(m_save, &QPushButton::clicked, this, &MakeTab::save);
    connect(m_saveSheets, &QPushButton::clicked, this, &MakeTab::saveSheets);
    connect(m_play, &QPushButton::clicked, this, &MakeTab::openInQuiz);
    connect(m_work, &WorkBar::cancelled, this, [this] { m_status->setText(tr("読み込みをやめました。")); });
    m_save->setEnabled(false);
    m_saveSheets->setEnabled(false);
    m_play->setEnabled(false);
    m_status->setText(tr("単語リストを開くか、ここにドロップしてください。"));
}

void MakeTab::buildSettings()
{
    m_english = new QComboBox(this);
    m_japanese = new QComboBox(this);
    // Three states: the half mark leaves it to make, as neither --header nor its opposite does.
    m_header = new QCheckBox(tr("1 行目は見出し(&H)"), this);
    m_header->setTristate(true);
    m_header->setCheckState(Qt::PartiallyChecked);
    m_header->setToolTip(tr("中間の印のときは、1 行目が見出しかどうかをリストから決めます"));
    m_encoding = new QComboBox(this);
    // options() reads an item's data, not its text; empty data stands for the automatic choice
    // here, in the column boxes and for the first sheet.
    m_encoding->addItem(tr("自動"), QString());
    m_encoding->addItem(tr("UTF-8"), QStringLiteral("utf-8"));
    m_encoding->addItem(tr("UTF-16"), QStringLiteral("utf-16"));
    m_encoding->addItem(tr("Shift-JIS (Excel の CSV)"), QStringLiteral("cp932"));
    m_sheet = new QComboBox(this);
    m_sheet->addItem(tr("最初のシート"), QString());
    m_sheet->setEnabled(false);
    m_sheet->setToolTip(tr("シートを選ぶと、タイトルとファイル名はシートの名前になります"));
    m_title = new QLineEdit(this);
    m_title->setPlaceholderText(tr("ファイルのまま"));
    m_fontSize = OptionalNumber(FontSizeFrom, FontSizeTo, this);
    m_seconds = OptionalNumber(SecondsAtLeast, 3600, this);
    m_shuffle = new QCheckBox(tr("順番を混ぜる(&M)"), this);
    m_seed = new QLineEdit(this);
    // Ten digits are enough for the largest 32-bit number, 4294967295, which generate() may draw.
    m_seed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), m_seed));
    m_seed->setEnabled(false);
    m_replace = new QCheckBox(tr("Shift-JIS にない文字を ? に、欄の中の改行を空白にする(&R)"), this);
    for (QComboBox *box : {m_english, m_japanese})
        box->addItem(tr("自動"), QString());

    // Connected after the boxes have their first items, whose adding would otherwise ask for a
    // remake. A delay of 0 waits for the event loop, so several changes in one go make one remake.
    const auto remakeNow = [this] { settle(0); };
    for (QComboBox *box : {m_english, m_japanese, m_encoding, m_sheet})
        connect(box, &QComboBox::currentIndexChanged, this, remakeNow);
    connect(m_header, &QCheckBox::stateChanged, this, remakeNow);
    connect(m_replace, &QCheckBox::toggled, this, remakeNow);
    for (QSpinBox *box : {m_fontSize, m_seconds})
        connect(box, &QSpinBox::valueChanged, this, [this] { settle(m_typingPause); });
    // textEdited comes from typing alone; setText below, when a seed is drawn, does not start a
    // second wait.
    for (QLineEdit *edit : {m_title, m_seed})
        connect(edit, &QLineEdit::textEdited, this, [this] { settle(m_typingPause); });
    connect(m_shuffle, &QCheckBox::toggled, this, [this](bool on) {
        // A seed is drawn once, so the order shown is the order saved.
        if (on && m_seed->text().isEmpty())
            m_seed->setText(QString::number(QRandomGenerator::global()->generate()));
        // The number stays in the field when shuffling is switched off, so switching it on again
        // gives the same order.
        m_seed->setEnabled(on);
        settle(0);
    });
}

void MakeTab::buildLayout()
{
    const QList<QPair<QString, QWidget *>> named = {
        {tr("英語の列(&E)"), m_english},    {tr("日本語の列(&J)"), m_japanese},
        {tr("文字コード(&C)"), m_encoding}, {tr("ブックのシート(&W)"), m_sheet},
        {tr("タイトル(&T)"), m_title},      {tr("文字の大きさ(&F)"), m_fontSize},
        {tr("1 問の秒数(&D)"), m_seconds},  {tr("混ぜ方の番号(&N)"), m_seed}};
    auto *form = new QFormLayout;
    for (const auto &[text, field] : named) {
        auto *label = new QLabel(text, this);
        label->setBuddy(field);
        // A screen reader should not read the mnemonic: "英語の列(&E)" becomes "英語の列".
        field->setAccessibleName(QString(text).remove(QRegularExpression(QStringLiteral("\\(&.\\)"))));
        form->addRow(label, field);
    }
    form->addRow(m_header);
    form->addRow(m_shuffle);
    form->addRow(m_replace);

    m_table->setHorizontalHeaderLabels({tr("英語"), tr("日本語"), tr("問題")});
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAccessibleName(tr("クイズで出る組"));
    m_general->setAccessibleName(tr("ファイル全体の問題"));
    m_general->setMaximumHeight(120);
    // Advice is read whole and may be copied: long lines wrap, Ctrl+C and the menu copy.
    m_general->setWordWrap(true);
    m_general->setTextElideMode(Qt::ElideNone);
    m_general->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_general->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *copy = new QAction(tr("コピー(&C)"), m_general);
    copy->setShortcut(QKeySequence::Copy);
    // Ctrl+C is taken while this list has the focus; the text fields keep their own copy.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &MakeTab::copyMessages);
    m_general->addAction(copy);
    m_general->installEventFilter(this); // the view would copy its current line alone
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_file->setAccessibleName(tr("開いているリスト"));
    m_status->setAccessibleName(tr("状態"));

    auto *top = new QHBoxLayout;
    top->addWidget(m_open);
    top->addWidget(m_file, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_saveSheets);
    buttons->addWidget(m_play);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_general);
    layout->addWidget(m_work);
    layout->addLayout(buttons);

    // Matched to objectNames by position: a widget added here needs its name at the same place
    // there, or the loop below would read the wrong name or run past the array.
    const QList<QObject *> names = {m_open,  m_english, m_japanese, m_header,    m_encoding,
                                    m_sheet, m_title,   m_fontSize, m_seconds,   m_shuffle,
                                    m_seed,  m_replace, m_table,    m_general,   m_status,
                                    m_save,  m_play,    m_file,     m_saveSheets};
    const char *const objectNames[] = {
        "openList", "englishColumn", "japaneseColumn", "headerRow",   "encoding",  "sheet", "title",
        "fontSize", "seconds",       "shuffle",        "shuffleSeed", "replace",   "pairs", "generalProblems",
        "status",   "save",          "openInQuiz",     "listName",    "saveSheets"};
    for (qsizetype i = 0; i < names.size(); ++i)
        names.at(i)->setObjectName(QLatin1String(objectNames[i]));
    // Each step links one widget to the next, in this list's order. The form shows the labelled
    // fields first and the check boxes after them, and the order follows it.
    QWidget *previous = m_open;
    for (QWidget *next :
         {static_cast<QWidget *>(m_english), static_cast<QWidget *>(m_japanese),
          static_cast<QWidget *>(m_encoding), static_cast<QWidget *>(m_sheet),
          static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_fontSize),
          static_cast<QWidget *>(m_seconds), static_cast<QWidget *>(m_seed), static_cast<QWidget *>(m_header),
          static_cast<QWidget *>(m_shuffle), static_cast<QWidget *>(m_replace),
          static_cast<QWidget *>(m_table), static_cast<QWidget *>(m_general), static_cast<QWidget *>(m_save),
          static_cast<QWidget *>(m_saveSheets), static_cast<QWidget *>(m_play)}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

QString MakeTab::ListFilter()
{
    return tr("単語リスト (%1);;すべてのファイル (*)").arg(ListPatterns());
}

// KVTML names its sides by identifier from 0; a table's columns show their letter and heading,
// as the spreadsheet does. The choice made stays chosen.
void MakeTab::fillColumnChoices(const MakePreview &preview)
{
    // The kind decides what a choice means: an identifier from 0 to 9 for KVTML, a column number
    // from 1 for the rest.
    const bool kvtml = preview.kind == ListKind::Kvtml;
    if (!kvtml && preview.headings.isEmpty())
        return; // nothing read: the choices stand as they were
    for (QComboBox *box : {m_english, m_japanese}) {
        // Refilling changes the current index; unblocked, that would start a remake, whose
        // showPreview would refill the boxes again.
        const QSignalBlocker quiet(box);
        const QString chosen = box->currentData().toString();
        // Candidates are marked in one box alone: with doubtJapanese set, the Japanese one.
        const bool asked = !preview.doubt.isEmpty() && (box == m_japanese) == preview.doubtJapanese;
        box->clear();
        box->addItem(tr("自動"), QString());
        if (kvtml) {
            for (int identifier = 0; identifier <= 9; ++identifier)
                box->addItem(QString::number(identifier), QString::number(identifier));
        }
        for (int column = 1; !kvtml && column <= preview.headings.size(); ++column) {
            const QString heading = preview.headings.at(column - 1);
            QString text =
                heading.isEmpty() ? ColumnLetter(column) : tr("%1: %2").arg(ColumnLetter(column), heading);
            if (asked && preview.doubt.contains(column))
                text += tr(" (候補)");
            box->addItem(text, QString::number(column));
        }
        // A column this list lacks stays shown as chosen: the table was made with it.
        if (!chosen.isEmpty() && box->findData(chosen) < 0)
            box->addItem(kvtml ? chosen : ColumnLetter(chosen.toInt()), chosen);
        // Restores the choice by its data; a result of -1 is raised to 0, the automatic entry,
        // since -1 would leave the box blank.
        box->setCurrentIndex(std::max(0, box->findData(chosen)));
    }
}

// The sheets of the workbook just opened, once: the list stays as the teacher left it.
void MakeTab::fillSheets(const QStringList &sheets)
{
    // The box holds one entry, the first sheet, until a workbook's names are added; openList cuts
    // it back to that.
    if (m_sheet->count() > 1 || sheets.isEmpty())
        return;
    const QSignalBlocker quiet(m_sheet);
    for (const QString &sheet : sheets)
        m_sheet->addItem(sheet, sheet);
    m_sheet->setEnabled(true);
}

// A side the rows leave open is asked of the teacher, at its box.
void MakeTab::askForColumn(const MakePreview &preview)
{
    QComboBox *box = preview.doubtJapanese ? m_japanese : m_english;
    m_status->setText(preview.doubtJapanese
                          ? tr("日本語の列がどれか決められません。「日本語の列」で選んでください。")
                          : tr("英語の列がどれか決められません。「英語の列」で選んでください。"));
    box->setFocus();
}

MakeOptions MakeTab::options() const
{
    MakeOptions options;
    options.inputs = {m_input};
    options.sheet = m_sheet->currentData().toString();
    // A setting left alone stays unset in options, so that make applies its own rule: an empty
    // title, a spin box at its minimum and a half-marked header box all do this.
    if (!m_title->text().isEmpty())
        options.title = m_title->text();
    options.fontSize = NumberSet(m_fontSize);
    options.seconds = NumberSet(m_seconds);
    if (m_header->checkState() != Qt::PartiallyChecked)
        options.header = m_header->checkState() == Qt::Checked;
    options.englishColumn = m_english->currentData().toString();
    options.japaneseColumn = m_japanese->currentData().toString();
    options.replace = m_replace->isChecked();
    options.encoding = EncodingNamed(m_encoding->currentData().toString());
    // An empty field reads as 0. With the box unmarked no seed is set, even if the field holds
    // one.
    if (m_shuffle->isChecked())
        options.shuffleSeed = m_seed->text().toUInt();
    return options;
}

void MakeTab::chooseList()
{
    QFileDialog dialog(this, tr("単語リストを開く"), QFileInfo(m_input).absolutePath(), ListFilter());
    dialog.setObjectName(QStringLiteral("openDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted)
        openList(dialog.selectedFiles().value(0));
}

void MakeTab::dragEnterEvent(QDragEnterEvent *event)
{
    // Without acceptance here Qt sends no drop event for the drag.
    if (!LocalFileOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MakeTab::dropEvent(QDropEvent *event)
{
    const QString path = LocalFileOf(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    openList(path);
}

void MakeTab::openList(const QString &path)
{
    m_input = path;
    // Nothing of the list before carries over: not its saved file, its sheets nor its columns.
    m_saved.clear();
    m_play->setEnabled(false);
    m_saveSheets->setEnabled(false);
    m_file->setText(QDir::toNativeSeparators(path));
    // The first entry of each box, automatic or first sheet, stays. Signals are blocked so that
    // the removals start no remake of their own; the one below covers them.
    for (QComboBox *box : {m_english, m_japanese, m_sheet}) {
        const QSignalBlocker quiet(box);
        while (box->count() > 1)
            box->removeItem(box->count() - 1);
        box->setCurrentIndex(0);
    }
    m_sheet->setEnabled(false);
    remake();
}

// What is saved is always what is shown: saving waits for the table of these settings.
void MakeTab::settle(int delay)
{
    // Until showPreview has run for the new settings, m_preview belongs to the old ones.
    m_save->setEnabled(false);
    m_settle.start(delay);
}

void MakeTab::remake()
{
    if (m_input.isEmpty())
        return;
    m_save->setEnabled(false);
    m_status->setText(tr("読み込んでいます…"));
    // The settings are read from the widgets here and copied into the job, which then touches none
    // of the widgets.
    const MakeOptions wanted = options();
    m_work->start([this, wanted](const WorkBar::Progress &, const std::atomic<bool> &) {
        auto preview = std::make_shared<MakePreview>(PreviewMake(wanted));
        return [this, preview] { showPreview(*preview); };
    });
}

void MakeTab::showPreview(const MakePreview &preview)
{
    // save() writes the bytes from this copy, so it must be set before the button is enabled
    // below.
    m_preview = preview;
    fillSheets(preview.sheets);
    fillColumnChoices(preview);
    m_table->setUpdatesEnabled(false);
    m_table->clearContents();
    m_table->setRowCount(int(preview.rows.size()));
    const QColor marked(255, 230, 200);
    for (int row = 0; row < preview.rows.size(); ++row) {
        const PreviewRow &pair = preview.rows.at(row);
        const QString problems = pair.problems.join(u'\n');
        int column = 0;
        // The three texts fill the columns in this order; a pair with problems has all its cells
        // coloured.
        for (const QString &text : {pair.english, pair.japanese, problems}) {
            auto *item = new QTableWidgetItem(text);
            if (!problems.isEmpty())
                item->setBackground(marked);
            m_table->setItem(row, column++, item);
        }
    }
    m_table->setUpdatesEnabled(true);
    m_general->clear();
    m_general->addItems(preview.failure.isEmpty() ? preview.general : QStringList{preview.failure});
    m_general->addItems(preview.made.notes);
    if (preview.made.lookAlikes.count > 0)
        m_general->addItem(preview.made.lookAlikes.summary());
    // Doubt comes first because Previewed sets failure as well when the columns are in doubt; the
    // plain failure message would hide the question.
    if (!preview.doubt.isEmpty())
        askForColumn(preview);
    else if (!preview.failure.isEmpty())
        m_status->setText(tr("このリストは読めません。"));
    else if (!preview.writable())
        m_status->setText(tr("%n 組。問題が %1 件あるので保存できません。", nullptr, int(preview.rows.size()))
                              .arg(preview.made.problems.count()));
    else
        m_status->setText(tr("%n 組。保存できます。", nullptr, int(preview.rows.size())));
    m_save->setEnabled(preview.writable());
    // More than 2 entries: the first-sheet choice and at least two named sheets. A workbook of one
    // sheet has 2 and leaves the button disabled.
    m_saveSheets->setEnabled(m_sheet->count() > 2);
}

void MakeTab::save()
{
    // While a job runs, the preview kept here is about to be replaced by another.
    if (!m_preview.writable() || m_work->busy())
        return;
    const QFileInfo input(m_input);
    // A sheet chosen is a lesson of its own, named after it.
    const QString sheet = m_sheet->currentData().toString();
    // "unit3.csv" is offered as "unit3.dat". A chosen sheet's index serves as its number, as entry
    // 0 is the first-sheet choice and named sheets count from 1.
    const QString name = sheet.isEmpty() ? input.completeBaseName() + QStringLiteral(".dat")
                                         : FileNameOf(sheet, m_sheet->currentIndex());
    const QString path = SaveThroughDialog(this, tr("問題ファイルを保存"), input.absoluteDir().filePath(name),
                                           tr("問題ファイル (*.dat)"), {m_input}, m_preview.made.bytes);
    if (path.isEmpty())
        return;
    // openInQuiz opens this path. It lasts until another list is opened, so a later change of
    // settings does not reach the quiz before the next save.
    m_saved = path;
    m_play->setEnabled(true);
    m_status->setText(tr("%1 に保存しました。").arg(QDir::toNativeSeparators(path)));
}

// Every sheet made with these settings and saved into one folder, each titled and named after
// its sheet: all of them, or none when one cannot be made or written.
void MakeTab::saveSheets()
{
    if (m_work->busy() || m_sheet->count() < 3)
        return;
    QFileDialog dialog(this, tr("シートごとに保存するフォルダ"), QFileInfo(m_input).absolutePath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QDir folder(dialog.selectedFiles().value(0));
    MakeOptions wanted = options();
    // A title typed for one list would otherwise be given to all the sheets.
    wanted.title.reset();
    QStringList sheets;
    // From 1, since entry 0 stands for the first sheet and would make that one twice.
    for (int index = 1; index < m_sheet->count(); ++index)
        sheets.append(m_sheet->itemData(index).toString());
    m_status->setText(tr("シートを読んでいます…"));
    m_work->start(
        [this, wanted, sheets, folder](const WorkBar::Progress &progress, const std::atomic<bool> &cancel) {
            // Kept in shared pointers because the closure returned at the end uses them after this
            // job's own variables are gone.
            auto files = std::make_shared<QList<std::pair<QString, QByteArray>>>();
            auto failed = std::make_shared<QStringList>();
            // cancel is looked at between sheets: one already begun is finished first.
            for (qsizetype k = 0; k < sheets.size() && !cancel; ++k) {
                MakeOptions sheet = wanted;
                sheet.sheet = sheets.at(k);
                const MakePreview made = PreviewMake(sheet);
                // k + 1 is the sheet's entry in the box, so the fallback names agree with those of
                // save(). For a sheet that fails, the reason is the failure, else the first
                // general problem, else a plain sentence when the problems sit in the rows.
                if (made.writable())
                    files->append({folder.filePath(FileNameOf(sheets.at(k), int(k) + 1)), made.made.bytes});
                else
                    failed->append(tr("%1: %2").arg(
                        sheets.at(k),
                        made.failure.isEmpty() ? made.general.value(0, tr("問題があります")) : made.failure));
                progress(int(k) + 1, int(sheets.size()));
            }
            return [this, files, failed] { writeSheets(*files, *failed); };
        });
}

void MakeTab::writeSheets(const QList<std::pair<QString, QByteArray>> &files, const QStringList &failed)
{
    m_general->clear();
    // Nothing is written yet at this point, so one sheet that failed leaves the folder as it was.
    if (!failed.isEmpty()) {
        m_general->addItems(failed);
        m_status->setText(tr("保存できないシートがあるので、どのシートも保存しませんでした。"));
        return;
    }
    int existing = 0;
    // exists() adds 1 for a file already there and 0 otherwise; above 0 the user is asked once,
    // with the number.
    for (const auto &[path, bytes] : files)
        existing += QFileInfo::exists(path);
    if (existing > 0 && QMessageBox::question(this, window()->windowTitle(),
                                              tr("%n 個のファイルがもうあります。置き換えますか?", nullptr,
                                                 existing)) != QMessageBox::Yes) {
        m_status->setText(tr("保存しませんでした。"));
        return;
    }
    try {
        // All the paths are checked before WriteAllOrNone is called, so a refused one stops the
        // whole set.
        for (const auto &[path, bytes] : files)
            CheckOutput(path, {m_input}, true);
        WriteAllOrNone(files);
    } catch (const Refusal &refusal) {
        QMessageBox::warning(this, window()->windowTitle(), refusal.message);
        return;
    }
    for (const auto &[path, bytes] : files)
        m_general->addItem(QDir::toNativeSeparators(path));
    m_status->setText(tr("%n 枚のシートを保存しました。", nullptr, int(files.size())));
}

bool MakeTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_general && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        // true ends the event here; passed on, the view would handle the key itself and replace
        // the clipboard.
        copyMessages();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MakeTab::copyMessages()
{
    QStringList lines;
    // With nothing selected the whole list is copied. Walking by row keeps the lines in the order
    // shown, whatever the order of selection.
    const QList<QListWidgetItem *> chosen = m_general->selectedItems();
    for (int row = 0; row < m_general->count(); ++row)
        if (chosen.isEmpty() || m_general->item(row)->isSelected())
            lines.append(m_general->item(row)->text());
    QGuiApplication::clipboard()->setText(lines.join(u'\n'));
}

// The quiz beside this program (an unpacked copy, the build tree), else the one on PATH.
void MakeTab::openInQuiz()
{
    if (m_saved.isEmpty())
        return; // a list opened since: its file is not saved yet
    QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/pelmartest");
    if (!QFileInfo(program).isExecutable())
        program = QStandardPaths::findExecutable(QStringLiteral("pelmartest"));
    // The detached quiz runs on after this window closes. An empty program means that neither
    // place held one.
    if (program.isEmpty() || !QProcess::startDetached(program, {m_saved}))
        QMessageBox::warning(this, window()->windowTitle(), tr("PelmarTEST が見つからないので開けません。"));
}
