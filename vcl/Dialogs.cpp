#include "Dialogs.h"

#include "SystemFiles.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStandardPaths>

#include <algorithm>

namespace {
// A save starts where the learner can write: after a sample was loaded the current folder is
// the installed, read-only samples folder, and a save there could only fail.
QString WritableFolder(const QString &folder)
{
    if (MayWriteIn(folder))
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Qt's name box selects each entry its text names while it is typed and leaves it selected
// when the text grows past it: typing "/home/hana/tango" selects "/home/hana/t" on the way,
// and the dialog opens the first selected entry, not the one typed. On Enter only the entry
// the typed text names stays selected.
class TypedNameDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const auto *list = findChild<QAbstractItemView *>(QStringLiteral("listView"));
        if (name && list && !name->text().isEmpty()) {
            const QString typed = QDir::cleanPath(directory().absoluteFilePath(name->text()));
            QItemSelectionModel *selection = list->selectionModel();
            for (const QModelIndex &entry : selection->selectedRows()) {
                if (QDir::cleanPath(entry.data(QFileSystemModel::FilePathRole).toString()) != typed)
                    selection->select(entry, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            }
        }
        QFileDialog::accept();
    }
};
} // namespace

TFileDialog::TFileDialog(QWidget *owner, bool save) : QObject(owner), m_owner(owner), m_save(save)
{}

QStringList TFileDialog::NameFilters() const
{
    const QStringList parts = SjisToUnicode(Filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses of the description.
        const QString description = parts.at(i);
        filters << (description.endsWith(QLatin1Char(')'))
                        ? description
                        : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return filters;
}

QFileDialog &TFileDialog::dialog()
{
    if (!m_dialog) {
        m_dialog = new TypedNameDialog(m_owner);
        m_dialog->setOption(QFileDialog::DontUseNativeDialog);
        m_dialog->setOption(QFileDialog::ReadOnly, false);
        if (m_save) {
            m_dialog->setAcceptMode(QFileDialog::AcceptSave);
            m_dialog->setOption(QFileDialog::DontConfirmOverwrite);
        } else {
            m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
        }
        // A typed name that does not exist is accepted; whoever opens it reports it.
        m_dialog->setFileMode(QFileDialog::AnyFile);
    }
    return *m_dialog;
}

void TFileDialog::Prepare(const QString &folder)
{
    // Drawn once unseen, in the folder it will open in: the first dialog the learner sees then
    // shows as fast as the later ones (styles, icons, the folder's list and its file types).
    KeepHiddenFileDialogsQuiet();
    QFileDialog &dialog = this->dialog();
    dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
    dialog.setNameFilters(NameFilters());
    // Shown without reaching the screen, so its widgets are laid out as for a real showing.
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.show();
    (void)dialog.grab();
    dialog.hide();
    dialog.setAttribute(Qt::WA_DontShowOnScreen, false);
    (void)dialog.winId();
}

bool TFileDialog::Execute()
{
    QFileDialog &dialog = this->dialog();
    const QStringList filters = NameFilters();
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(FilterIndex - 1));

    // The name box starts empty unless a file is preselected, as in a new dialog.
    if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->clear();
    const QFileInfo preselected(FileName);
    QString folder = !FileName.isEmpty()     ? preselected.absolutePath()
                     : !InitialDir.isEmpty() ? InitialDir
                                             : QDir::currentPath();
    if (m_save)
        folder = WritableFolder(folder);
    dialog.setDirectory(folder);
    if (!FileName.isEmpty())
        dialog.selectFile(preselected.fileName());

    const int result = dialog.exec();
    // The dialog lives on for the next use, and so would its name box's completion list, over
    // the main window and taking its next click.
    if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        if (name->completer() && name->completer()->popup())
            name->completer()->popup()->hide();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = QDir::toNativeSeparators(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    QDir::setCurrent(QFileInfo(FileName).absolutePath());
    return true;
}

TFontDialog::TFontDialog(QWidget *owner) : QObject(owner), m_owner(owner)
{
    QFont initial(DefaultFontFace());
    initial.setPixelSize(12);
    Font = TFont{initial, QGuiApplication::palette().color(QPalette::WindowText)};
}

namespace {

// The sixteen colours the desktop's font dialog offers.
struct NamedColor
{
    const char *name;
    QColor color;
};
const NamedColor kFontColors[] = {
    {"黒", QColor(0, 0, 0)},           {"栗色", QColor(128, 0, 0)},     {"緑", QColor(0, 128, 0)},
    {"オリーブ", QColor(128, 128, 0)}, {"紺", QColor(0, 0, 128)},       {"紫", QColor(128, 0, 128)},
    {"青緑", QColor(0, 128, 128)},     {"灰色", QColor(128, 128, 128)}, {"銀", QColor(192, 192, 192)},
    {"赤", QColor(255, 0, 0)},         {"ライム", QColor(0, 255, 0)},   {"黄", QColor(255, 255, 0)},
    {"青", QColor(0, 0, 255)},         {"赤紫", QColor(255, 0, 255)},   {"水色", QColor(0, 255, 255)},
    {"白", QColor(255, 255, 255)},
};

QIcon swatch(const QColor &color)
{
    QPixmap square(16, 16);
    square.fill(color);
    return QIcon(square);
}

// The colour choice goes under the effects (strikeout, underline), where the desktop's
// dialog has it; the sample text takes the colour chosen.
QComboBox *addColorChoice(QFontDialog &dialog, const QColor &current)
{
    auto *colors = new QComboBox;
    colors->setObjectName(QStringLiteral("colorCombo"));
    for (const NamedColor &entry : kFontColors)
        colors->addItem(swatch(entry.color), QString::fromUtf8(entry.name), entry.color);
    int index = colors->findData(current);
    if (index < 0) {
        colors->addItem(swatch(current), QStringLiteral("カスタム"), current);
        index = colors->count() - 1;
    }
    colors->setCurrentIndex(index);

    auto *label = new QLabel(QStringLiteral("色(&C):"));
    label->setBuddy(colors);
    const auto *effect = dialog.findChild<QCheckBox *>();
    QWidget *effects = effect ? effect->parentWidget() : &dialog;
    effects->layout()->addWidget(label);
    effects->layout()->addWidget(colors);

    if (auto *sample = dialog.findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"))) {
        auto paintSample = [sample, colors] {
            QPalette palette = sample->palette();
            palette.setColor(QPalette::Text, colors->currentData().value<QColor>());
            sample->setPalette(palette);
        };
        QObject::connect(colors, &QComboBox::currentIndexChanged, sample, paintSample);
        paintSample();
    }
    return colors;
}

// Windows offers bold and italic for every face and draws them where the face has none; Qt's
// dialog lists only the styles a face really has, and the faces that keep the forms' metrics
// have one. Two boxes beside the effects give the choice back and have the last word on
// weight and slant; a style picked from the list sets them where the face has that style.
struct StyleChoice
{
    QCheckBox *bold;
    QCheckBox *italic;
};

StyleChoice addStyleChoice(QFontDialog &dialog, const QFont &current)
{
    StyleChoice choice{new QCheckBox(QStringLiteral("太字(&B)")), new QCheckBox(QStringLiteral("斜体(&I)"))};
    choice.bold->setObjectName(QStringLiteral("boldCheck"));
    choice.italic->setObjectName(QStringLiteral("italicCheck"));
    choice.bold->setChecked(current.bold());
    choice.italic->setChecked(current.italic());
    const auto *effect = dialog.findChild<QCheckBox *>();
    QWidget *effects = effect ? effect->parentWidget() : &dialog;
    effects->layout()->addWidget(choice.bold);
    effects->layout()->addWidget(choice.italic);

    auto *sample = dialog.findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
    auto follow = [&dialog, choice, sample](const QFont &font) {
        const QStringList styles = QFontDatabase::styles(font.family());
        const auto has = [&](bool (*test)(const QString &, const QString &)) {
            return std::any_of(styles.begin(), styles.end(),
                               [&](const QString &style) { return test(font.family(), style); });
        };
        const QSignalBlocker boldQuiet(choice.bold), italicQuiet(choice.italic);
        if (has(&QFontDatabase::bold))
            choice.bold->setChecked(font.bold());
        if (has(&QFontDatabase::italic))
            choice.italic->setChecked(font.italic());
        if (sample) {
            QFont shown = sample->font();
            shown.setBold(choice.bold->isChecked());
            shown.setItalic(choice.italic->isChecked());
            sample->setFont(shown);
        }
    };
    auto pick = [&dialog, choice] {
        QFont font = dialog.currentFont();
        font.setBold(choice.bold->isChecked());
        font.setItalic(choice.italic->isChecked());
        dialog.setCurrentFont(font);
    };
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, choice.bold, follow);
    QObject::connect(choice.bold, &QCheckBox::toggled, &dialog, pick);
    QObject::connect(choice.italic, &QCheckBox::toggled, &dialog, pick);
    // The font offered, with the weight and slant that its face may not list.
    if (sample) {
        QFont shown = sample->font();
        shown.setBold(current.bold());
        shown.setItalic(current.italic());
        sample->setFont(shown);
    }
    return choice;
}

// A file dialog that nobody sees says nothing to assistive technology: a screen reader would
// announce the unseen warm-up as an open dialog, and the flood of its events (the folder being
// read, the side bar) would hold the reader for seconds after start-up. Every other event goes
// on to the platform's bridge, or to the handler that was there before.
QAccessible::UpdateHandler &handlerBefore()
{
    static QAccessible::UpdateHandler theHandler = nullptr;
    return theHandler;
}

// The widget an event is about; an item of a list has none of its own, its list stands for it.
const QWidget *widgetOf(QAccessibleEvent *event)
{
    if (const auto *widget = qobject_cast<const QWidget *>(event->object()))
        return widget;
    for (QAccessibleInterface *node = event->accessibleInterface(); node; node = node->parent())
        if (const auto *widget = qobject_cast<const QWidget *>(node->object()))
            return widget;
    return nullptr;
}

bool keptQuiet(QAccessibleEvent *event)
{
    const QWidget *widget = widgetOf(event);
    const auto *dialog = widget ? qobject_cast<const QFileDialog *>(widget->window()) : nullptr;
    if (!dialog)
        return false;
    if (dialog->testAttribute(Qt::WA_DontShowOnScreen))
        return true;
    // What a dialog says as it closes (hidden, no longer active, its focus gone) is heard:
    // without it a screen reader counts the dialog as open for the rest of the run.
    const bool closing =
        event->type() == QAccessible::ObjectHide || event->type() == QAccessible::StateChanged;
    return !dialog->isVisible() && !closing;
}

void passUnlessHidden(QAccessibleEvent *event)
{
    if (keptQuiet(event))
        return;
    if (QAccessible::UpdateHandler before = handlerBefore()) {
        before(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passUnlessHidden);
}

} // namespace

void KeepHiddenFileDialogsQuiet()
{
    static const bool installed = [] {
        handlerBefore() = QAccessible::installUpdateHandler(passUnlessHidden);
        return true;
    }();
    (void)installed;
}

bool TFontDialog::Execute()
{
    // The dialog lists real families only: offer the one that renders a substituted face.
    QFont offered = Font.font;
    offered.setFamily(QFontInfo(Font.font).family());
    QFontDialog dialog(offered, m_owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QStringLiteral("フォント"));
    const StyleChoice style = addStyleChoice(dialog, offered);
    const QComboBox *colors = addColorChoice(dialog, Font.color);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QFont chosen = dialog.selectedFont();
    chosen.setBold(style.bold->isChecked());
    chosen.setItalic(style.italic->isChecked());
    Font = TFont{chosen, colors->currentData().value<QColor>()};
    return true;
}
