#include "TableColumns.h"

#include <QSet>

#include <algorithm>

namespace {
// The kind more than half of a column's filled cells below the first row are; Other when no
// kind is, Empty when none is filled.
CellKind ColumnKind(const QList<QStringList> &rows, int column)
{
    int filled = 0;
    int counts[5] = {};
    const qsizetype from = rows.size() > 1 ? 1 : 0;
    for (qsizetype r = from; r < rows.size(); ++r) {
        const CellKind kind = KindOfCell(rows.at(r).value(column - 1));
        if (kind == CellKind::Empty)
            continue;
        ++filled;
        ++counts[int(kind)];
    }
    for (int kind = 0; kind < 5; ++kind)
        if (2 * counts[kind] > filled)
            return CellKind(kind);
    return filled > 0 ? CellKind::Other : CellKind::Empty;
}

// Words that name a column in the lists teachers make (compared without case and a closing '.' or ':').
bool NamesAColumn(QStringView cell)
{
    static const QSet<QString> names{
        QStringLiteral("no"),       QStringLiteral("number"),   QStringLiteral("#"),
        QStringLiteral("id"),       QStringLiteral("english"),  QStringLiteral("japanese"),
        QStringLiteral("word"),     QStringLiteral("words"),    QStringLiteral("meaning"),
        QStringLiteral("meanings"), QStringLiteral("term"),     QStringLiteral("definition"),
        QStringLiteral("front"),    QStringLiteral("back"),     QStringLiteral("question"),
        QStringLiteral("answer"),   QStringLiteral("en"),       QStringLiteral("ja"),
        QStringLiteral("英語"),     QStringLiteral("日本語"),   QStringLiteral("単語"),
        QStringLiteral("英単語"),   QStringLiteral("意味"),     QStringLiteral("訳"),
        QStringLiteral("和訳"),     QStringLiteral("日本語訳"), QStringLiteral("番号"),
        QStringLiteral("問題"),     QStringLiteral("答え"),     QStringLiteral("解答"),
        QStringLiteral("読み"),     QStringLiteral("品詞")};
    QString name = cell.trimmed().toString().toLower();
    while (name.size() > 1 && (name.endsWith(u'.') || name.endsWith(u':')))
        name.chop(1);
    return names.contains(name);
}

// A first cell of another kind than its column below: a header's "No." above numbers, "英語"
// above English words, "Japanese" above Japanese. A number above words is a pair like any.
bool DiffersInKind(CellKind first, CellKind column)
{
    switch (column) {
    case CellKind::Number:
        return first == CellKind::Latin || first == CellKind::Japanese || first == CellKind::Other;
    case CellKind::Latin:
        return first == CellKind::Japanese;
    case CellKind::Japanese:
        return first == CellKind::Latin;
    default:
        return false;
    }
}

bool FirstRowIsHeader(const QList<QStringList> &rows, const ColumnChoice &choice)
{
    if (rows.size() < 2)
        return false;
    const QStringList &first = rows.first();
    if (NamesAColumn(first.value(choice.english - 1)) && NamesAColumn(first.value(choice.japanese - 1)))
        return true;
    QList<int> columns = choice.numbers;
    columns << choice.english << choice.japanese;
    return std::any_of(columns.cbegin(), columns.cend(), [&](int column) {
        return DiffersInKind(KindOfCell(first.value(column - 1)), ColumnKind(rows, column));
    });
}

void FindColumns(const QList<QStringList> &rows, const QList<int> &fields, ColumnChoice &choice)
{
    QList<int> others; // filled, and not numbers, in order
    std::optional<int> english, japanese;
    for (int column : fields) {
        const CellKind kind = ColumnKind(rows, column);
        if (kind == CellKind::Number)
            choice.numbers.append(column);
        else if (kind != CellKind::Empty)
            others.append(column);
        if (kind == CellKind::Latin && !english)
            english = column;
        if (kind == CellKind::Japanese && !japanese)
            japanese = column;
    }
    // Without a column of English words the content cannot tell the sides apart: they are
    // taken in order, numbers left out.
    if (!english) {
        english = others.value(0, -1);
        japanese = others.value(1, -1);
    } else if (!japanese) {
        others.removeAll(*english);
        japanese = others.value(0, -1);
    }
    if (*english < 0 || *japanese < 0) {
        choice.numbers.clear(); // too few columns: taken by position, and refused as such
        return;
    }
    choice.english = *english;
    choice.japanese = *japanese;
}
} // namespace

CellKind KindOfCell(QStringView cell)
{
    bool latin = false, digit = false, other = false;
    int marks = 0;
    for (const QChar c : cell) {
        switch (c.script()) {
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Han:
            return CellKind::Japanese;
        case QChar::Script_Latin:
            latin = latin || c.isLetter();
            break;
        default:
            if (c.isDigit())
                digit = true;
            else if (QStringView(u".,)(-:/#").contains(c))
                ++marks;
            else if (!c.isSpace())
                other = true;
        }
    }
    if (latin)
        return CellKind::Latin;
    if (digit && !other && marks <= 3)
        return CellKind::Number;
    return other || marks > 0 ? CellKind::Other : CellKind::Empty;
}

ColumnChoice ChooseColumns(const QList<QStringList> &rows, const QList<int> &fields,
                           std::optional<QPair<int, int>> givenColumns, std::optional<bool> givenHeader)
{
    ColumnChoice choice;
    if (givenColumns) {
        choice.english = givenColumns->first;
        choice.japanese = givenColumns->second;
    } else if (fields.size() >= 2) {
        choice.english = fields.at(0);
        choice.japanese = fields.at(1);
        FindColumns(rows, fields, choice);
    }
    choice.header = givenHeader.value_or(FirstRowIsHeader(rows, choice));
    return choice;
}
