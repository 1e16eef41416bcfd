#include "TableColumns.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {
// A heading as it is compared: either width, any case, blanks and a closing '.' or ':' left
// out, katakana as hiragana, and what stands in brackets after it ("日本語(意味)") dropped.
QString FoldedHeading(QStringView cell)
{
    QString folded = cell.toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
    if (const qsizetype bracket = folded.indexOf(QRegularExpression(QStringLiteral("[(\\[【「]")));
        bracket > 0)
        folded.truncate(bracket);
    folded.remove(QRegularExpression(QStringLiteral("\\s")));
    while (folded.size() > 1 && (folded.endsWith(u'.') || folded.endsWith(u':')))
        folded.chop(1);
    for (QChar &c : folded)
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6)
            c = QChar(c.unicode() - 0x60);
    return folded;
}

struct Column
{
    int number;
    CellKind kind;
    int filled = 0;
    bool category = false;  // a handful of values, each again and again (品詞: 名詞, 動詞)
    bool sentences = false; // mostly sentences: an example, not the word
    bool kanaOnly = false;  // every cell kana alone: a reading beside a column with kanji
    bool kanji = false;     // some cell holds kanji
    HeadingRole role = HeadingRole::None;
};

bool IsSentence(QStringView cell, CellKind kind)
{
    const QStringView text = cell.trimmed();
    if (kind == CellKind::Japanese)
        return text.contains(u'。') || text.endsWith(u'？') || text.endsWith(u'！');
    const qsizetype words = text.split(u' ', Qt::SkipEmptyParts).size();
    const bool closed = text.endsWith(u'.') || text.endsWith(u'?') || text.endsWith(u'!');
    return words >= 5 || (words >= 3 && closed);
}

// The kind more than half of a column's filled cells below the first row are, and the rest of
// what tells a side from the columns beside it.
Column Survey(const QList<QStringList> &rows, int column)
{
    Column survey{column, CellKind::Empty};
    int counts[5] = {};
    QSet<QString> values;
    int sentences = 0, kana = 0;
    const qsizetype from = rows.size() > 1 ? 1 : 0;
    for (qsizetype r = from; r < rows.size(); ++r) {
        const QString cell = rows.at(r).value(column - 1).trimmed();
        const CellKind kind = KindOfCell(cell);
        if (kind == CellKind::Empty)
            continue;
        ++survey.filled;
        ++counts[int(kind)];
        values.insert(cell);
        sentences += IsSentence(cell, kind);
        bool onlyKana = kind == CellKind::Japanese;
        for (const QChar c : cell) {
            survey.kanji = survey.kanji || c.script() == QChar::Script_Han;
            onlyKana = onlyKana && (c.script() != QChar::Script_Han && c.script() != QChar::Script_Latin);
        }
        kana += onlyKana;
    }
    survey.kind = survey.filled > 0 ? CellKind::Other : CellKind::Empty;
    for (int kind = 0; kind < 5; ++kind)
        if (2 * counts[kind] > survey.filled)
            survey.kind = CellKind(kind);
    survey.category = survey.filled >= 4 && values.size() <= 8 && 2 * values.size() <= survey.filled;
    survey.sentences = 2 * sentences > survey.filled;
    survey.kanaOnly = survey.filled > 0 && kana == survey.filled;
    return survey;
}

// Keeps those `better` holds for, unless none does: a preference, never a reason to find nothing.
template <typename Better> void Prefer(QList<Column> &pool, Better better)
{
    if (std::any_of(pool.cbegin(), pool.cend(), better))
        pool.removeIf([&](const Column &column) { return !better(column); });
}

struct Found
{
    std::optional<int> column;
    bool byHeading = false;
    QList<int> doubt;
};

// The column of one side: by its heading, else by what its cells hold.
Found FindSide(const QList<Column> &columns, HeadingRole side, std::optional<int> other, bool headings)
{
    const CellKind kind = side == HeadingRole::English ? CellKind::Latin : CellKind::Japanese;
    const auto settle = [](const QList<Column> &pool, bool byHeading) {
        Found found{std::nullopt, byHeading, {}};
        if (pool.size() == 1)
            found.column = pool.first().number;
        for (const Column &column : pool)
            if (pool.size() > 1)
                found.doubt.append(column.number);
        return found;
    };
    QList<Column> pool;
    if (headings) {
        for (const Column &column : columns)
            if (column.role == side && column.number != other)
                pool.append(column);
        Prefer(pool, [&](const Column &column) { return column.kind == kind; });
        if (!pool.isEmpty())
            return settle(pool, true);
    }
    for (const Column &column : columns) {
        const bool named = headings && column.role != HeadingRole::None;
        const bool neverTheMeaning = side == HeadingRole::Japanese && column.category;
        if (column.kind == kind && !named && column.number != other && !neverTheMeaning)
            pool.append(column);
    }
    Prefer(pool, [](const Column &column) { return !column.category; });
    Prefer(pool, [](const Column &column) { return !column.sentences; });
    // A column filled in far fewer rows than another holds notes, not a side.
    int most = 0;
    for (const Column &column : std::as_const(pool))
        most = std::max(most, column.filled);
    Prefer(pool, [&](const Column &column) { return 10 * column.filled >= 9 * most; });
    if (side == HeadingRole::Japanese &&
        std::any_of(pool.cbegin(), pool.cend(), [](const Column &column) { return column.kanji; }))
        Prefer(pool, [](const Column &column) { return !column.kanaOnly; });
    return settle(pool, false);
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

bool FirstRowIsHeader(const QList<QStringList> &rows, const QList<Column> &columns,
                      const ColumnChoice &choice)
{
    if (rows.size() < 2)
        return false;
    const QStringList &first = rows.first();
    if (RoleOfHeading(first.value(choice.english - 1)) != HeadingRole::None &&
        RoleOfHeading(first.value(choice.japanese - 1)) != HeadingRole::None)
        return true;
    return std::any_of(columns.cbegin(), columns.cend(), [&](const Column &column) {
        const bool looked = column.number == choice.english || column.number == choice.japanese ||
                            column.kind == CellKind::Number;
        return looked && DiffersInKind(KindOfCell(first.value(column.number - 1)), column.kind);
    });
}

// Without a column of English words the content cannot tell the sides apart: the filled
// columns that are not numbers are taken in order.
void ByPosition(const QList<Column> &columns, GivenColumns given, ColumnChoice &choice)
{
    QList<int> others;
    for (const Column &column : columns)
        if (column.kind != CellKind::Number && column.kind != CellKind::Empty)
            others.append(column.number);
    if (given.english)
        others.removeAll(*given.english);
    if (given.japanese)
        others.removeAll(*given.japanese);
    choice.english = given.english.value_or(others.value(0, -1));
    if (!given.english && !others.isEmpty())
        others.removeFirst();
    choice.japanese = given.japanese.value_or(others.value(0, -1));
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

HeadingRole RoleOfHeading(QStringView cell)
{
    // The headings teachers give, folded as FoldedHeading folds them.
    static const QSet<QString> english{
        QStringLiteral("英語"),     QStringLiteral("英単語"),      QStringLiteral("単語"),
        QStringLiteral("英"),       QStringLiteral("英熟語"),      QStringLiteral("熟語"),
        QStringLiteral("english"),  QStringLiteral("word"),        QStringLiteral("words"),
        QStringLiteral("term"),     QStringLiteral("front"),       QStringLiteral("question"),
        QStringLiteral("問題"),     QStringLiteral("en"),          QStringLiteral("えいご"),
        QStringLiteral("たんご"),   QStringLiteral("えいたんご"),  QStringLiteral("vocabulary"),
        QStringLiteral("vocab"),    QStringLiteral("spelling"),    QStringLiteral("つづり"),
        QStringLiteral("見出し語"), QStringLiteral("englishword"), QStringLiteral("phrase")};
    static const QSet<QString> japanese{
        QStringLiteral("日本語"),   QStringLiteral("意味"),       QStringLiteral("訳"),
        QStringLiteral("和訳"),     QStringLiteral("日本語訳"),   QStringLiteral("訳語"),
        QStringLiteral("意味・訳"), QStringLiteral("japanese"),   QStringLiteral("meaning"),
        QStringLiteral("meanings"), QStringLiteral("definition"), QStringLiteral("translation"),
        QStringLiteral("back"),     QStringLiteral("answer"),     QStringLiteral("答え"),
        QStringLiteral("答"),       QStringLiteral("解答"),       QStringLiteral("ja"),
        QStringLiteral("jp"),       QStringLiteral("にほんご"),   QStringLiteral("いみ"),
        QStringLiteral("やく"),     QStringLiteral("わやく"),     QStringLiteral("日本語の意味")};
    static const QSet<QString> neither{
        QStringLiteral("no"),       QStringLiteral("number"),        QStringLiteral("#"),
        QStringLiteral("id"),       QStringLiteral("番号"),          QStringLiteral("品詞"),
        QStringLiteral("pos"),      QStringLiteral("partofspeech"),  QStringLiteral("例文"),
        QStringLiteral("例"),       QStringLiteral("example"),       QStringLiteral("examples"),
        QStringLiteral("sentence"), QStringLiteral("例文訳"),        QStringLiteral("読み"),
        QStringLiteral("よみ"),     QStringLiteral("ふりがな"),      QStringLiteral("reading"),
        QStringLiteral("発音"),     QStringLiteral("pronunciation"), QStringLiteral("発音記号"),
        QStringLiteral("備考"),     QStringLiteral("note"),          QStringLiteral("notes"),
        QStringLiteral("めも"),     QStringLiteral("memo"),          QStringLiteral("tags"),
        QStringLiteral("page"),     QStringLiteral("ぺーじ"),        QStringLiteral("unit"),
        QStringLiteral("lesson"),   QStringLiteral("単元"),          QStringLiteral("課"),
        QStringLiteral("level"),    QStringLiteral("れべる"),        QStringLiteral("check"),
        QStringLiteral("ちぇっく"), QStringLiteral("日付"),          QStringLiteral("date"),
        QStringLiteral("分類"),     QStringLiteral("category")};
    const QString folded = FoldedHeading(cell);
    if (english.contains(folded))
        return HeadingRole::English;
    if (japanese.contains(folded))
        return HeadingRole::Japanese;
    return neither.contains(folded) ? HeadingRole::Neither : HeadingRole::None;
}

QString ColumnLetter(int column)
{
    QString letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

int ColumnOfLetter(QStringView text)
{
    const QString upper = text.trimmed().toString().toUpper();
    if (upper.isEmpty() || upper.size() > 3)
        return 0;
    int column = 0;
    for (const QChar c : upper) {
        if (c < u'A' || c > u'Z')
            return 0;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column;
}

ColumnChoice ChooseColumns(const QList<QStringList> &rows, const QList<int> &fields, GivenColumns given,
                           std::optional<bool> givenHeader)
{
    ColumnChoice choice;
    QList<Column> columns;
    for (int number : fields)
        columns.append(Survey(rows, number));
    const bool headings = givenHeader.value_or(true) && rows.size() > 1;
    bool named = false;
    for (Column &column : columns) {
        column.role = headings ? RoleOfHeading(rows.first().value(column.number - 1)) : HeadingRole::None;
        named = named || column.role == HeadingRole::English || column.role == HeadingRole::Japanese;
    }
    choice.english = given.english.value_or(fields.value(0, 1));
    choice.japanese = given.japanese.value_or(fields.value(1, 2));
    if (!given.english || !given.japanese) {
        const Found english = given.english ? Found{given.english, false, {}}
                                            : FindSide(columns, HeadingRole::English, given.japanese, named);
        const Found japanese = given.japanese
                                   ? Found{given.japanese, false, {}}
                                   : FindSide(columns, HeadingRole::Japanese, english.column, named);
        choice.englishByHeading = english.byHeading && !given.english;
        choice.japaneseByHeading = japanese.byHeading && !given.japanese;
        if (!english.doubt.isEmpty()) {
            choice.doubt = english.doubt;
            choice.japanese = japanese.column.value_or(choice.japanese);
        } else if (!english.column) {
            // Without a column of English words only a heading tells the Japanese.
            const bool headed = choice.japaneseByHeading && japanese.column;
            ByPosition(columns, {std::nullopt, headed ? japanese.column : given.japanese}, choice);
        } else if (!japanese.doubt.isEmpty()) {
            choice.english = *english.column;
            choice.doubtJapanese = true;
            choice.doubt = japanese.doubt;
        } else if (japanese.column) {
            choice.english = *english.column;
            choice.japanese = *japanese.column;
        } else {
            ByPosition(columns, {english.column, std::nullopt}, choice);
        }
        if (choice.english < 0 || choice.japanese < 0) {
            // Too few columns: taken by position, and refused as such.
            choice.english = given.english.value_or(fields.value(0, 1));
            choice.japanese = given.japanese.value_or(fields.value(1, 2));
        }
    }
    for (const Column &column : std::as_const(columns))
        if (column.kind == CellKind::Number && column.number != choice.english &&
            column.number != choice.japanese)
            choice.numbers.append(column.number);
    choice.header = givenHeader.value_or(named || FirstRowIsHeader(rows, columns, choice));
    return choice;
}

QString ColumnName(int column, const QStringList &firstRow, bool header)
{
    const QString heading = header ? firstRow.value(column - 1).simplified() : QString();
    return heading.isEmpty() ? ColumnLetter(column)
                             : QStringLiteral("%1 (%2)").arg(ColumnLetter(column), heading.left(40));
}
