#pragma once
// The frequency grid of the "Words analysis" tab, grid sorting and the frequency data export.

#include <QString>

class Session;
class TextGrid;
struct TextState;

// The frequency grid shows the ranked list, by frequency in the direction of its column.
void FillFrequencyGrid(const TextState& text, TextGrid& freqGrid);
void SortGridByColumn(TextGrid& grid, int column, bool ascending);
// A left click on a header cell of the frequency grid: toggles that column's direction.
void FreqGridMouseDown(Session& s, int column);
// Any key released in the word grid makes the next run use the edited values.
void StringGridKeyUp(Session& s);

// One line of a data file: "New York" and "12" give "New~York: 12".
QString DataFileLine(const QString& word, const QString& frequency);

enum class FrequencyFormat { DataFile, Csv };
// Writes the word grid as a data file or as CSV; the extension is forced. False on failure.
bool WriteFrequencyData(const TextGrid& wordGrid, QString fileName, FrequencyFormat format, QString* written = nullptr);
// The menu handler: asks for a file and writes it; a failure is reported to the user.
void SaveFrequencyData(Session& s);
