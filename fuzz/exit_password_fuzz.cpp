// The exit-password file reader on arbitrary bytes: a file it takes is written back to the
// same record, and one it refuses never yields a record.
#include "FuzzReach.h"
#include "shell/ExitPassword.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto record = ParseExitPasswordFile(bytes);
    if (!record)
        return 0;
    FuzzInputTaken();
    if (record->iterations < 1000 || record->iterations > 10000000 || record->hash.size() != 32 || record->salt.size() < 16)
        std::abort();
    const auto again = ParseExitPasswordFile(ExitPasswordFileText(*record));
    if (!again || again->iterations != record->iterations || again->salt != record->salt || again->hash != record->hash)
        std::abort();
    return 0;
}
