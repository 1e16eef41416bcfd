// The splitting of "--NAME=VALUE" for pelmar-words' flags that may carry a value (make's
// --shuffle): argument lists made of the pieces that matter split as a plain reader written
// here splits them. Only such a flag is split; the value of an option that takes one, and
// everything after "--", is passed on as it is.

#include "CommandSupport.h"
#include "MakeCommand.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

// make's options that take a value, as a person types them.
bool TakesValue(const QString &argument)
{
    static const QStringList taking{
        QStringLiteral("-o"),        QStringLiteral("--output"),  QStringLiteral("-output"),
        QStringLiteral("--title"),   QStringLiteral("-title"),    QStringLiteral("--font"),
        QStringLiteral("--seconds"), QStringLiteral("--columns"), QStringLiteral("--encoding")};
    return taking.contains(argument);
}

QStringList ReferenceSplit(const QStringList &arguments)
{
    QStringList split{arguments.value(0)};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            split += arguments.mid(i);
            break;
        }
        if (TakesValue(argument)) {
            split += arguments.mid(i, 2);
            ++i;
            continue;
        }
        if (argument.startsWith(QLatin1String("--shuffle="))) {
            split << QStringLiteral("--shuffle") << QStringLiteral("--shuffle-value=") + argument.mid(10);
            continue;
        }
        split.append(argument);
    }
    return split;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char *const pieces[] = {
        "--shuffle=7", "--shuffle",  "--shuffle=",     "--shuffle==3", "-o",
        "--output",    "-output",    "--title",        "--font",       "--",
        "in.csv",      "--force",    "--output=x.dat", "--title=a=b",  "--shuffle-value=2",
        "--Shuffle=1", "-shuffle=4", "--o=y",          "--replace",    "--columns"};
    FuzzedDataProvider input(data, size);
    QStringList arguments{QStringLiteral("pelmar-words")};
    while (input.remaining_bytes() > 0 && arguments.size() < 12)
        arguments.append(
            QLatin1String(pieces[input.ConsumeIntegralInRange<size_t>(0, std::size(pieces) - 1)]));
    if (WithOptionalValuesSplit(arguments, AddMakeOptions) != ReferenceSplit(arguments))
        Fail("split otherwise than the reference splits");
    return 0;
}
