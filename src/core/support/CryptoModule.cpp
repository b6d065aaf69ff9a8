#include "CryptoModule.h"

#include "support/ProgramModule.h"

const CryptoEntries* LoadCryptoModule(QString* missing)
{
    using Entry = const CryptoEntries* (*)();
    const auto entries = reinterpret_cast<Entry>(ProgramModuleEntry(QStringLiteral("libverbolith-crypto.so"), "verbolith_crypto_entries", missing));
    return entries ? entries() : nullptr;
}
