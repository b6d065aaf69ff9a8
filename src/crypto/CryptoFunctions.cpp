// The module of the program's cryptography (libverbolith-crypto.so): the few functions of
// OpenSSL's libcrypto the program uses, behind a table the core asks for at the first use.
#include "support/CryptoModule.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// Succeeds only when libcrypto reports 1 and wrote 20 bytes, the length of a SHA-1 digest;
// `digest` must have room for them.
bool Sha1(const unsigned char* data, std::size_t size, unsigned char* digest)
{
    unsigned int length = 0;
    return EVP_Digest(data, size, digest, &length, EVP_sha1(), nullptr) == 1 && length == 20;
}

bool Pbkdf2Sha256(const char* password, std::size_t passwordSize, const unsigned char* salt, std::size_t saltSize,
                  int iterations, unsigned char* out, std::size_t outSize)
{
    // libcrypto takes these lengths as int, so a larger size is refused before the casts below
    // could cut it.
    if (passwordSize > INT_MAX || saltSize > INT_MAX || outSize > INT_MAX)
        return false;
    return PKCS5_PBKDF2_HMAC(password, int(passwordSize), salt, int(saltSize), iterations, EVP_sha256(), int(outSize), out) == 1;
}

bool RandomBytes(unsigned char* out, std::size_t size)
{
    return size <= INT_MAX && RAND_bytes(out, int(size)) == 1;
}

// Lets the unique_ptr in Aes192 free the context on every return path.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// A null `iv` selects ECB, any other CBC; the key is 24 bytes, the iv 16.
bool Aes192(const unsigned char* key, const unsigned char* iv, bool encipher, const unsigned char* in, unsigned char* out,
            std::size_t size)
{
    if (size % 16 != 0)
        return false;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), iv ? EVP_aes_192_cbc() : EVP_aes_192_ecb(), nullptr, key, iv, encipher ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        return false;
    // A multiple of 16, so each piece holds whole blocks and gives back as many bytes as it took.
    // 1048592 bytes go as 1048576 and then 16, with the context carrying the CBC chain across.
    constexpr std::size_t kPiece = 1 << 20;
    for (std::size_t at = 0; at < size; at += kPiece) {
        const int length = int(std::min(kPiece, size - at));
        int n = 0;
        if (EVP_CipherUpdate(ctx.get(), out + at, &n, in + at, length) != 1 || n != length)
            return false;
    }
    return true;
}

// Filled by position: the order must match the members of CryptoEntries.
const CryptoEntries kEntries{Sha1, Pbkdf2Sha256, RandomBytes, Aes192};

} // namespace

extern "C" __attribute__((visibility("default"))) const CryptoEntries* verbolith_crypto_entries()
{
    return &kEntries;
}
