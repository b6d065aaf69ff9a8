#pragma once
// The cipher of the raw layout file: AES-192 in cipher-block chaining without padding, so the
// enciphered file is exactly as long as its text. The key is the SHA-1 digest of the
// passphrase's UTF-16LE bytes followed by four zero bytes; the first chaining value is the
// enciphered zero block. A final block shorter than 16 bytes is XORed with the encipherment
// of the last chaining value.

#include <QByteArray>
#include <QString>
#include <optional>

// Nullopt only when the cipher library fails (or its module cannot be loaded).
std::optional<QByteArray> EncipherRawLayout(const QByteArray& plain, const QString& passphrase);
std::optional<QByteArray> DecipherRawLayout(const QByteArray& cipher, const QString& passphrase);
