#include "KvtmlImport.h"

#include "Exceptions.h"

#include <QCoreApplication>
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
    throw Exception(QCoreApplication::translate("pelmar-words", "%1: no identifier \"%2\"; the file has %3")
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

// One reading of a file: the open elements, the identifiers, and the entries not yet handed on.
class KvtmlReader
{
public:
    KvtmlReader(const SourceText &source, const QString &english, const QString &japanese,
                const std::function<void(const QString &)> &titled,
                const std::function<void(const SourcePair &)> &take)
        : m_source(source), m_english(english), m_japanese(japanese), m_titled(titled), m_take(take),
          m_feeder(m_xml, source.text())
    {}

    void read()
    {
        while (!m_xml.atEnd()) {
            const qsizetype before = qsizetype(m_xml.characterOffset());
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::Invalid &&
                m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && m_feeder.more())
                continue;
            take(token, before);
        }
        if (m_xml.hasError())
            throw ErrorAt(m_source, m_xml.lineNumber(), m_xml.errorString());
        m_englishId = ResolveIdentifier(m_source, m_identifiers, m_english);
        m_japaneseId = ResolveIdentifier(m_source, m_identifiers, m_japanese);
        handOn();
    }

private:
    void take(QXmlStreamReader::TokenType token, qsizetype before)
    {
        switch (token) {
        case QXmlStreamReader::DTD:
            // Entities are expanded as they are met, without bound; a vocabulary needs none.
            if (!m_xml.entityDeclarations().isEmpty() || m_xml.text().contains(QLatin1String("<!ENTITY")))
                throw ErrorAt(m_source, m_xml.lineNumber(),
                              QCoreApplication::translate("pelmar-words", "KVTML files need no DTD"));
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // Counted on from where the piece began: exact unless an entity stands before.
            if (m_text)
                m_text->append(m_xml.text(), before);
            break;
        case QXmlStreamReader::StartElement:
            m_text = nullptr; // an element inside <text> ends what is read of it
            startElement(m_xml.name().toString());
            break;
        default:
            break;
        }
    }

    void startElement(const QString &name)
    {
        m_path.append(name);
        if (m_path.size() == 1) {
            if (name != QLatin1String("kvtml") ||
                !m_xml.attributes().value(QLatin1String("version")).startsWith(u'2'))
                throw ErrorAt(m_source, m_xml.lineNumber(),
                              QCoreApplication::translate("pelmar-words", "not a KVTML 2.0 file"));
        } else if (Within(m_path, {"information", "title"})) {
            m_titled(wholeText());
        } else if (Within(m_path, {"identifiers", "identifier"})) {
            m_identifiers.append({m_xml.attributes().value(QLatin1String("id")).toString(), {}, {}});
        } else if (Within(m_path, {"identifiers", "identifier", "name"}) ||
                   Within(m_path, {"identifiers", "identifier", "locale"})) {
            Identifier &identifier = m_identifiers.last();
            (name == QLatin1String("name") ? identifier.name : identifier.locale) = wholeText();
        } else if (Within(m_path, {"entries", "entry"})) {
            m_entries.append(Entry{{}, qsizetype(m_xml.characterOffset())});
        } else if (Within(m_path, {"entries", "entry", "translation"})) {
            m_translation = m_xml.attributes().value(QLatin1String("id")).toString();
        } else if (Within(m_path, {"entries", "entry", "translation", "text"})) {
            m_entries.last().translations.append({m_translation, Field()});
            m_text = &m_entries.last().translations.last().second;
        }
    }

    // The text of the element just started, read to its end.
    QString wholeText()
    {
        m_feeder.wholeElement();
        m_path.removeLast();
        return m_xml.readElementText().trimmed();
    }

    void endElement()
    {
        if (Within(m_path, {"kvtml", "identifiers"}) && !m_identifiersRead) {
            m_identifiersRead = true;
            m_englishId = FindIdentifier(m_identifiers, m_english);
            m_japaneseId = FindIdentifier(m_identifiers, m_japanese);
        }
        if (Within(m_path, {"entries", "entry"}))
            handOn();
        m_path.removeLast(); // the reader refuses an end without its start
        m_text = nullptr;
    }

    void handOn()
    {
        if (!m_englishId || !m_japaneseId)
            return;
        for (const Entry &entry : std::as_const(m_entries))
            m_take(SourcePair{entry.translation(*m_englishId), entry.translation(*m_japaneseId), entry.at});
        m_entries.clear();
    }

    const SourceText &m_source;
    const QString &m_english;
    const QString &m_japanese;
    const std::function<void(const QString &)> &m_titled;
    const std::function<void(const SourcePair &)> &m_take;
    QXmlStreamReader m_xml;
    Feeder m_feeder;
    QList<Identifier> m_identifiers;
    bool m_identifiersRead = false;     // their element has ended: the wanted ones can be named
    std::optional<QString> m_englishId; // known once the identifiers are read
    std::optional<QString> m_japaneseId;
    QList<Entry> m_entries; // read and not yet handed on
    QStringList m_path;
    QString m_translation;   // id of the translation being read
    Field *m_text = nullptr; // the <text> being read, if any
};
} // namespace

void ReadKvtml(const SourceText &source, const QString &english, const QString &japanese,
               const std::function<void(const QString &)> &titled,
               const std::function<void(const SourcePair &)> &take)
{
    KvtmlReader(source, english, japanese, titled, take).read();
}

KvtmlList ReadKvtml(const SourceText &source, const QString &english, const QString &japanese)
{
    KvtmlList list;
    ReadKvtml(
        source, english, japanese, [&](const QString &title) { list.title = title; },
        [&](const SourcePair &pair) { list.pairs.append(pair); });
    return list;
}
