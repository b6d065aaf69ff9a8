/*
 * Reads how a text file marks its line ends, splits editor text into lines and builds the file's
 * bytes again. ReadTextFileForm looks at the start for a byte order mark, jumps to the last unit
 * for the final break, then scans forward until the first break. The form it returns steers
 * FileBytes, which joins the lines with that break before encoding them. A file with mixed breaks
 * therefore comes out with its first kind throughout.
 */
#include "TextFileForm.h"

#include <QFile>

namespace {

// One code unit of the file at `at` (bytes of UTF-16 in the order of the encoding).
char16_t UnitAt(const QByteArray& bytes, qsizetype at, int unitBytes, bool bigEndian)
{
    if (unitBytes == 1)
        return static_cast<unsigned char>(bytes[at]);
    const auto a = static_cast<unsigned char>(bytes[at]);
    const auto b = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
}

} // namespace

TextFileForm ReadTextFileForm(const QString& fileName, DecodedAs how)
{
    TextFileForm form;
    QFile f(fileName);
    // An unreadable file keeps the default finalBreak of true, while a readable empty one gets
    // false below.
    if (!f.open(QIODevice::ReadOnly))
        return form;
    const QByteArray head = f.peek(3);
    qint64 start = 0;
    if (head.startsWith("\xEF\xBB\xBF")) {
        form.byteOrderMark = true;
        start = 3;
    } else if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        // byteOrderMark stays false for UTF-16, as FileBytes prepends a mark only for UTF-8.
        start = 2;
    }
    const bool wide = how == DecodedAs::Utf16LE || how == DecodedAs::Utf16BE;
    const int unitBytes = wide ? 2 : 1;
    const bool bigEndian = how == DecodedAs::Utf16BE;
    const qint64 size = f.size();
    // Whole units only: 7 bytes of UTF-16 with a mark give (7 - 2) / 2 = 2 units, and the odd last
    // byte is ignored.
    const qint64 units = (size - start) / unitBytes;

    // the last line ends with a break when the file's last unit is one
    form.finalBreak = false;
    if (units > 0 && f.seek(start + (units - 1) * unitBytes)) {
        const QByteArray last = f.read(unitBytes);
        if (last.size() == unitBytes) {
            const char16_t c = UnitAt(last, 0, unitBytes, bigEndian);
            form.finalBreak = c == u'\n' || c == u'\r';
        }
    }

    // the first break, read a piece at a time (with one unit more, for the LF after a CR)
    constexpr qint64 kPiece = 1 << 16;
    for (qint64 at = start; at < start + units * unitBytes; at += kPiece) {
        if (!f.seek(at))
            break;
        const QByteArray piece = f.read(kPiece + unitBytes);
        // The extra unit is left out of the count; it serves as lookahead here and is examined as
        // the first unit of the next piece.
        const qsizetype count = std::min<qsizetype>(piece.size(), kPiece) / unitBytes;
        for (qsizetype i = 0; i < count; ++i) {
            const char16_t c = UnitAt(piece, i * unitBytes, unitBytes, bigEndian);
            if (c == u'\n') {
                form.lineBreak = QStringLiteral("\n");
                return form;
            }
            if (c == u'\r') {
                const qsizetype next = (i + 1) * unitBytes;
                // A CR that is the file's last unit has nothing after it in the piece and counts
                // as a lone CR.
                const bool lf = next + unitBytes <= piece.size() && UnitAt(piece, next, unitBytes, bigEndian) == u'\n';
                form.lineBreak = lf ? QStringLiteral("\r\n") : QStringLiteral("\r");
                return form;
            }
        }
    }
    return form;
}

QStringList EditorLines(const QString& text)
{
    QStringList lines;
    const QChar* d = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        // Steps over the LF so that a pair ends one line: "a\r\nb" gives "a" and "b", without an
        // empty line between.
        if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Runs even when nothing is left, so an empty text gives one empty line.
    lines.append(text.mid(start));
    return lines;
}

std::optional<QByteArray> FileBytes(const QStringList& lines, const TextFileForm& form, TextEncoding encoding)
{
    QString text;
    qsizetype size = 0;
    for (const QString& l : lines)
        size += l.size() + form.lineBreak.size();
    text.reserve(size);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += form.lineBreak;
        text += lines[i];
    }
    // Lines "a" and "b" with "\r\n" become "a\r\nb\r\n"; an empty list gets no break.
    if (form.finalBreak && !lines.isEmpty())
        text += form.lineBreak;
    std::optional<QByteArray> bytes = EncodeText(text, encoding);
    if (bytes && encoding == TextEncoding::Utf8 && form.byteOrderMark)
        bytes->prepend("\xEF\xBB\xBF");
    return bytes;
}
