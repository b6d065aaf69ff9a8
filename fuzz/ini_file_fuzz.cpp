// The INI reader on arbitrary bytes: what it writes reads back as the same text, and a value
// set through it comes back as it went in.
#include "FuzzReach.h"
#include "support/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniFile ini;
    ini.parse(IniFile::decode(bytes));
    if (!ini.sections().isEmpty())
        FuzzInputTaken();
    for (const QString& section : ini.sections())
        for (const QString& key : ini.keys(section)) {
            if (!ini.value(section, key))
                std::abort();
            (void)ini.intValue(section, key, 0);
        }

    const QString once = ini.toText();
    IniFile again;
    again.parse(once);
    if (again.toText() != once)
        std::abort();

    again.setValue(QStringLiteral("Fuzz"), QStringLiteral("Key"), QString::fromUtf8(bytes.left(64)));
    IniFile third;
    third.parse(again.toText());
    if (third.value(QStringLiteral("Fuzz"), QStringLiteral("Key")) != again.value(QStringLiteral("Fuzz"), QStringLiteral("Key")))
        std::abort();
    return 0;
}
