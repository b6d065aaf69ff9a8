#pragma once
// Our own SVG documents of a Lexait.
//
// The raster form carries the picture itself: an SVG of the picture's pixel size holding one
// <image> with the picture as an embedded PNG. The vector form writes the words as text: the
// background colour as a rectangle, then one <text> per placed word in its font, size, colour
// and angle, centred on the word's position as the word renderer centres it. A word bent along
// a curve becomes a group of its drawn characters, each a <text> of its own.

#include <QByteArray>
#include <QString>

class QImage;
class QIODevice;
class Session;

// Text for XML character data and attribute values (&, <, >, " and ' escaped; characters XML
// does not allow are left out).
QString XmlEscaped(const QString& text);

// Writes the raster SVG of `picture` into `device`, with `overlay` (SVG elements in the
// picture's pixels) drawn over it; false when the picture cannot be encoded or the device
// refuses the bytes.
bool WriteRasterSvg(QIODevice& device, const QImage& picture, const QString& overlay = QString());

// The vector SVG of the session's placed words on a canvas-sized page, the shape's outline
// over them when it is on.
QByteArray VectorSvg(const Session& s);
