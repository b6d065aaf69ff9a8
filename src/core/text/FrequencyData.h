#pragma once
// The frequency grid of the "Words analysis" tab, grid sorting and the frequency data export.

#include <QString>

class Session;
class TextGrid;

void FillFrequencyGrid(Session& s);
void SortGridByColumn(TextGrid& grid, int column, bool ascending);
// A left click on a header cell of the frequency grid: toggles that column's direction.
void FreqGridMouseDown(Session& s, int column);
// Any key released in the word grid makes the next run use the edited values.
void StringGridKeyUp(Session& s);

// One line of a data file: "New York" and "12" give "New~York: 12".
QString DataFileLine(const QString& word, const QString& frequency);

enum class FrequencyFormat { DataFile, Csv };
// Writes the word grid as a data file or as CSV; the extension is forced. False on failure.
bool WriteFrequencyData(Session& s, QString fileName, FrequencyFormat format, QString* written = nullptr);
// The menu handler: asks for a file and writes it; a failure is reported to the user.
void SaveFrequencyData(Session& s);
