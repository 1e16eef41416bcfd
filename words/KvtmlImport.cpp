#include "KvtmlImport.h"

#include "Exceptions.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {
struct Identifier
{
    QString id;
    QString name;
    QString locale;
};

struct Entry
{
    QHash<QString, Field> translations; // by identifier id
    qsizetype at;
};

Exception ErrorAt(const SourceText &source, qint64 line, const QString &message)
{
    return Exception(QStringLiteral("%1:%2: %3").arg(source.file()).arg(line).arg(message));
}

QString ResolveIdentifier(const SourceText &source, const QList<Identifier> &identifiers,
                          const QString &wanted)
{
    for (const Identifier &identifier : identifiers)
        if (identifier.id == wanted)
            return identifier.id;
    for (const Identifier &identifier : identifiers)
        if (identifier.locale.compare(wanted, Qt::CaseInsensitive) == 0 ||
            identifier.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return identifier.id;
    QStringList known;
    for (const Identifier &identifier : identifiers)
        known.append(QStringLiteral("%1 (%2, %3)").arg(identifier.id, identifier.name, identifier.locale));
    throw Exception(QStringLiteral("%1: no identifier \"%2\"; the file has %3")
                        .arg(source.file(), wanted, known.join(QStringLiteral(", "))));
}

// The text of a <text> element with each character's place, counted on from where the
// reader stood before each piece (exact unless an entity stands before the character).
Field ReadText(QXmlStreamReader &xml)
{
    Field field;
    qsizetype at = qsizetype(xml.characterOffset());
    while (xml.readNext() == QXmlStreamReader::Characters || xml.isEntityReference()) {
        for (qsizetype i = 0; i < xml.text().size(); ++i) {
            field.text += xml.text().at(i);
            field.origin.append(at + i);
        }
        at = qsizetype(xml.characterOffset());
    }
    return field;
}
} // namespace

KvtmlList ReadKvtml(const SourceText &source, const QString &english, const QString &japanese)
{
    QXmlStreamReader xml(source.text());
    KvtmlList list;
    QList<Identifier> identifiers;
    QList<Entry> entries;
    QStringList path;
    QString translation; // id of the translation being read
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            path.removeLast();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        const QString parent = path.value(path.size() - 1);
        path.append(name);
        if (path.size() == 1) {
            if (name != QLatin1String("kvtml") ||
                !xml.attributes().value(QLatin1String("version")).startsWith(u'2'))
                throw ErrorAt(source, xml.lineNumber(), QStringLiteral("not a KVTML 2.0 file"));
        } else if (name == QLatin1String("title") && parent == QLatin1String("information")) {
            list.title = xml.readElementText().trimmed();
            path.removeLast();
        } else if (name == QLatin1String("identifier") && parent == QLatin1String("identifiers")) {
            identifiers.append({xml.attributes().value(QLatin1String("id")).toString(), {}, {}});
        } else if ((name == QLatin1String("name") || name == QLatin1String("locale")) &&
                   parent == QLatin1String("identifier")) {
            (name == QLatin1String("name") ? identifiers.last().name : identifiers.last().locale) =
                xml.readElementText().trimmed();
            path.removeLast();
        } else if (name == QLatin1String("entry") && parent == QLatin1String("entries")) {
            entries.append(Entry{{}, qsizetype(xml.characterOffset())});
        } else if (name == QLatin1String("translation") && parent == QLatin1String("entry")) {
            translation = xml.attributes().value(QLatin1String("id")).toString();
        } else if (name == QLatin1String("text") && parent == QLatin1String("translation") &&
                   path.value(path.size() - 3) == QLatin1String("entry")) {
            entries.last().translations.insert(translation, ReadText(xml));
            path.removeLast();
        }
    }
    if (xml.hasError())
        throw ErrorAt(source, xml.lineNumber(), xml.errorString());

    const QString englishId = ResolveIdentifier(source, identifiers, english);
    const QString japaneseId = ResolveIdentifier(source, identifiers, japanese);
    for (const Entry &entry : entries)
        list.pairs.append(
            SourcePair{entry.translations.value(englishId), entry.translations.value(japaneseId), entry.at});
    return list;
}
