#pragma once
// Layered masks: a Photoshop file of two layers, the upper one the mask and the lower one the
// picture the words are placed on.

#include "masks/PsdReader.h"

#include <QImage>
#include <QString>
#include <optional>

class Session;

// Files larger than this are not read.
inline constexpr qint64 kLayeredMaskMaxFileBytes = qint64(512) << 20;

struct LayeredMaskPictures {
    QImage mask;   // the upper layer on the document's canvas, transparent parts black
    QImage ground; // the layer below it, transparent parts white
};

// The two upper plain layers of a document (groups do not count); nullopt with a reason when
// it has fewer than two.
std::optional<LayeredMaskPictures> LayeredMaskLayers(const PsdDocument& doc, QString* error = nullptr);

// "Open layered mask": the dialog, then OpenLayeredMaskFile.
bool OpenLayeredMask(Session& s);
// Reads the file; on success the upper layer becomes the editor's mask, the working mask file
// and the chosen "On-the-fly mask", the lower one the picture under the words, and LayeredMask
// is set. A file that cannot be used is reported and leaves LayeredMask cleared.
bool OpenLayeredMaskFile(Session& s, const QString& fileName);
// "Remove layered mask".
void RemoveLayeredMask(Session& s);
