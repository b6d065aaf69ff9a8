#pragma once
// Characters of a morph drawn once per angle (whole degrees), as coverage pictures, and stamped
// into each frame in any colour.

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
    // at `corner` into `frame` (Format_RGB32), turned clockwise by `degrees` round that corner.
    void stamp(QImage& frame, const QString& glyph, QPoint corner, std::uint32_t colour, int degrees = 0);
    int size() const { return int(stamps_.size()); }

private:
    struct Stamp {
        QImage coverage;  // Format_Alpha8, cropped to the ink
        QPoint offset;    // of the ink from the text box's corner
    };
    const Stamp& stampOf(const QString& glyph, int degrees);
    QFont font_;
    QHash<QPair<QString, int>, Stamp> stamps_;
};
