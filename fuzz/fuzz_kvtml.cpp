// The KVTML reader of pelmar-words: any bytes are read or refused with the library's
// Exception (never a crash, never more text than the file holds); a KVTML file written here from fuzzed
// entries reads back pair for pair, with every character where the pair says it stood.

#include "Exceptions.h"
#include "KvtmlImport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

void CheckPlaces(const SourceText &source, const Field &field)
{
    for (qsizetype i = 0; i < field.text.size(); ++i)
        if (const qsizetype at = field.originOf(i);
            at < 0 || at >= source.text().size() || source.text().at(at) != field.text.at(i))
            Fail("a character is not where the pair says it stood");
}

// Text that needs no escaping in XML, so that every character stands in the file as read.
QString Word(FuzzedDataProvider &input)
{
    static const char16_t alphabet[] = u"ab /\u3042\u732b";
    QString word;
    for (size_t n = input.ConsumeIntegralInRange<size_t>(1, 12); n > 0; --n)
        word += QChar(alphabet[input.ConsumeIntegralInRange<size_t>(0, 5)]);
    return word;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        const std::string raw = input.ConsumeRemainingBytesAsString();
        const QByteArray bytes(raw.data(), qsizetype(raw.size()));
        try {
            const SourceText source(QStringLiteral("any.kvtml"), bytes);
            const KvtmlList list = ReadKvtml(source, QStringLiteral("0"), QStringLiteral("1"));
            // Nothing expanded: each side's texts, one per entry, fit in the file.
            qsizetype english = 0;
            qsizetype japanese = 0;
            for (const SourcePair &pair : list.pairs) {
                english += pair.english.text.size();
                japanese += pair.japanese.text.size();
            }
            if (english > source.text().size() || japanese > source.text().size())
                Fail("more text read than the file holds");
        } catch (const Exception &) {
        }
        return 0;
    }

    std::vector<std::pair<QString, QString>> written;
    QString file = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n"
                                  "<identifiers><identifier id=\"0\"><locale>en</locale></identifier>"
                                  "<identifier id=\"1\"><locale>ja</locale></identifier></identifiers>\n"
                                  "<entries>\n");
    for (int id = 0; input.remaining_bytes() > 0 && id < 16; ++id) {
        const QString english = Word(input);
        const QString japanese = Word(input);
        const bool reversed = input.ConsumeBool();
        const QString first = QStringLiteral("<translation id=\"%1\"><text>%2</text></translation>");
        file += QStringLiteral("<entry id=\"%1\">").arg(id);
        file += reversed ? first.arg(1).arg(japanese) + first.arg(0).arg(english)
                         : first.arg(0).arg(english) + first.arg(1).arg(japanese);
        file += QStringLiteral("</entry>\n");
        written.emplace_back(english, japanese);
    }
    file += QStringLiteral("</entries>\n</kvtml>\n");
    const SourceText source(QStringLiteral("list.kvtml"), file.toUtf8());
    const KvtmlList list = ReadKvtml(source, QStringLiteral("en"), QStringLiteral("ja"));
    if (size_t(list.pairs.size()) != written.size())
        Fail("a different number of pairs");
    for (size_t k = 0; k < written.size(); ++k) {
        const SourcePair &pair = list.pairs.at(qsizetype(k));
        if (pair.english.text != written[k].first || pair.japanese.text != written[k].second)
            Fail("a pair read differently");
        CheckPlaces(source, pair.english);
        CheckPlaces(source, pair.japanese);
    }
    return 0;
}
