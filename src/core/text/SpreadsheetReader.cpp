/*
 * Turns a sheet's cells into text lines, and fetches those cells through a function in a library
 * loaded at run time, which fills the caller's result through pointers.
 */
#include "SpreadsheetReader.h"

#include "TextHelpers.h"

#include "support/ProgramModule.h"

QStringList SpreadsheetLines(const SheetRange& range)
{
    QStringList lines;
    if (range.isEmpty() || range.firstColumn() != 0)
        return lines;
    const bool pairs = range.lastColumn() > range.firstColumn();
    for (int row = range.firstRow(); row <= range.lastRow(); ++row) {
        const SheetCell first = range.cell(row, 0);
        if (first.kind != CellKind::Text)
            continue;
        if (!pairs) {
            lines.append(first.text);
            continue;
        }
        const SheetCell second = range.cell(row, 1);
        // Number cells pass as well as text, since the test is on the cell's text: "the" beside
        // "12" gives "the:12", while "2.5" drops the row.
        if (second.kind != CellKind::Blank && ParseInteger(second.text))
            lines.append(first.text + QLatin1Char(':') + second.text);
    }
    return lines;
}

std::optional<SheetRange> ReadFirstWorksheet(const QString& fileName, QString* error, const SheetLimits& limits)
{
    using Entry = void (*)(const QString*, QString*, const SheetLimits*, std::optional<SheetRange>*);
    QString missing;
    // The cast is unchecked, so Entry must match the library function's signature exactly.
    const auto read = reinterpret_cast<Entry>(ProgramModuleEntry(QStringLiteral("libverbolith-sheets.so"), "verbolith_read_first_worksheet", &missing));
    if (!read) {
        if (error)
            *error = QStringLiteral("The spreadsheet reader could not be loaded: %1").arg(missing);
        return std::nullopt;
    }
    std::optional<SheetRange> range;
    read(&fileName, error, &limits, &range);
    return range;
}
