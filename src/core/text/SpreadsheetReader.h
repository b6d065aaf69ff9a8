#pragma once
// The first worksheet of an Excel workbook (.xls or .xlsx) as cells, and the rule that turns
// its used range into text lines.
//
// The format is taken from the file's content, not its name: a zip package is read as an
// Office Open XML workbook, an OLE compound file as a BIFF workbook (through FreeXL). What
// each format gives:
// - .xlsx: shared, inline and rich-text strings and the text result of a formula are Text;
//   numbers (also a formula's number result) are Number; numbers in a date or time format,
//   booleans and error values are Other. A cell without a value is Blank.
// - .xls: text is Text, numbers are Number, dates and times are Other. FreeXL does not read
//   formula results (such cells are Blank) and reads booleans and error values as numbers.

#include "state/ReadLimits.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>

enum class CellKind { Blank, Text, Number, Other };

struct SheetCell {
    CellKind kind = CellKind::Blank;
    // The value as text. Numbers read as the spreadsheet shows them in the General format:
    // whole numbers without a fraction ("12", not "12.0"), others as short as they stay exact
    // ("2.5"). Dates and times of the .xlsx reader read "2024-01-05", "13:30:00" or both.
    QString text;

    friend bool operator==(const SheetCell&, const SheetCell&) = default;
};

// The used range of a worksheet: the smallest rectangle that holds every non-blank cell, with
// 0-based rows and columns (column A is 0). Cells are kept sparse, so a sheet with one cell in
// A1 and one far away costs two cells.
class SheetRange {
public:
    // Sets a cell and widens the range to it; a later cell at the same place replaces it.
    // Blank cells are not kept and do not widen the range.
    void setCell(int row, int column, SheetCell cell)
    {
        if (cell.kind == CellKind::Blank)
            return;
        if (cells_.isEmpty()) {
            firstRow_ = lastRow_ = row;
            firstColumn_ = lastColumn_ = column;
        } else {
            firstRow_ = std::min(firstRow_, row);
            lastRow_ = std::max(lastRow_, row);
            firstColumn_ = std::min(firstColumn_, column);
            lastColumn_ = std::max(lastColumn_, column);
        }
        cells_.insert(key(row, column), std::move(cell));
    }
    // Blank for any cell that was not set.
    SheetCell cell(int row, int column) const { return cells_.value(key(row, column)); }

    bool isEmpty() const { return cells_.isEmpty(); }
    qsizetype cellCount() const { return cells_.size(); }
    // Meaningful only when the range is not empty.
    int firstRow() const { return firstRow_; }
    int lastRow() const { return lastRow_; }
    int firstColumn() const { return firstColumn_; }
    int lastColumn() const { return lastColumn_; }

private:
    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }
    QHash<quint64, SheetCell> cells_;
    int firstRow_ = 0;
    int lastRow_ = -1;
    int firstColumn_ = 0;
    int lastColumn_ = -1;
};

// Reads the first worksheet of the workbook `fileName`. On failure (missing or damaged file,
// not a workbook, a limit exceeded, the reading module missing) returns nullopt and, when
// `error` is given, a short reason. A workbook whose first worksheet is empty gives an empty
// range. The reading itself is done by the module libverbolith-sheets.so, loaded at the first
// workbook.
std::optional<SheetRange> ReadFirstWorksheet(const QString& fileName, QString* error = nullptr,
                                             const SheetLimits& limits = {});

// The text lines of a used range:
// - starting in column A and more than one column wide: for every row whose cell in column A
//   holds text and whose cell in column B is not blank and reads as an integer, the line
//   "A:B" (a sheet of words and counts becomes a data file);
// - starting in column A and one column wide: the text of every cell that holds text;
// - starting in any other column: no lines.
QStringList SpreadsheetLines(const SheetRange& range);
