// The workbook half of the spreadsheet source, in a module of its own (libverbolith-sheets.so):
// FreeXL for .xls, libzip for the .xlsx package, and what libzip needs in turn are loaded at
// the first workbook, not at every start of the program.
#include "text/SpreadsheetReader.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QTime>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <freexl.h>
#include <memory>
#include <zip.h>

namespace {

// Excel's sheet size since 2007; .xls sheets stop at 65536 rows and 256 columns.
constexpr int kMaxRows = 1048576;
// Column XFD is the last: 24 * 676 + 6 * 26 + 4 = 16384.
constexpr int kMaxColumns = 16384;
constexpr unsigned kMaxXlsRows = 65536;
constexpr unsigned kMaxXlsColumns = 256;

using Result = std::optional<SheetRange>;

// Stores the reason if the caller wants one and returns the empty result, so a failing reader can
// leave with a single return statement.
Result Fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

// A number as the General format shows it: whole numbers in full up to 15 digits, anything
// else with 15 significant digits at most.
QString NumberText(double v)
{
    // The bound also keeps the cast within qint64, and infinities and NaN do not pass the test.
    // 1e15 itself falls through and becomes "1E+15"; 0.1 + 0.2 becomes "0.3".
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'G', 15);
}

// ---------------------------------------------------------------------------------------------
// .xls through FreeXL

struct FreeXlHandle {
    // Filled by the FreeXL open calls through its address. The struct owns the handle, so it must
    // not be copied, or two destructors would close the same one.
    const void* handle = nullptr;
    ~FreeXlHandle()
    {
        if (handle)
            freexl_close(handle);
    }
};

// Opens the file twice: first for its size and password state only, then with its cells. Both
// passes select worksheet 0, and any FreeXL error ends the read with its code.
Result ReadXls(const QString& fileName, QString* error, const SheetLimits& limits)
{
    const QByteArray path = QFile::encodeName(fileName);
    const auto damaged = [&](int code) {
        return Fail(error, QStringLiteral("The .xls workbook cannot be read (FreeXL error %1).").arg(code));
    };
    unsigned rows = 0;
    unsigned short columns = 0;
    // FreeXL keeps a cell for every place of the size the sheet declares, so the size is
    // checked from the quick parse before the cells are loaded.
    {
        // The inner scope closes this handle before the workbook is opened again in full.
        FreeXlHandle info;
        int rc = freexl_open_info(path.constData(), &info.handle);
        if (rc == FREEXL_OK)
            rc = freexl_select_active_worksheet(info.handle, 0);
        if (rc == FREEXL_OK)
            rc = freexl_worksheet_dimensions(info.handle, &rows, &columns);
        if (rc != FREEXL_OK)
            return damaged(rc);
        unsigned password = 0;
        if (freexl_get_info(info.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
            return Fail(error, QStringLiteral("The .xls workbook is protected by a password."));
        if (rows > kMaxXlsRows || columns > kMaxXlsColumns)
            return Fail(error, QStringLiteral("The .xls worksheet declares more rows or columns than a sheet can have."));
    }
    FreeXlHandle book;
    int rc = freexl_open(path.constData(), &book.handle);
    if (rc == FREEXL_OK)
        rc = freexl_select_active_worksheet(book.handle, 0);
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(book.handle, &rows, &columns);
    if (rc != FREEXL_OK)
        return damaged(rc);
    // The second open has overwritten rows and columns, so the limits are checked again on the
    // values the loops below use.
    if (rows > kMaxXlsRows || columns > kMaxXlsColumns)
        return Fail(error, QStringLiteral("The .xls worksheet declares more rows or columns than a sheet can have."));

    SheetRange range;
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            rc = freexl_get_cell_value(book.handle, row, column, &value);
            if (rc != FREEXL_OK)
                return damaged(rc);
            SheetCell cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell = {CellKind::Number, QString::number(value.value.int_value)};
                break;
            case FREEXL_CELL_DOUBLE:
                // A value that is not finite keeps its text but does not count as a number.
                cell = {std::isfinite(value.value.double_value) ? CellKind::Number : CellKind::Other,
                        NumberText(value.value.double_value)};
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell = {CellKind::Text, QString::fromUtf8(value.value.text_value)};
                break;
            // FreeXL hands dates and times over as text already, so they need no conversion like
            // the one DateText does for .xlsx.
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cell = {CellKind::Other, QString::fromUtf8(value.value.text_value)};
                break;
            default:
                // This continues the column loop, not the switch: empty cells never reach setCell.
                continue;
            }
            range.setCell(static_cast<int>(row), column, std::move(cell));
            // Checked after every stored cell, so the range stops growing as soon as the limit is
            // passed.
            if (range.cellCount() > limits.maxCells)
                return Fail(error, QStringLiteral("The worksheet has too many cells."));
        }
    }
    return range;
}

// ---------------------------------------------------------------------------------------------
// .xlsx through libzip and QXmlStreamReader

bool Is(const QXmlStreamReader& xml, const char* name) { return xml.name() == QLatin1String(name); }

// A missing attribute gives an empty view, so callers cannot tell it from an empty one. The view
// does not own its text: copy it with toString() before the reader moves on.
QStringView Attribute(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name));
}

// The relationship id of a <sheet>: the attribute "id" in the relationships namespace, under
// whatever prefix the file gives it.
QString RelationshipId(const QXmlStreamReader& xml)
{
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        // An attribute without a prefix has no namespace, so a plain "id" is passed over while
        // r:id="rId1" gives "rId1". The namespace itself is not compared.
        if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
            return a.value().toString();
    }
    return {};
}

// Strings of the package escape characters XML cannot hold as "_xHHHH_".
QString DecodeEscapes(QString s)
{
    qsizetype from = 0;
    while ((from = s.indexOf(QLatin1String("_x"), from)) >= 0) {
        // An escape takes 7 characters: "_x", four hex digits and "_". In "a_x000D_b" it starts at
        // 1, the closing underscore is at 7, and the digits at 3 to 6 give 13, a carriage return.
        if (from + 7 > s.size() || s[from + 6] != QLatin1Char('_')) {
            from += 2;
            continue;
        }
        bool ok = false;
        const uint code = QStringView(s).mid(from + 2, 4).toUInt(&ok, 16);
        if (!ok) {
            from += 2;
            continue;
        }
        s.replace(from, 7, QChar(static_cast<char16_t>(code)));
        // Steps over the decoded character so that it cannot begin another escape: "_x005F_x000D_"
        // becomes the literal text "_x000D_" and is not decoded a second time.
        from += 1;
    }
    return s;
}

// The text of a shared string <si> or an inline string <is>, with the reader on its start:
// the plain <t> or the <t> of every rich-text run <r>; phonetic runs are not part of it.
QString ReadRichText(QXmlStreamReader& xml)
{
    QString text;
    // Counts the open elements, the <si> or <is> itself included. readElementText and
    // skipCurrentElement consume their own end tags and leave the count alone. For
    // <si><r><t>ab</t></r></si> it goes 1, 2, 1, 0. Damaged XML ends the loop through atEnd, and
    // the error stays in the reader for the caller to find.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (Is(xml, "t"))
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (Is(xml, "rPh") || Is(xml, "phoneticPr"))
                xml.skipCurrentElement();
            else
                ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return DecodeEscapes(text);
}

// A cell reference such as "AB12" as 0-based row and column.
bool ParseReference(QStringView ref, int* row, int* column)
{
    // For "AB12" the letters give 1 * 26 + 2 = 28, hence column 27, and the digits give row 11.
    // The outputs are written only on success, so a caller's defaults survive a refused reference.
    qsizetype i = 0;
    int col = 0;
    for (; i < ref.size() && i < 3; ++i) {
        const char16_t c = ref[i].unicode();
        if (c >= u'A' && c <= u'Z')
            col = col * 26 + (c - u'A' + 1);
        else if (c >= u'a' && c <= u'z')
            col = col * 26 + (c - u'a' + 1);
        else
            break;
    }
    // Needs at least one letter and one digit. Seven digits are enough for row 1048576 and keep
    // the sum below within int. A fourth letter ends up in the digit loop and is refused there.
    if (i == 0 || i == ref.size() || ref.size() - i > 7)
        return false;
    int r = 0;
    for (; i < ref.size(); ++i) {
        const char16_t c = ref[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        r = r * 10 + (c - u'0');
    }
    // Three letters reach up to ZZZ = 18278, so the column needs its own check: XFD passes and XFE
    // does not. Row 0 is refused too.
    if (r < 1 || r > kMaxRows || col > kMaxColumns)
        return false;
    *row = r - 1;
    *column = col - 1;
    return true;
}

// Whether a number format shows a date or a time: any of the letters y, m, d, h, s outside
// quoted text, escaped characters and bracketed colours or locales, or an elapsed-time
// bracket like [h].
bool IsDateFormatCode(QStringView code)
{
    // Walks the code once and stops at the first date letter. "General" and "0.00E+00" contain
    // none of the five, and in 0.00" days" the quoted part is jumped over, so all three are number
    // formats.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code[i].unicode();
        switch (c) {
        case u'"': {
            const qsizetype end = code.indexOf(u'"', i + 1);
            if (end < 0)
                return false;
            i = end;
            continue;
        }
        case u'\\':
        case u'_':
        case u'*':
            ++i; // the next character is literal, a width or a fill
            continue;
        case u'[': {
            const qsizetype end = code.indexOf(u']', i + 1);
            if (end < 0)
                return false;
            // Only a bracket made of one repeated letter counts: [h] and [mm] do, while [Red] is
            // skipped because its letters differ.
            const QString inner = code.mid(i + 1, end - i - 1).toString().toLower();
            if (!inner.isEmpty() && inner.count(inner[0]) == inner.size()
                && (inner[0] == QLatin1Char('h') || inner[0] == QLatin1Char('m') || inner[0] == QLatin1Char('s')))
                return true;
            i = end;
            continue;
        }
        default:
            switch (QChar::toLower(c)) {
            case u'y':
            case u'm':
            case u'd':
            case u'h':
            case u's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

// The built-in number formats that show dates or times.
bool IsBuiltInDateFormat(int id)
{
    // Applies only to ids the styles part does not define itself; readStyles lets a definition in
    // the file win.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A date serial number as text: "2024-01-05", "13:30:00" or both.
QString DateText(double serial, bool date1904)
{
    if (!(serial >= 0 && serial < 2958466)) // up to 9999-12-31
        return NumberText(serial);
    double days = std::floor(serial);
    // Rounding to whole seconds can reach a full day, which is carried over: 45296.999999 gives
    // 86400 seconds and becomes 2024-01-06 without a time. 45296.5625 gives 48600 seconds, hence
    // "2024-01-05 13:30:00".
    qint64 seconds = std::llround((serial - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds = 0;
    }
    // The 1900 system counts a 29 February 1900 that never was.
    if (!date1904 && days < 61)
        days += 1;
    // Counting from 1899-12-30 fits 1900-system serials from 61 on, since 61 is 1900-03-01.
    // Earlier ones were moved by a day above: 59 becomes 60 days, which is 1900-02-28.
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    QString out;
    if (days > 0 || seconds == 0)
        out = base.addDays(static_cast<qint64>(days)).toString(Qt::ISODate);
    if (seconds > 0) {
        const QString time = QTime(0, 0).addSecs(static_cast<int>(seconds)).toString(QStringLiteral("HH:mm:ss"));
        out = out.isEmpty() ? time : out + QLatin1Char(' ') + time;
    }
    return out;
}

// One entry of a relationships part. The type is a URI that callers compare by its tail only; the
// target has already gone through ResolveTarget and can be looked up in the package as it is.
struct Relationship {
    QString type;
    QString target;
};

// A relationship target as a part name, relative to the folder of the part that owns it.
QString ResolveTarget(const QString& ownerPart, const QString& target)
{
    // With the owner "xl/workbook.xml", both "worksheets/sheet1.xml" and
    // "/xl/worksheets/sheet1.xml" become "xl/worksheets/sheet1.xml". An empty owner stands for the
    // package root, so its targets stay relative to the top.
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    QString path;
    if (decoded.startsWith(QLatin1Char('/')))
        path = decoded;
    else
        path = ownerPart.left(ownerPart.lastIndexOf(QLatin1Char('/')) + 1) + decoded;
    QStringList parts;
    for (const QString& segment : path.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            // A ".." above the root is dropped, so the result always stays a name within the
            // package.
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(segment);
    }
    return parts.join(QLatin1Char('/'));
}

// The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
QString RelationshipsPart(const QString& part)
{
    // An empty name gives "_rels/.rels", the relationships of the package itself; read() relies on
    // this.
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QLatin1String("_rels/") + part.mid(slash + 1) + QLatin1String(".rels");
}

// Reads one package for a single call of read(). The shared strings and styles are loaded into
// members before the worksheet, because its cells refer to both by index. The private steps report
// failure by their return value and leave the reason in error_, which read() passes on.
class XlsxReader {
public:
    XlsxReader(zip_t* zip, const SheetLimits& limits) : zip_(zip), limits_(limits) {}

    Result read(QString* error);

private:
    bool hasPart(const QString& name) const { return locate(name) >= 0; }
    zip_int64_t locate(const QString& name) const
    {
        // Part names are matched without regard to case, so a target may be written differently
        // from the zip entry.
        return zip_name_locate(zip_, name.toUtf8().constData(), ZIP_FL_NOCASE);
    }
    std::optional<QByteArray> readPart(const QString& name);
    bool fail(const QString& reason)
    {
        // The first reason is kept; a later, more general one does not replace it.
        if (error_.isEmpty())
            error_ = reason;
        return false;
    }
    // Returns true on failure, the opposite of fail(). Call it after each token loop, because
    // next() also ends the loop on an error and the loop alone cannot tell that from the end of
    // the part.
    bool xmlFailed(const QXmlStreamReader& xml, const QString& part)
    {
        if (!xml.hasError())
            return false;
        fail(QStringLiteral("The part %1 of the .xlsx workbook is damaged: %2").arg(part, xml.errorString()));
        return true;
    }
    // Reads the next token; refuses document type declarations, which the format never uses.
    static bool next(QXmlStreamReader& xml)
    {
        // The raised error makes next() return false, and xmlFailed then reports it like any
        // damaged part.
        if (xml.readNext() == QXmlStreamReader::DTD)
            xml.raiseError(QStringLiteral("document type declarations are not allowed"));
        return !xml.atEnd() && !xml.hasError();
    }

    // The hash has no order, so `order` receives the ids as the file lists them, for a caller that
    // needs the first match.
    std::optional<QHash<QString, Relationship>> readRelationships(const QString& ownerPart, QStringList* order = nullptr);
    bool readWorkbook(const QString& part, QString* sheetPart, QString* sharedPart, QString* stylesPart);
    bool readSharedStrings(const QString& part);
    bool readStyles(const QString& part);
    bool readCell(QXmlStreamReader& xml, int row, int column, SheetRange& range);
    bool readWorksheet(const QString& part, SheetRange& range);

    // Borrowed: ReadXlsx owns the archive and must keep it open while the reader works.
    zip_t* zip_;
    const SheetLimits& limits_;
    QString error_;
    QStringList sharedStrings_;
    // Holds one entry per <xf> of cellXfs, in file order, because the "s" attribute of a cell is a
    // position in that list.
    QList<bool> dateStyles_; // by cell format index
    bool date1904_ = false;
};

std::optional<QByteArray> XlsxReader::readPart(const QString& name)
{
    const zip_int64_t index = locate(name);
    if (index < 0) {
        fail(QStringLiteral("The .xlsx workbook has no part %1.").arg(name));
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        fail(QStringLiteral("The part %1 of the .xlsx workbook is too large.").arg(name));
        return std::nullopt;
    };
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Refuses an oversized part by its declared size, if the archive gives one, before anything is
    // unpacked.
    if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
        && stat.size > static_cast<zip_uint64_t>(limits_.maxPartBytes))
        return tooLarge();
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0), zip_fclose);
    if (!file) {
        fail(QStringLiteral("The part %1 of the .xlsx workbook cannot be opened: %2")
                 .arg(name, QString::fromUtf8(zip_strerror(zip_))));
        return std::nullopt;
    }
    // The declared size is not trusted: reading stops once the limit is passed.
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            fail(QStringLiteral("The part %1 of the .xlsx workbook is damaged: %2")
                     .arg(name, QString::fromUtf8(zip_file_strerror(file.get()))));
            return std::nullopt;
        }
        if (n == 0)
            break;
        // Checked before appending, so the buffer never grows past the limit; a part of exactly
        // maxPartBytes is accepted.
        if (bytes.size() + n > limits_.maxPartBytes)
            return tooLarge();
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    return bytes;
}

std::optional<QHash<QString, Relationship>> XlsxReader::readRelationships(const QString& ownerPart, QStringList* order)
{
    QHash<QString, Relationship> rels;
    const QString part = RelationshipsPart(ownerPart);
    // A part without relationships is normal and gives an empty hash. No value is returned only
    // when the relationships exist but cannot be read.
    if (!hasPart(part))
        return rels;
    const auto bytes = readPart(part);
    if (!bytes)
        return std::nullopt;
    QXmlStreamReader xml(*bytes);
    while (next(xml)) {
        if (!xml.isStartElement() || !Is(xml, "Relationship"))
            continue;
        // External targets are addresses outside the package, not part names, and must not go
        // through ResolveTarget.
        if (Attribute(xml, "TargetMode") == QLatin1String("External"))
            continue;
        const QString id = Attribute(xml, "Id").toString();
        rels.insert(id, {Attribute(xml, "Type").toString(), ResolveTarget(ownerPart, Attribute(xml, "Target").toString())});
        if (order)
            order->append(id);
    }
    if (xmlFailed(xml, part))
        return std::nullopt;
    return rels;
}

// The output names are set only when a relationship supplies them. Those left empty are replaced
// by the usual names in read().
bool XlsxReader::readWorkbook(const QString& part, QString* sheetPart, QString* sharedPart, QString* stylesPart)
{
    const auto rels = readRelationships(part);
    if (!rels)
        return false;
    for (const Relationship& rel : *rels) {
        // Only the end of the type is compared, so types whose URIs differ before the last segment
        // are treated alike.
        if (rel.type.endsWith(QLatin1String("/sharedStrings")))
            *sharedPart = rel.target;
        else if (rel.type.endsWith(QLatin1String("/styles")))
            *stylesPart = rel.target;
    }
    const auto bytes = readPart(part);
    if (!bytes)
        return false;
    QXmlStreamReader xml(*bytes);
    bool found = false;
    while (next(xml)) {
        if (!xml.isStartElement())
            continue;
        if (Is(xml, "workbookPr")) {
            const QStringView v = Attribute(xml, "date1904");
            date1904_ = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (Is(xml, "sheet") && !found) {
            // The first sheet that is a worksheet; chart and dialog sheets come in the same list.
            const auto rel = rels->constFind(RelationshipId(xml));
            // A sheet whose id has no relationship, or one of another type, is passed over and the
            // search goes on with the next.
            if (rel != rels->cend() && rel->type.endsWith(QLatin1String("/worksheet"))) {
                *sheetPart = rel->target;
                // The loop still runs to the end, so damage further on in the part is noticed.
                found = true;
            }
        }
    }
    return !xmlFailed(xml, part);
}

bool XlsxReader::readSharedStrings(const QString& part)
{
    const auto bytes = readPart(part);
    if (!bytes)
        return false;
    QXmlStreamReader xml(*bytes);
    while (next(xml)) {
        // Every <si> adds an entry, even an empty one; leaving one out would shift the indexes
        // that cells use.
        if (xml.isStartElement() && Is(xml, "si"))
            sharedStrings_.append(ReadRichText(xml));
    }
    return !xmlFailed(xml, part);
}

bool XlsxReader::readStyles(const QString& part)
{
    const auto bytes = readPart(part);
    if (!bytes)
        return false;
    QXmlStreamReader xml(*bytes);
    QSet<int> customDates;
    QSet<int> customOther;
    // These flags tie <numFmt> and <xf> to their lists. An <xf> also occurs in cellStyleXfs, and
    // counting those would shift the indexes of dateStyles_.
    bool inNumFmts = false;
    bool inCellXfs = false;
    while (next(xml)) {
        if (xml.isEndElement()) {
            if (Is(xml, "numFmts"))
                inNumFmts = false;
            else if (Is(xml, "cellXfs"))
                inCellXfs = false;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (Is(xml, "numFmts")) {
            inNumFmts = true;
        } else if (Is(xml, "cellXfs")) {
            inCellXfs = true;
        } else if (inNumFmts && Is(xml, "numFmt")) {
            const int id = Attribute(xml, "numFmtId").toInt();
            (IsDateFormatCode(Attribute(xml, "formatCode")) ? customDates : customOther).insert(id);
        } else if (inCellXfs && Is(xml, "xf")) {
            const int id = Attribute(xml, "numFmtId").toInt();
            // Resolved while reading, so it depends on numFmts coming before cellXfs in the part.
            // A definition in the file beats the built-in meaning: if id 14 is defined as "0.00",
            // its cells are numbers.
            dateStyles_.append(customDates.contains(id) || (!customOther.contains(id) && IsBuiltInDateFormat(id)));
            // Consumes the children and the end tag, so each <xf> adds exactly one entry.
            xml.skipCurrentElement();
        }
    }
    return !xmlFailed(xml, part);
}

// Expects the reader on the start of <c> and leaves it on the matching end. The attributes are
// taken first, since reading on replaces them. The value is interpreted only after the whole cell
// has been read, because its meaning depends on the type and on which child elements were present.
bool XlsxReader::readCell(QXmlStreamReader& xml, int row, int column, SheetRange& range)
{
    const QString type = Attribute(xml, "t").toString();
    bool styleOk = false;
    const int style = Attribute(xml, "s").toInt(&styleOk);
    QString value;
    QString inlineText;
    bool hasValue = false;
    bool hasInline = false;
    // Child elements are consumed whole, so the only end tag counted here is that of the cell
    // itself.
    int depth = 1;
    while (depth > 0 && next(xml)) {
        if (xml.isStartElement()) {
            if (Is(xml, "v")) {
                value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                hasValue = true;
            } else if (Is(xml, "is")) {
                inlineText = ReadRichText(xml);
                hasInline = true;
            } else {
                xml.skipCurrentElement(); // formulas and extensions
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    // Returns without a reason; readWorksheet adds it through xmlFailed, which knows the part's
    // name.
    if (xml.hasError())
        return false;

    SheetCell cell;
    if (type == QLatin1String("s")) {
        if (hasValue) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            // The index comes from the file, so it is checked against the strings actually read.
            // Without a shared strings part the list is empty and any such cell fails the read.
            if (!ok || index < 0 || index >= sharedStrings_.size())
                return fail(QStringLiteral("The .xlsx worksheet refers to a shared string that does not exist."));
            cell = {CellKind::Text, sharedStrings_[index]};
        }
    } else if (type == QLatin1String("inlineStr")) {
        if (hasInline)
            cell = {CellKind::Text, inlineText};
        else if (hasValue)
            cell = {CellKind::Text, DecodeEscapes(value)};
    } else if (type == QLatin1String("str")) {
        if (hasValue)
            cell = {CellKind::Text, DecodeEscapes(value)};
    } else if (type.isEmpty() || type == QLatin1String("n")) {
        if (hasValue && !value.trimmed().isEmpty()) {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            // Text that is no finite number is kept as written. A number in a date style becomes
            // date text of kind Other, so 45296 shows as "2024-01-05"; a style index outside the
            // list counts as no date.
            if (!ok || !std::isfinite(number))
                cell = {CellKind::Other, value};
            else if (styleOk && style >= 0 && style < dateStyles_.size() && dateStyles_[style])
                cell = {CellKind::Other, DateText(number, date1904_)};
            else
                cell = {CellKind::Number, NumberText(number)};
        }
    } else if (type == QLatin1String("b")) {
        if (hasValue)
            cell = {CellKind::Other, value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
    } else if (hasValue) {
        cell = {CellKind::Other, value}; // errors ("e"), ISO dates ("d") and anything newer
    }
    // A cell without a usable value arrives here as a default SheetCell.
    range.setCell(row, column, std::move(cell));
    if (range.cellCount() > limits_.maxCells)
        return fail(QStringLiteral("The worksheet has too many cells."));
    return true;
}

bool XlsxReader::readWorksheet(const QString& part, SheetRange& range)
{
    const auto bytes = readPart(part);
    if (!bytes)
        return false;
    QXmlStreamReader xml(*bytes);
    // Starts before the first row, so a <row> without a number becomes row 0.
    int row = -1;
    int nextColumn = 0;
    const auto badReference = [&] {
        return fail(QStringLiteral("The .xlsx worksheet has a cell outside the sheet or a broken cell reference."));
    };
    // Rows and cells may leave out their references; they then follow the one before.
    while (next(xml)) {
        if (!xml.isStartElement())
            continue;
        if (Is(xml, "row")) {
            const QStringView r = Attribute(xml, "r");
            if (r.isEmpty()) {
                ++row;
            } else {
                bool ok = false;
                // The reference is 1-based: "1" gives row 0. "0" gives -1 and is refused by the
                // range check below.
                row = r.toInt(&ok) - 1;
                if (!ok)
                    return badReference();
            }
            if (row < 0 || row >= kMaxRows)
                return badReference();
            nextColumn = 0;
        } else if (Is(xml, "c")) {
            // A cell outside any row falls into row 0. A full reference on the cell overrides the
            // row for that cell only, since cellRow is a copy.
            int cellRow = std::max(row, 0);
            int column = nextColumn;
            const QStringView r = Attribute(xml, "r");
            if (!r.isEmpty() && !ParseReference(r, &cellRow, &column))
                return badReference();
            // ParseReference checks its own columns; this catches cells without a reference that
            // run past the last column.
            if (column >= kMaxColumns)
                return badReference();
            // After a cell at C5 (column 2), one without a reference lands in column 3, which is
            // D.
            nextColumn = column + 1;
            if (!readCell(xml, cellRow, column, range)) {
                // Adds a reason only for XML errors; for the others readCell has already stored
                // its own.
                xmlFailed(xml, part);
                return false;
            }
        }
    }
    return !xmlFailed(xml, part);
}

Result XlsxReader::read(QString* error)
{
    // The package names its workbook part; older or simpler writers are met with the usual names.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    QStringList rootOrder;
    // The empty owner leads to "_rels/.rels". If that is absent, the default workbook name above
    // stays in use.
    const auto rootRels = readRelationships(QString(), &rootOrder);
    if (!rootRels)
        return Fail(error, error_);
    for (const QString& id : rootOrder) {
        const Relationship& rel = rootRels->value(id);
        if (rel.type.endsWith(QLatin1String("/officeDocument"))) {
            workbookPart = rel.target;
            break;
        }
    }
    QString sheetPart;
    QString sharedPart;
    QString stylesPart;
    // A missing workbook part is not an error yet: the usual names are tried below, and only a
    // missing worksheet ends the read.
    if (hasPart(workbookPart) && !readWorkbook(workbookPart, &sheetPart, &sharedPart, &stylesPart))
        return Fail(error, error_);
    const QString folder = workbookPart.left(workbookPart.lastIndexOf(QLatin1Char('/')) + 1);
    if (sheetPart.isEmpty())
        sheetPart = folder + QLatin1String("worksheets/sheet1.xml");
    if (sharedPart.isEmpty())
        sharedPart = folder + QLatin1String("sharedStrings.xml");
    if (stylesPart.isEmpty())
        stylesPart = folder + QLatin1String("styles.xml");
    // The worksheet is required, while shared strings and styles are optional. Without styles no
    // cell counts as a date.
    if (!hasPart(sheetPart))
        return Fail(error, QStringLiteral("The .xlsx workbook has no worksheet."));
    if (hasPart(sharedPart) && !readSharedStrings(sharedPart))
        return Fail(error, error_);
    if (hasPart(stylesPart) && !readStyles(stylesPart))
        return Fail(error, error_);
    SheetRange range;
    if (!readWorksheet(sheetPart, range))
        return Fail(error, error_);
    return range;
}

Result ReadXlsx(const QString& fileName, QString* error, const SheetLimits& limits)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &code);
    if (!zip) {
        // zip_open gives only a number on failure, so a temporary zip_error_t turns it into text.
        // The text is copied before zip_error_fini releases it.
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        const QString reason = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return Fail(error, QStringLiteral("The .xlsx workbook cannot be opened: %1").arg(reason));
    }
    // zip_discard closes the archive without writing anything back. The owner outlives the
    // temporary reader below, which uses the same handle.
    std::unique_ptr<zip_t, void (*)(zip_t*)> owner(zip, zip_discard);
    return XlsxReader(zip, limits).read(error);
}

Result ReadWorkbook(const QString& fileName, QString* error, const SheetLimits& limits)
{
    // The format is chosen by the first bytes, not by the file name, so a wrongly named workbook
    // still reaches the right reader. Opening the file here also gives a plain system reason when
    // it cannot be read.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("The workbook cannot be opened: %1").arg(file.errorString()));
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK"))
        return ReadXlsx(fileName, error, limits);
    // The explicit length makes the comparison cover all 8 bytes; a shorter file cannot match.
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return ReadXls(fileName, error, limits);
    return Fail(error, QStringLiteral("The file is not an Excel workbook."));
}

} // namespace

// The module's entry: the first worksheet of `fileName` into `range` (see ReadFirstWorksheet).
extern "C" __attribute__((visibility("default"))) void verbolith_read_first_worksheet(const QString* fileName, QString* error,
                                                                                     const SheetLimits* limits,
                                                                                     std::optional<SheetRange>* range)
{
    *range = ReadWorkbook(*fileName, error, *limits);
}
