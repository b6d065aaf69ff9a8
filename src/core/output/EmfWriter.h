#pragma once
// An enhanced metafile (EMF) built record by record from the public record format: a header
// that gives the picture's size in pixels and in hundredths of a millimetre (96 pixels an
// inch), a filled rectangle for the ground, and text as Unicode text-out records, each in a
// logical font of its own with its escapement, weight and colour.

#include <QByteArray>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class EmfWriter {
public:
    // A picture of width x height pixels.
    EmfWriter(int width, int height);

    // Fills (0, 0) - (width, height) with a colour (TColor 0x00BBGGRR), edge included.
    void fillCanvas(std::uint32_t colour);

    struct Text {
        QString family;
        int pixelHeight = 12;      // character height (the em), in pixels
        int lineHeight = 0;        // height of the text cell (ascent + descent), for the bounds
        bool bold = false;         // weight 800, else the default weight
        bool italic = false;
        int escapement = 0;        // tenths of a degree, counter-clockwise
        std::uint32_t colour = 0;  // TColor
        int x = 0, y = 0;          // top-left corner of the text cell, before the turn
        QString text;
        std::vector<int> advances; // one per UTF-16 unit of text: pixels to the next one
    };
    // One text item: a font made for it, selected, the text colour set, the text written with a
    // transparent background, and the font deleted again.
    void text(const Text& item);

    // Closed polygons as one path, stroked with a solid pen of `width` pixels (round joins) in
    // a colour (TColor); points rounded to whole pixels. Nothing for no polygons.
    void strokePolygons(const std::vector<QPolygonF>& polygons, int width, std::uint32_t colour);

    // The finished file: header, records and end-of-file record.
    QByteArray finish();

    int recordCount() const { return records_; }

private:
    void record(std::uint32_t type, const QByteArray& body);

    int width_;
    int height_;
    QByteArray body_;
    int records_ = 0;
};
