// The workbook readers and the rule that turns a used range into lines. The workbooks are
// written by tests/data/sheets/make_sheets.py.
#include "QtPrinters.h"

#include "text/SpreadsheetReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The path is built from the source folder set at compile time, so the tests do not depend on the
// folder they are started from.
QString Sheet(const char* name) { return QStringLiteral(VERBOLITH_SOURCE_DIR "/tests/data/sheets/") + QLatin1String(name); }

QByteArray Bytes(const char* name)
{
    QFile f(Sheet(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A workbook that cannot be read records a failure with the reader's error text and gives an empty
// range. Tables that call this can therefore go on to their remaining rows.
SheetRange Read(const char* name)
{
    QString error;
    const auto range = ReadFirstWorksheet(Sheet(name), &error);
    EXPECT_TRUE(range) << name << ": " << error.toStdString();
    return range.value_or(SheetRange());
}

TEST(SpreadsheetReader, LinesOfTheFirstWorksheet)
{
    // The same content is read from both formats where both exist, and must give identical lines.
    // The column_b workbooks do hold cells, but their used range starts right of column A, so no
    // line comes out.
    struct Case { const char* file; QStringList lines; };
    const Case cases[] = {
        {"pairs.xlsx", {"apple:12", "pear:7"}},
        {"pairs.xls", {"apple:12", "pear:7"}},
        {"words.xlsx", {"alpha", "beta", "gamma"}},
        {"words.xls", {"alpha", "beta", "gamma"}},
        {"column_b.xlsx", {}},
        {"column_b.xls", {}},
        // 2.5, a blank, a number in column A, an uncalculated formula, a date and a number
        // beyond 32 bits give no line; the text "8" and the float 10.0 do.
        {"mixed.xlsx", {"apple:12", "fig:8", "lime:10", "minus:-3"}},
        {"mixed.xls", {"apple:12", "fig:8", "lime:10", "minus:-3"}},
        // A formula's text result counts; a quoted "d" in a number format is no date, while
        // dates, booleans and error values give no line.
        {"inline.xlsx", {"apple:12", "pear:7", "plum:9"}},
        {"lying_dimension.xlsx", {"apple:12", "pear:7", "quince:5"}},
        {"first_sheet_part.xlsx", {"right", "sheet"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpreadsheetLines(Read(c.file)), c.lines) << c.file;
}

TEST(SpreadsheetReader, UsedRangeComesFromTheCells)
{
    // Rows and columns count from zero and the last ones are inclusive. In words.xls, rows 0 to 4
    // span more rows than the three words found there, so the bounds follow the used cells and not
    // the lines produced.
    struct Case { const char* file; int firstRow, lastRow, firstColumn, lastColumn; };
    const Case cases[] = {
        {"column_b.xlsx", 1, 2, 1, 2},
        {"column_b.xls", 1, 2, 1, 2},
        {"mixed.xlsx", 1, 11, 0, 2},
        {"mixed.xls", 1, 11, 0, 2},
        {"words.xls", 0, 4, 0, 0},
        {"lying_dimension.xlsx", 0, 2, 0, 1},
    };
    for (const Case& c : cases) {
        const SheetRange r = Read(c.file);
        EXPECT_EQ(r.firstRow(), c.firstRow) << c.file;
        EXPECT_EQ(r.lastRow(), c.lastRow) << c.file;
        EXPECT_EQ(r.firstColumn(), c.firstColumn) << c.file;
        EXPECT_EQ(r.lastColumn(), c.lastColumn) << c.file;
    }
}

TEST(SpreadsheetReader, CellKindsAndValues)
{
    // The kind says how a cell was stored and the text how it reads. A float of 10.0 must read
    // "10" and 3000000000 must keep its digits; whether such a number counts is decided later, by
    // SpreadsheetLines.
    struct Case { const char* file; int row, column; CellKind kind; const char* text; };
    const Case cases[] = {
        {"mixed.xlsx", 2, 1, CellKind::Number, "2.5"},
        {"mixed.xls", 2, 1, CellKind::Number, "2.5"},
        {"mixed.xlsx", 7, 1, CellKind::Number, "10"},
        {"mixed.xls", 7, 1, CellKind::Number, "10"},
        {"mixed.xlsx", 6, 1, CellKind::Text, "8"},
        {"mixed.xls", 6, 1, CellKind::Text, "8"},
        {"mixed.xlsx", 8, 1, CellKind::Blank, ""},
        {"mixed.xls", 8, 1, CellKind::Blank, ""},
        {"mixed.xlsx", 9, 1, CellKind::Other, "2024-01-05"},
        {"mixed.xls", 9, 1, CellKind::Other, "2024-01-05"},
        {"mixed.xlsx", 10, 1, CellKind::Number, "3000000000"},
        {"mixed.xls", 5, 0, CellKind::Number, "3"},
        {"inline.xlsx", 1, 0, CellKind::Text, "pear"},
        {"inline.xlsx", 1, 1, CellKind::Text, "7"},
        {"inline.xlsx", 2, 0, CellKind::Text, "plum"},
        {"inline.xlsx", 2, 1, CellKind::Number, "9"},
        {"inline.xlsx", 4, 1, CellKind::Other, "2024-01-05"},
        {"inline.xlsx", 5, 1, CellKind::Other, "TRUE"},
        {"inline.xlsx", 6, 1, CellKind::Other, "#DIV/0!"},
        {"lying_dimension.xlsx", 0, 0, CellKind::Text, "apple"},
        {"lying_dimension.xlsx", 1, 0, CellKind::Text, "pear"},
    };
    for (const Case& c : cases) {
        const SheetCell cell = Read(c.file).cell(c.row, c.column);
        EXPECT_EQ(cell.kind, c.kind) << c.file << " row " << c.row << " column " << c.column;
        EXPECT_EQ(cell.text, QString::fromUtf8(c.text)) << c.file << " row " << c.row << " column " << c.column;
    }
}

TEST(SpreadsheetReader, DamagedFilesAreRefused)
{
    QByteArray random(3000, '\0');
    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same noise on every run
    // and platform. The top byte is used because the low bits of such a generator repeat after
    // short periods.
    quint32 seed = 12345;
    for (char& b : random) {
        seed = seed * 1103515245u + 12345u;
        b = char(seed >> 24);
    }
    // A flipped byte inside the compressed worksheet: the inflater or the checksum notices.
    QByteArray flipped = Bytes("pairs.xlsx");
    // The part name is 24 characters long and stands in the header before the part's data, so an
    // offset of 40 lands 16 bytes past the name's end.
    const qsizetype sheetData = flipped.indexOf("xl/worksheets/sheet1.xml") + 40;
    // XOR with a value other than zero is certain to change the byte, whatever it was.
    flipped[sheetData] = char(flipped[sheetData] ^ 0x55);

    struct Case { const char* name; QByteArray bytes; };
    // The noise is tried under both extensions and once behind a genuine zip signature, so that
    // refusal does not rest on the first four bytes alone. A zip keeps its directory at the end,
    // which is the part that truncation cuts off.
    const Case cases[] = {
        {"truncated.xlsx", Bytes("pairs.xlsx").left(2000)},
        {"flipped.xlsx", flipped},
        {"random.xlsx", random},
        {"random.xls", random},
        {"zip_signature_then_noise.xlsx", "PK\x03\x04" + random},
        {"truncated.xls", Bytes("pairs.xls").left(1024)},
        {"text.xls", "apple\t12\npear\t7\n"},
        {"empty.xlsx", ""},
        {"no_workbook.xlsx", Bytes("no_workbook.xlsx")},
        {"bad_reference.xlsx", Bytes("bad_reference.xlsx")},
        {"bad_shared_index.xlsx", Bytes("bad_shared_index.xlsx")},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // The file is closed before it is read, as bytes still in the buffer would otherwise be
        // missing from the disk.
        f.close();
        QString error;
        // Refusal has two parts: no range is returned, and the error text is filled so that the
        // user can be told why.
        EXPECT_FALSE(ReadFirstWorksheet(path, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    QString error;
    EXPECT_FALSE(ReadFirstWorksheet(dir.filePath("missing.xlsx"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(SpreadsheetReader, LimitsRefuseLargeInput)
{
    struct Case { const char* file; qint64 partBytes; qsizetype cells; };
    const Case cases[] = {
        {"words.xlsx", 500, 1000},  // its parts inflate to more than 500 bytes
        {"words.xlsx", 1 << 20, 3}, // four cells
        {"words.xls", 1 << 20, 3},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(ReadFirstWorksheet(Sheet(c.file), &error, {c.partBytes, c.cells})) << c.file;
        EXPECT_FALSE(error.isEmpty()) << c.file;
        // The same file must pass once the limits are raised, which shows that the limit caused
        // the refusal. For the rows with 3 cells the new limit is 4, exactly the number present,
        // so the limit itself is still allowed.
        EXPECT_TRUE(ReadFirstWorksheet(Sheet(c.file), &error, {c.partBytes * 100, c.cells + 1})) << c.file;
    }
}

TEST(SpreadsheetLines, RuleOverTheUsedRange)
{
    // The ranges are built in memory, so this tests the rule for lines apart from the workbook
    // readers.
    struct Cell { int row, column; CellKind kind; const char* text; };
    struct Case { const char* name; std::vector<Cell> cells; QStringList lines; };
    const auto T = CellKind::Text;
    const auto N = CellKind::Number;
    // With a single used column, its texts are the lines. With more, column A gives the word and
    // column B the count. "12x" is not a whole number, and 2147483648 is one above the largest
    // 32-bit integer, so both rows drop out, while "3" counts although its kind is Other.
    const Case cases[] = {
        {"empty sheet", {}, {}},
        {"pairs below the first row", {{5, 0, T, "apple"}, {5, 1, N, "12"}, {7, 0, T, "pear"}, {7, 1, N, "7"}},
         {"apple:12", "pear:7"}},
        {"second cell judged by its text",
         {{0, 0, T, "a"}, {0, 1, T, "12"}, {1, 0, T, "b"}, {1, 1, T, "12x"}, {2, 0, T, "c"}, {2, 1, CellKind::Other, "3"},
          {3, 0, T, "d"}, {3, 1, N, "2147483648"}},
         {"a:12", "c:3"}},
        // One stray cell beside a word list makes it a pair sheet, whose rows have no counts.
        {"word list with a note in column D", {{0, 0, T, "alpha"}, {1, 0, T, "beta"}, {0, 3, T, "note"}}, {}},
        {"one column keeps only text", {{0, 0, T, "alpha"}, {1, 0, N, "5"}, {2, 0, CellKind::Other, "TRUE"}, {3, 0, T, "beta"}},
         {"alpha", "beta"}},
        {"starts in column B", {{0, 1, T, "apple"}, {0, 2, N, "12"}}, {}},
    };
    for (const Case& c : cases) {
        SheetRange range;
        // Setting a cell is all that is needed to shape the range; its bounds are not given
        // separately.
        for (const Cell& cell : c.cells)
            range.setCell(cell.row, cell.column, {cell.kind, QString::fromUtf8(cell.text)});
        EXPECT_EQ(SpreadsheetLines(range), c.lines) << c.name;
    }
}

} // namespace
