#pragma once
// The cryptography the program needs (the raw layout cipher, the exit password's hash) comes
// from OpenSSL's libcrypto through a module of its own (libverbolith-crypto.so), loaded at its
// first use: libcrypto is large and costs every start that never needs it.

#include <QString>
#include <cstddef>

struct CryptoEntries {
    // SHA-1 of `size` bytes into 20 bytes.
    bool (*sha1)(const unsigned char* data, std::size_t size, unsigned char* digest);
    // PBKDF2 with HMAC-SHA-256.
    bool (*pbkdf2Sha256)(const char* password, std::size_t passwordSize, const unsigned char* salt, std::size_t saltSize,
                         int iterations, unsigned char* out, std::size_t outSize);
    // Bytes from the system's cryptographic random source.
    bool (*randomBytes)(unsigned char* out, std::size_t size);
    // AES-192 (24-byte key) over whole 16-byte blocks without padding: in cipher-block
    // chaining from the chaining value `iv`, or each block alone when `iv` is null.
    bool (*aes192)(const unsigned char* key, const unsigned char* iv, bool encipher, const unsigned char* in,
                   unsigned char* out, std::size_t size);
};

// The module's functions, or null with the reason in `missing` (see ProgramModuleEntry).
const CryptoEntries* LoadCryptoModule(QString* missing = nullptr);
