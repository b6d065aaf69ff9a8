/*
 * Turns the layout text into its enciphered form and back, both directions through one routine
 * that differs only in how whole blocks are handled. Each call loads the crypto module, derives
 * the key and the first chaining value anew, and gives nullopt as soon as one of these steps
 * fails. The data carries no check value, so a wrong passphrase still succeeds and yields
 * unreadable bytes; the caller has to notice that.
 */
#include "RawLayoutCipher.h"

#include "support/CryptoModule.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kBlock = 16;
constexpr int kKeyBytes = 24;

using Key = std::array<unsigned char, kKeyBytes>;
using Block = std::array<unsigned char, kBlock>;

std::optional<Key> KeyOf(const CryptoEntries& crypto, const QString& passphrase)
{
    QByteArray utf16;
    utf16.reserve(passphrase.size() * 2);
    // Low byte first, whatever the machine's byte order, so a file opens on any platform.
    for (QChar ch : passphrase) {
        utf16.append(char(ch.unicode() & 0xFF));
        utf16.append(char(ch.unicode() >> 8));
    }
    Key key{};
    if (!crypto.sha1(reinterpret_cast<const unsigned char*>(utf16.constData()), size_t(utf16.size()), key.data()))
        return std::nullopt;
    return key; // the last four bytes stay zero
}

std::optional<QByteArray> Run(const QByteArray& in, const QString& passphrase, bool encipher)
{
    const CryptoEntries* crypto = LoadCryptoModule();
    if (!crypto)
        return std::nullopt;
    const std::optional<Key> key = KeyOf(*crypto, passphrase);
    if (!key)
        return std::nullopt;
    // the first chaining value is the enciphered zero block
    Block chain{};
    const Block zero{};
    if (!crypto->aes192(key->data(), nullptr, true, zero.data(), chain.data(), kBlock))
        return std::nullopt;
    // Rounded down to whole blocks: 40 bytes give full = 32 and rest = 8; under 16 bytes, full is
    // 0 and chain keeps its first value.
    const qsizetype full = in.size() / kBlock * kBlock;
    QByteArray out(in.size(), Qt::Uninitialized);
    const auto* src = reinterpret_cast<const unsigned char*>(in.constData());
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (full > 0) {
        // The full blocks are plain CBC with the enciphered zero block as the first chaining value.
        if (!crypto->aes192(key->data(), chain.data(), encipher, src, dst, size_t(full)))
            return std::nullopt;
        // the chaining value is the last cipher block, in either direction
        const unsigned char* last = (encipher ? dst : src) + full - kBlock;
        std::copy(last, last + kBlock, chain.begin());
    }
    const qsizetype rest = in.size() - full;
    if (rest > 0) {
        Block pad{};
        // Enciphers in both directions, since XOR with the same pad undoes itself; deciphering
        // here would garble the tail.
        if (!crypto->aes192(key->data(), nullptr, true, chain.data(), pad.data(), kBlock))
            return std::nullopt;
        for (qsizetype i = 0; i < rest; ++i)
            dst[full + i] = src[full + i] ^ pad[size_t(i)];
    }
    return out;
}

} // namespace

std::optional<QByteArray> EncipherRawLayout(const QByteArray& plain, const QString& passphrase)
{
    return Run(plain, passphrase, true);
}

std::optional<QByteArray> DecipherRawLayout(const QByteArray& cipher, const QString& passphrase)
{
    return Run(cipher, passphrase, false);
}
