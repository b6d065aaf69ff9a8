#include "RawLayoutCipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kBlock = 16;
constexpr int kKeyBytes = 24;

using Key = std::array<unsigned char, kKeyBytes>;
using Block = std::array<unsigned char, kBlock>;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

std::optional<Key> KeyOf(const QString& passphrase)
{
    QByteArray utf16;
    utf16.reserve(passphrase.size() * 2);
    for (QChar ch : passphrase) {
        utf16.append(char(ch.unicode() & 0xFF));
        utf16.append(char(ch.unicode() >> 8));
    }
    Key key{};
    unsigned int length = 0;
    if (EVP_Digest(utf16.constData(), size_t(utf16.size()), key.data(), &length, EVP_sha1(), nullptr) != 1 || length != 20)
        return std::nullopt;
    return key; // the last four bytes stay zero
}

// One block through AES-192 in the forward direction.
bool EncipherBlock(const Key& key, const unsigned char* in, unsigned char* out)
{
    Ctx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    return ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_192_ecb(), nullptr, key.data(), nullptr) == 1
           && EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 && EVP_EncryptUpdate(ctx.get(), out, &n, in, kBlock) == 1
           && n == kBlock;
}

std::optional<QByteArray> Run(const QByteArray& in, const QString& passphrase, bool encipher)
{
    const std::optional<Key> key = KeyOf(passphrase);
    if (!key)
        return std::nullopt;
    Block chain{};
    const Block zero{};
    if (!EncipherBlock(*key, zero.data(), chain.data()))
        return std::nullopt;
    const qsizetype full = in.size() / kBlock * kBlock;
    QByteArray out(in.size(), Qt::Uninitialized);
    const auto* src = reinterpret_cast<const unsigned char*>(in.constData());
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (full > 0) {
        // The full blocks are plain CBC with the enciphered zero block as the first chaining value.
        Ctx ctx(EVP_CIPHER_CTX_new());
        if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_192_cbc(), nullptr, key->data(), chain.data(), encipher ? 1 : 0) != 1
            || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
            return std::nullopt;
        constexpr qsizetype kPiece = 8192;
        for (qsizetype at = 0; at < full; at += kPiece) {
            const int length = int(std::min(kPiece, full - at));
            int n = 0;
            if (EVP_CipherUpdate(ctx.get(), dst + at, &n, src + at, length) != 1 || n != length)
                return std::nullopt;
        }
        // the chaining value is the last cipher block, in either direction
        const unsigned char* last = (encipher ? dst : src) + full - kBlock;
        std::copy(last, last + kBlock, chain.begin());
    }
    const qsizetype rest = in.size() - full;
    if (rest > 0) {
        Block pad{};
        if (!EncipherBlock(*key, chain.data(), pad.data()))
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
