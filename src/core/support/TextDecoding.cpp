#include "TextDecoding.h"

#include <QStringDecoder>

namespace {
// Windows-1252 0x80..0x9F; the undefined positions keep their C1 code.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Cp1252(unsigned char b) { return (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b); }

// Length of the valid UTF-8 sequence at p (1..4), or 0 when it is not valid.
int Utf8SequenceLength(const unsigned char* p, const unsigned char* end, char32_t* cp)
{
    const unsigned char b = p[0];
    int len;
    char32_t c;
    if (b < 0x80) { *cp = b; return 1; }
    if (b >= 0xC2 && b <= 0xDF) { len = 2; c = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) { len = 3; c = b & 0x0F; }
    else if (b >= 0xF0 && b <= 0xF4) { len = 4; c = b & 0x07; }
    else return 0;
    if (end - p < len)
        return 0;
    for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if ((len == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)))
        return 0;
    *cp = c;
    return len;
}

// Decodes UTF-8 with Windows-1252 for the bytes that are not part of valid UTF-8, appending
// to `out`. Unless `last`, it stops before the last three bytes, whose meaning may depend on
// bytes still to come; returns the number of bytes decoded.
qsizetype AppendMixed(QByteArrayView bytes, bool last, QString& out)
{
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto begin = p;
    const auto end = p + bytes.size();
    // a character is at most four bytes long: with four in view its reading is certain
    const auto stop = last ? end : (bytes.size() > 3 ? end - 3 : p);
    while (p < stop) {
        char32_t cp = 0;
        const int len = Utf8SequenceLength(p, end, &cp);
        if (len == 0) {
            out.append(QChar(Cp1252(*p)));
            ++p;
            continue;
        }
        if (cp >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(static_cast<char16_t>(cp)));
        }
        p += len;
    }
    return p - begin;
}

QString DecodeMixed(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    AppendMixed(bytes, true, out);
    return out;
}
} // namespace

QString CodePageName(DecodedAs how)
{
    switch (how) {
    case DecodedAs::Utf16LE: return QStringLiteral("1200 (Unicode)");
    case DecodedAs::Utf16BE: return QStringLiteral("1201 (Unicode Big-Endian)");
    case DecodedAs::Windows1252: return QStringLiteral("1252 (ANSI - Latin I)");
    case DecodedAs::Utf8: break;
    }
    return QStringLiteral("65001 (UTF-8)");
}

QString DecodeText(const QByteArray& bytes, DecodedAs* how)
{
    DecodedAs used = DecodedAs::Utf8;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringDecoder::Utf16LE);
        text = d(QByteArrayView(bytes).sliced(2));
        used = DecodedAs::Utf16LE;
    } else if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16BE);
        text = d(QByteArrayView(bytes).sliced(2));
        used = DecodedAs::Utf16BE;
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes);
        if (utf8.hasError()) {
            text = DecodeMixed(bytes);
            used = DecodedAs::Windows1252;
        }
    }
    if (how)
        *how = used;
    return text;
}

bool StartsWithByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

qsizetype DecodeTextPiece(QByteArrayView bytes, bool last, QString& out, bool* fellBack)
{
    // Most texts are valid UTF-8: the library's decoder reads them fastest. The piece is cut
    // before its last character, which may go on in the next piece.
    qsizetype cut = bytes.size();
    if (!last) {
        int continuation = 0;
        while (cut > 0 && continuation < 3 && (static_cast<unsigned char>(bytes[cut - 1]) & 0xC0) == 0x80) {
            --cut;
            ++continuation;
        }
        cut = cut > 0 ? cut - 1 : 0;
    }
    // (a byte order mark inside the text is a character like any other)
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const qsizetype before = out.size();
    out.resize(before + utf8.requiredSpace(cut));
    QChar* end = utf8.appendToBuffer(out.data() + before, bytes.first(cut));
    out.resize(end - out.constData());
    if (!utf8.hasError())
        return cut;
    out.resize(before);
    // Not valid UTF-8: as DecodeText reads such a text whole, byte by byte.
    if (fellBack)
        *fellBack = true;
    return AppendMixed(bytes, last, out);
}

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char b : bytes)
        *d++ = QChar(Cp1252(static_cast<unsigned char>(b)));
    return out;
}

bool EncodeWindows1252(QStringView text, QByteArray& out)
{
    out.reserve(out.size() + text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        int b = 0x80;
        while (b < 0xA0 && kCp1252High[b - 0x80] != u)
            ++b;
        if (b == 0xA0)
            return false;
        out.append(static_cast<char>(b));
    }
    return true;
}
