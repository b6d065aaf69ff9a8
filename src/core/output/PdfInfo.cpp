/*
 * Adds document information to a finished PDF and checks that a PDF's cross-reference table points
 * at real objects. AddPdfInformation appends an incremental update: one new object, a table
 * section for it and a trailer that refers back to the earlier table. The bytes already there do
 * not move, so the old offsets stay valid. IsCompletePdf follows the last startxref alone, so in
 * an updated file it checks the table of the update and not the earlier ones. Both expect a plain
 * table with a trailer, not a cross-reference stream.
 */
#include "PdfInfo.h"

#include <QRegularExpression>
#include <QTimeZone>

QByteArray PdfTextString(const QString& text)
{
    // The mark FE FF announces UTF-16 with the high byte first. In the hex form no character needs
    // escaping: "A" becomes <FEFF0041>.
    QByteArray utf16("\xFE\xFF", 2);
    for (QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

namespace {

QByteArray PdfDate(const QDateTime& when)
{
    // Minutes from here on. The sign is written apart, so the parts come from absolute values:
    // -12600 seconds are -210 minutes and give -03'30'.
    const int offset = when.offsetFromUtc() / 60;
    const QByteArray zone = offset == 0 ? QByteArray("Z")
                                        : QString::asprintf("%c%02d'%02d'", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                                                            std::abs(offset) % 60)
                                              .toLatin1();
    return "(D:" + when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + zone + ')';
}

} // namespace

bool AddPdfInformation(QByteArray& pdf, const QDateTime& created)
{
    // the last trailer: its size, its root and the place of its cross-reference table
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    // A missing startxref is -1 and so also less than trailerAt; one test covers both cases.
    if (trailerAt < 0 || startAt < trailerAt)
        return false;
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const QRegularExpressionMatch root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
    const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("/ID\\s*(\\[[^\\]]*\\])")).match(trailer);
    const QRegularExpressionMatch prev =
        QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(QString::fromLatin1(pdf.mid(startAt, 64)));
    if (!size.hasMatch() || !root.hasMatch() || !prev.hasMatch())
        return false;
    // /Size is one more than the highest object number, so it is the first free one. With /Size 12
    // the new object is 12 and the new trailer says 13.
    const int object = size.captured(1).toInt();
    if (object <= 0)
        return false;

    QByteArray update;
    if (!pdf.endsWith('\n'))
        update += '\n';
    // Offsets count from the start of the whole file: the old size plus what the update holds so
    // far, the added line break included.
    const qsizetype objectAt = pdf.size() + update.size();
    update += QByteArray::number(object) + " 0 obj\n<<\n"
              "/Title " + PdfTextString(QStringLiteral("Verbolith document page 1")) + "\n"
              "/Subject " + PdfTextString(QStringLiteral("Verbolith PDF print")) + "\n"
              "/Keywords " + PdfTextString(QStringLiteral("Verbolith, Lexait, Word cloud")) + "\n"
              "/Author " + PdfTextString(kPdfAuthor) + "\n"
              "/Creator " + PdfTextString(QStringLiteral("Verbolith")) + "\n"
              "/CreationDate " + PdfDate(created) + "\n"
              ">>\nendobj\n";
    const qsizetype xrefAt = pdf.size() + update.size();
    // A table entry has to be exactly 20 bytes, which is why a space stands before the line feed.
    update += "xref\n" + QByteArray::number(object) + " 1\n"
              + QString::asprintf("%010lld 00000 n \n", static_cast<long long>(objectAt)).toLatin1();
    update += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + root.captured(1).toLatin1()
              + "\n/Info " + QByteArray::number(object) + " 0 R\n";
    if (id.hasMatch())
        update += "/ID " + id.captured(1).toLatin1() + '\n';
    update += "/Prev " + prev.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    // The input is changed only here, so a false return leaves it as it was.
    pdf += update;
    return true;
}

namespace {

// The unsigned number at `at` after blanks; `at` moves past it. -1 when there is none.
qint64 NumberAt(const QByteArray& bytes, qsizetype& at)
{
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\r' || bytes[at] == '\n'))
        ++at;
    qint64 n = -1;
    // The limit ends the loop long before the number could overflow; digits beyond it stay unread.
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && n < (qint64(1) << 50))
        n = (n < 0 ? 0 : n * 10) + (bytes[at++] - '0');
    return n;
}

} // namespace

bool IsCompletePdf(const QByteArray& pdf)
{
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (startAt < 0)
        return false;
    qsizetype at = startAt + 9;
    const qint64 xref = NumberAt(pdf, at);
    // The table has to lie before its startxref. The range test comes first because sliced must
    // not start outside the data.
    if (xref <= 0 || xref >= startAt || !QByteArrayView(pdf).sliced(xref).startsWith("xref"))
        return false;
    at = qsizetype(xref) + 4;
    int sections = 0;
    for (;;) {
        const qsizetype before = at;
        const qint64 first = NumberAt(pdf, at);
        // No number here means that the sections are over and the trailer should follow.
        if (first < 0) {
            at = before;
            break;
        }
        const qint64 count = NumberAt(pdf, at);
        if (count < 0)
            return false;
        ++sections;
        for (qint64 i = 0; i < count; ++i) {
            const qint64 offset = NumberAt(pdf, at);
            const qint64 generation = NumberAt(pdf, at);
            while (at < pdf.size() && pdf[at] == ' ')
                ++at;
            if (offset < 0 || generation < 0 || at >= pdf.size())
                return false;
            const char kind = pdf[at++];
            // A free entry names no object, so its offset is not followed.
            if (kind == 'f')
                continue;
            // Objects have to start before the table, which also keeps sliced below within the
            // data.
            if (kind != 'n' || offset >= xref)
                return false;
            // the object the entry names starts there: "<number> <generation> obj"
            const QByteArray head = QByteArray::number(first + i) + ' ' + QByteArray::number(generation) + " obj";
            // In a section that starts at 5, the third entry with generation 0 has to lead to "7 0
            // obj".
            if (!QByteArrayView(pdf).sliced(offset).startsWith(head))
                return false;
        }
    }
    while (at < pdf.size() && (pdf[at] == ' ' || pdf[at] == '\r' || pdf[at] == '\n'))
        ++at;
    // A table without a section does not count as complete. At the end of the data the view is
    // empty and the test fails.
    return sections > 0 && QByteArrayView(pdf).sliced(at).startsWith("trailer");
}
