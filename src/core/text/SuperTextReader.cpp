#include "SuperTextReader.h"

#include "text/TextContent.h"
#include "support/TextDecoding.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using uchar = unsigned char;

// The characters Windows-1252 gives the bytes 0x80..0xFF, as UTF-8.
const std::array<QByteArray, 128>& HighBytesAsUtf8()
{
    static const std::array<QByteArray, 128> table = [] {
        std::array<QByteArray, 128> t;
        for (int b = 0x80; b <= 0xFF; ++b)
            t[size_t(b - 0x80)] = DecodeWindows1252(QByteArray(1, char(b))).toUtf8();
        return t;
    }();
    return table;
}

// Length of the valid UTF-8 sequence at p (2..4; p[0] >= 0x80), or 0 when it is not valid:
// no overlong forms, no surrogates, nothing above U+10FFFF.
int SequenceLength(const uchar* p, const uchar* end)
{
    const uchar b = p[0];
    const qsizetype room = end - p;
    if (b >= 0xC2 && b <= 0xDF)
        return room >= 2 && (p[1] & 0xC0) == 0x80 ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (room < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
            return 0;
        if ((b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] >= 0xA0))
            return 0;
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (room < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80)
            return 0;
        if ((b == 0xF0 && p[1] < 0x90) || (b == 0xF4 && p[1] >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

// Walks the valid UTF-8 sequences that start before `stop` (they may reach up to `end`);
// returns where the first invalid one starts, or where the walk ended (at or past `stop`).
const uchar* SkipValid(const uchar* p, const uchar* stop, const uchar* end)
{
    while (p < stop) {
        if (stop - p >= 8) {
            std::uint64_t v;
            std::memcpy(&v, p, 8);
            if ((v & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const int len = SequenceLength(p, end);
        if (len == 0)
            return p;
        p += len;
    }
    return p;
}

} // namespace

SuperTextReader::SuperTextReader(qsizetype blockBytes)
    : blockBytes_(std::max<qsizetype>(blockBytes, 4)), buffer_(size_t(blockBytes_) + 4)
{
}

bool SuperTextReader::open(const QString& fileName)
{
    file_.close();
    file_.setFileName(fileName);
    status_ = Status::CannotOpen;
    // unbuffered: the blocks are large, and a file cut short meanwhile is noticed
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file_.isSequential())
        return false;
    size_ = file_.size();
    char head[6] = {};
    const qint64 got = file_.read(head, std::min<qint64>(6, size_));
    const QByteArrayView start(head, std::max<qint64>(got, 0));
    bomBytes_ = 0;
    encoding_ = Encoding::Utf8OrAnsi;
    if (start.startsWith("\xEF\xBB\xBF")) {
        encoding_ = Encoding::Utf8Bom;
        // the decoder of a marked UTF-8 text drops one more mark right after it
        bomBytes_ = start.sliced(3).startsWith("\xEF\xBB\xBF") ? 6 : 3;
    } else if (start.startsWith("\xFF\xFE")) {
        encoding_ = Encoding::Utf16LE;
        bomBytes_ = 2;
    } else if (start.startsWith("\xFE\xFF")) {
        encoding_ = Encoding::Utf16BE;
        bomBytes_ = 2;
    } else if (file_.seek(0)) {
        // without a mark, the first bytes tell whether this is text, and in which encoding
        const std::optional<DecodedAs> reading = SniffTextEncoding(file_.read(kTextSniffBytes));
        if (!reading) {
            status_ = Status::NotText;
            return false;
        }
        if (*reading == DecodedAs::Utf16LE)
            encoding_ = Encoding::Utf16LE;
        else if (*reading == DecodedAs::Utf16BE)
            encoding_ = Encoding::Utf16BE;
    }
    restart();
    return status_ == Status::Reading;
}

void SuperTextReader::restart()
{
    consumed_ = bomBytes_;
    carried_ = 0;
    filled_ = 0;
    strictFallback_ = false;
    heldSurrogate_ = 0;
    done_ = false;
    if (encoding_ == Encoding::Utf16LE)
        decoder_ = QStringDecoder(QStringDecoder::Utf16LE);
    else if (encoding_ == Encoding::Utf16BE)
        decoder_ = QStringDecoder(QStringDecoder::Utf16BE);
    status_ = file_.seek(bomBytes_) ? Status::Reading : Status::ReadError;
}

bool SuperTextReader::readRaw()
{
    // the bytes carried from the block before go just in front of the new block
    char* base = buffer_.data() + 4;
    if (carried_ > 0)
        std::memmove(base - carried_, base + filled_ - carried_, size_t(carried_));
    const qint64 want = std::min<qint64>(blockBytes_, size_ - consumed_);
    qint64 got = 0;
    while (got < want) {
        const qint64 n = file_.read(base + got, want - got);
        if (n < 0) {
            status_ = Status::ReadError;
            return false;
        }
        if (n == 0) {
            // the file is shorter than it was when it was opened
            status_ = Status::Changed;
            return false;
        }
        got += n;
    }
    filled_ = got;
    consumed_ += got;
    return true;
}

QByteArrayView SuperTextReader::next()
{
    while (status_ == Status::Reading) {
        if (done_) {
            status_ = Status::End;
            break;
        }
        if (!readRaw())
            break;
        const bool last = consumed_ >= size_;
        const QByteArrayView text = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE || strictFallback_
                                        ? nextDecoded(last)
                                        : nextMixed(last);
        if (last)
            done_ = true;
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// UTF-8, and without a byte order mark each byte that is not part of valid UTF-8 as its
// Windows-1252 character. A character is at most four bytes long: with four in view its
// reading is certain, so up to three bytes at the end wait for the next block.
QByteArrayView SuperTextReader::nextMixed(bool last)
{
    const auto begin = reinterpret_cast<const uchar*>(buffer_.data() + 4 - carried_);
    const auto end = reinterpret_cast<const uchar*>(buffer_.data() + 4 + filled_);
    const auto stop = last ? end : (end - begin > 3 ? end - 3 : begin);
    const uchar* p = SkipValid(begin, stop, end);
    QByteArrayView text;
    if (p >= stop) {
        text = QByteArrayView(begin, p - begin);
    } else if (encoding_ == Encoding::Utf8Bom) {
        // A file marked as UTF-8 reads invalid bytes as the library's decoder does: from here
        // on every block goes through it.
        strictFallback_ = true;
        return nextDecoded(last);
    } else {
        const auto& high = HighBytesAsUtf8();
        converted_.resize(0);
        converted_.append(reinterpret_cast<const char*>(begin), p - begin);
        while (p < stop) {
            const int len = *p < 0x80 ? 1 : SequenceLength(p, end);
            if (len == 0) {
                converted_.append(high[size_t(*p - 0x80)]);
                ++p;
                continue;
            }
            const uchar* q = SkipValid(p, stop, end);
            converted_.append(reinterpret_cast<const char*>(p), q - p);
            p = q;
        }
        text = QByteArrayView(converted_);
    }
    carried_ = end - p;
    return text;
}

// Text that goes through the library's decoder: UTF-16, or UTF-8 with a mark once it met an
// invalid byte. The decoded text comes back as UTF-8.
QByteArrayView SuperTextReader::nextDecoded(bool last)
{
    const char* begin = buffer_.data() + 4 - carried_;
    const char* end = buffer_.data() + 4 + filled_;
    QString text;
    if (strictFallback_) {
        // cut before a byte that starts a character, so the decoder sees whole sequences
        const char* cut = end;
        if (!last) {
            for (const char* q = end - 1; q >= begin && q >= end - 4; --q) {
                if ((uchar(*q) & 0xC0) != 0x80) {
                    cut = q;
                    break;
                }
            }
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        text = utf8(QByteArrayView(begin, cut - begin));
        carried_ = end - cut;
    } else {
        text = decoder_(QByteArrayView(begin, end - begin));
        carried_ = 0;
    }
    if (heldSurrogate_ != 0)
        text.prepend(QChar(heldSurrogate_));
    heldSurrogate_ = 0;
    // the two halves of a character stay together
    if (!last && !text.isEmpty() && text.back().isHighSurrogate()) {
        heldSurrogate_ = text.back().unicode();
        text.chop(1);
    }
    converted_ = text.toUtf8();
    return QByteArrayView(converted_);
}

bool SuperTextReader::countLines(qint64* lines, const std::atomic<bool>* stop)
{
    if (status_ != Status::Reading)
        return false;
    const bool wide = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE;
    const int low = encoding_ == Encoding::Utf16BE ? 1 : 0; // the byte of a unit that carries CR and LF
    // an even block keeps the units of UTF-16 whole (an odd last byte is no character)
    const qint64 block = wide ? (blockBytes_ & ~qsizetype(1)) : blockBytes_;
    qint64 lf = 0;
    qint64 cr = 0;
    qint64 crlf = 0;
    qint64 units = 0;
    bool endsWithBreak = false;
    bool prevCr = false;
    char* base = buffer_.data() + 4;
    qint64 left = size_ - consumed_;
    while (left > 0) {
        if (stop && stop->load(std::memory_order_relaxed))
            return false;
        const qint64 got = file_.read(base, std::min<qint64>(block, left));
        if (got < 0) {
            status_ = Status::ReadError;
            return false;
        }
        if (got == 0) {
            status_ = Status::Changed;
            return false;
        }
        left -= got;
        const char* p = base;
        const char* end = base + got;
        if (!wide) {
            units += got;
            if (prevCr && *p == '\n')
                ++crlf;
            for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '\n', size_t(end - q)))); ++q)
                ++lf;
            for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '\r', size_t(end - q)))); ++q) {
                ++cr;
                if (q + 1 < end && q[1] == '\n')
                    ++crlf;
            }
            prevCr = end[-1] == '\r';
            endsWithBreak = end[-1] == '\r' || end[-1] == '\n';
            continue;
        }
        for (; end - p >= 2; p += 2) {
            ++units;
            const bool ascii = p[1 - low] == 0;
            const bool isLf = ascii && p[low] == '\n';
            const bool isCr = ascii && p[low] == '\r';
            lf += isLf;
            cr += isCr;
            crlf += isLf && prevCr;
            prevCr = isCr;
            endsWithBreak = isLf || isCr;
        }
    }
    *lines = lf + cr - crlf + (units > 0 && !endsWithBreak ? 1 : 0);
    restart();
    return status_ == Status::Reading;
}
