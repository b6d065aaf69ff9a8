#include "TextFileLines.h"

#include "text/TextContent.h"
#include "support/TextDecoding.h"
#include "text/TextHelpers.h"

#include <QIODevice>

#include <algorithm>

namespace {

// Splits text that arrives in pieces into lines as SplitTextLines splits it whole: a line
// ends at CR LF, LF or a lone CR, also when the two of CR LF come in different pieces.
class LineCollector {
public:
    void add(const QString& piece)
    {
        const QChar* d = piece.constData();
        const qsizetype n = piece.size();
        qsizetype start = 0;
        if (afterCr_ && n > 0) {
            afterCr_ = false;
            if (d[0] == QLatin1Char('\n'))
                start = 1;
        }
        for (qsizetype i = start; i < n; ++i) {
            const char16_t c = d[i].unicode();
            if (c != u'\n' && c != u'\r')
                continue;
            endLine(piece, start, i);
            if (c == u'\r') {
                if (i + 1 == n)
                    afterCr_ = true;
                else if (d[i + 1] == QLatin1Char('\n'))
                    ++i;
            }
            start = i + 1;
        }
        if (start < n)
            partial_ += QStringView(piece).sliced(start);
    }
    // Room for the lines of a text of `bytes` bytes (lines of ordinary prose rarely average
    // fewer than 24 bytes); the list grows on for more. Room reserved but not used is address
    // space only.
    void expect(qint64 bytes) { lines_.reserve(static_cast<qsizetype>(std::min<qint64>(bytes / 24, 1 << 26))); }
    QStringList finish()
    {
        if (!partial_.isEmpty())
            lines_.append(std::move(partial_));
        return std::move(lines_);
    }

private:
    void endLine(const QString& piece, qsizetype start, qsizetype end)
    {
        if (partial_.isEmpty()) {
            lines_.append(piece.mid(start, end - start));
            return;
        }
        partial_ += QStringView(piece).sliced(start, end - start);
        partial_.squeeze();
        lines_.append(std::move(partial_));
        partial_ = QString();
    }

    QStringList lines_;
    QString partial_; // the start of a line that goes on in the next piece
    bool afterCr_ = false;
};

} // namespace

QStringList ReadTextFileLines(QIODevice& device, qsizetype pieceBytes, DecodedAs* how, bool* binary)
{
    if (binary)
        *binary = false;
    QByteArray pending = device.read(3);
    if (StartsWithByteOrderMark(pending))
        return SplitTextLines(DecodeText(pending + device.readAll(), how));
    // Without a mark, the first bytes tell whether this is text, and in which encoding.
    const std::optional<DecodedAs> reading = SniffTextEncoding(pending + device.peek(kTextSniffBytes - pending.size()));
    if (!reading) {
        if (binary)
            *binary = true;
        return {};
    }
    if (*reading != DecodedAs::Utf8)
        return SplitTextLines(*DecodeTextContent(pending + device.readAll(), how));
    bool fellBack = false;
    LineCollector lines;
    if (!device.isSequential())
        lines.expect(device.size() - device.pos());
    QString text;
    for (;;) {
        const QByteArray bytes = device.read(pieceBytes);
        const bool last = bytes.isEmpty();
        pending += bytes;
        text.resize(0);
        text.reserve(pending.size());
        const qsizetype used = DecodeTextPiece(pending, last, text, &fellBack);
        pending.remove(0, used);
        lines.add(text);
        if (last) {
            if (how)
                *how = fellBack ? DecodedAs::Windows1252 : DecodedAs::Utf8;
            return lines.finish();
        }
    }
}
