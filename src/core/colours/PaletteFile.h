#pragma once
// Palette files: GIF pictures whose colour table is the palette.

#include "state/ColourState.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The colour table of a GIF (the global one, else the first picture's); nullopt with a reason
// for a file that is not a readable GIF or has no colour table.
std::optional<std::vector<TColor>> ReadGifColourTable(const QByteArray& bytes, QString* error = nullptr);
// The usable colours of a palette: entries in table order, at most the first 242, pure black
// and pure white skipped, at most `limit` kept.
std::vector<TColor> UsablePaletteColours(const std::vector<TColor>& table, int limit);
// Writes a palette picture: 28n + 4 by 32 pixels, white, a black-outlined square per colour.
// Atomic; false when the file cannot be written.
bool WritePaletteGif(const QString& fileName, const std::vector<TColor>& colours);
