#pragma once
// Characters of a morph drawn once, as coverage pictures, and stamped into each frame in any
// colour. Only upright characters are stamped; turned ones are drawn straight.

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>

class GlyphStamps {
public:
    // A new font forgets every picture.
    void setFont(const QFont& font);
    void clear() { stamps_.clear(); }
    // Draws `glyph` in `colour` (TColor 0x00BBGGRR) with the top-left corner of its text box
    // at `corner` into `frame` (Format_RGB32).
    void stamp(QImage& frame, const QString& glyph, QPoint corner, std::uint32_t colour);
    int size() const { return int(stamps_.size()); }

private:
    struct Stamp {
        QImage coverage;  // Format_Alpha8, cropped to the ink
        QPoint offset;    // of the ink from the text box's corner
    };
    const Stamp& stampOf(const QString& glyph);
    QFont font_;
    QHash<QString, Stamp> stamps_;
};
