#include "KvtmlImport.h"

#include "Exceptions.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {
struct Identifier
{
    QString id;
    QString name;
    QString locale;
};

struct Entry
{
    // By identifier id, as met: a hash for each of many entries would cost kilobytes apiece.
    QList<std::pair<QString, Field>> translations;

    // The last translation of that identifier, as a later one replaces an earlier.
    Field translation(const QString &id) const
    {
        for (auto it = translations.crbegin(); it != translations.crend(); ++it)
            if (it->first == id)
                return it->second;
        return {};
    }
    qsizetype at;
};

Exception ErrorAt(const SourceText &source, qint64 line, const QString &message)
{
    return Exception(QStringLiteral("%1:%2: %3").arg(source.file()).arg(line).arg(message));
}

// The identifier `wanted` names: by id first, then by locale or name.
std::optional<QString> FindIdentifier(const QList<Identifier> &identifiers, const QString &wanted)
{
    for (const Identifier &identifier : identifiers)
        if (identifier.id == wanted)
            return identifier.id;
    for (const Identifier &identifier : identifiers)
        if (identifier.locale.compare(wanted, Qt::CaseInsensitive) == 0 ||
            identifier.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return identifier.id;
    return std::nullopt;
}

QString ResolveIdentifier(const SourceText &source, const QList<Identifier> &identifiers,
                          const QString &wanted)
{
    if (const auto id = FindIdentifier(identifiers, wanted))
        return *id;
    QStringList known;
    for (const Identifier &identifier : identifiers)
        known.append(QStringLiteral("%1 (%2, %3)").arg(identifier.id, identifier.name, identifier.locale));
    throw Exception(QStringLiteral("%1: no identifier \"%2\"; the file has %3")
                        .arg(source.file(), wanted, known.join(QStringLiteral(", "))));
}

// Whether the open elements end with these names, innermost last.
bool Within(const QStringList &path, std::initializer_list<const char *> names)
{
    if (path.size() < qsizetype(names.size()))
        return false;
    qsizetype at = path.size() - qsizetype(names.size());
    for (const char *name : names)
        if (path.at(at++) != QLatin1String(name))
            return false;
    return true;
}

// The text handed to the reader a piece at a time: given it whole, the reader would keep a
// UTF-8 copy of it and that copy read back, three times the text's size again.
class Feeder
{
public:
    Feeder(QXmlStreamReader &xml, const QString &text) : m_xml(xml), m_text(text) { more(); }

    // More of the text once the reader has run out; false when it has had all of it.
    bool more() { return feedTo(m_fed + PieceSize); }
    // All up to the end of the element the reader stands in, for a read of its whole text.
    void wholeElement()
    {
        const qsizetype close = m_text.indexOf(u"</", qsizetype(m_xml.characterOffset()));
        const qsizetype end = close < 0 ? -1 : m_text.indexOf(u'>', close);
        feedTo(end < 0 ? m_text.size() : end + 1);
    }

private:
    bool feedTo(qsizetype end)
    {
        end = std::min(end, m_text.size());
        if (end <= m_fed)
            return false;
        if (end < m_text.size() && m_text.at(end - 1).isHighSurrogate())
            ++end; // a character of two units goes whole
        m_xml.addData(QStringView(m_text).sliced(m_fed, end - m_fed).toString());
        m_fed = end;
        return true;
    }

    static constexpr qsizetype PieceSize = 1 << 20;
    QXmlStreamReader &m_xml;
    const QString &m_text;
    qsizetype m_fed = 0;
};
} // namespace

void ReadKvtml(const SourceText &source, const QString &english, const QString &japanese,
               const std::function<void(const QString &)> &titled,
               const std::function<void(const SourcePair &)> &take)
{
    QXmlStreamReader xml;
    Feeder feeder(xml, source.text());
    QList<Identifier> identifiers;
    bool identifiersRead = false;     // their element has ended: the wanted ones can be named
    std::optional<QString> englishId; // known once the identifiers are read
    std::optional<QString> japaneseId;
    QList<Entry> entries; // read and not yet handed on
    QStringList path;
    QString translation;   // id of the translation being read
    Field *text = nullptr; // the <text> being read, if any
    const auto handOn = [&] {
        if (!englishId || !japaneseId)
            return;
        for (const Entry &entry : std::as_const(entries))
            take(SourcePair{entry.translation(*englishId), entry.translation(*japaneseId), entry.at});
        entries.clear();
    };
    while (!xml.atEnd()) {
        const qsizetype before = qsizetype(xml.characterOffset());
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Invalid &&
            xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && feeder.more())
            continue;
        switch (token) {
        case QXmlStreamReader::DTD:
            // Entities are expanded as they are met, without bound; a vocabulary needs none.
            if (!xml.entityDeclarations().isEmpty() || xml.text().contains(QLatin1String("<!ENTITY")))
                throw ErrorAt(source, xml.lineNumber(), QStringLiteral("KVTML files need no DTD"));
            continue;
        case QXmlStreamReader::EndElement:
            if (Within(path, {"kvtml", "identifiers"}) && !identifiersRead) {
                identifiersRead = true;
                englishId = FindIdentifier(identifiers, english);
                japaneseId = FindIdentifier(identifiers, japanese);
            }
            if (Within(path, {"entries", "entry"}))
                handOn();
            path.removeLast(); // the reader refuses an end without its start
            text = nullptr;
            continue;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // Counted on from where the piece began: exact unless an entity stands before.
            if (text)
                text->append(xml.text(), before);
            continue;
        case QXmlStreamReader::StartElement:
            text = nullptr; // an element inside <text> ends what is read of it
            break;
        default:
            continue;
        }
        const QString name = xml.name().toString();
        path.append(name);
        if (path.size() == 1) {
            if (name != QLatin1String("kvtml") ||
                !xml.attributes().value(QLatin1String("version")).startsWith(u'2'))
                throw ErrorAt(source, xml.lineNumber(), QStringLiteral("not a KVTML 2.0 file"));
        } else if (Within(path, {"information", "title"})) {
            feeder.wholeElement();
            titled(xml.readElementText().trimmed());
            path.removeLast();
        } else if (Within(path, {"identifiers", "identifier"})) {
            identifiers.append({xml.attributes().value(QLatin1String("id")).toString(), {}, {}});
        } else if (Within(path, {"identifiers", "identifier", "name"}) ||
                   Within(path, {"identifiers", "identifier", "locale"})) {
            feeder.wholeElement();
            (name == QLatin1String("name") ? identifiers.last().name : identifiers.last().locale) =
                xml.readElementText().trimmed();
            path.removeLast();
        } else if (Within(path, {"entries", "entry"})) {
            entries.append(Entry{{}, qsizetype(xml.characterOffset())});
        } else if (Within(path, {"entries", "entry", "translation"})) {
            translation = xml.attributes().value(QLatin1String("id")).toString();
        } else if (Within(path, {"entries", "entry", "translation", "text"})) {
            entries.last().translations.append({translation, Field()});
            text = &entries.last().translations.last().second;
        }
    }
    if (xml.hasError())
        throw ErrorAt(source, xml.lineNumber(), xml.errorString());
    englishId = ResolveIdentifier(source, identifiers, english);
    japaneseId = ResolveIdentifier(source, identifiers, japanese);
    handOn();
}

KvtmlList ReadKvtml(const SourceText &source, const QString &english, const QString &japanese)
{
    KvtmlList list;
    ReadKvtml(
        source, english, japanese, [&](const QString &title) { list.title = title; },
        [&](const SourcePair &pair) { list.pairs.append(pair); });
    return list;
}
