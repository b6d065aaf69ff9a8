/*
 * Turns a two-layer Photoshop document into a mask and the picture beneath it, and installs both
 * in the session. The dialog function hands its file name to OpenLayeredMaskFile, which reads the
 * document, has LayeredMaskLayers pick and flatten the two layers, and then updates editor, mask
 * list, canvas and preview in that order. The LayeredMask flag is cleared before an attempt and
 * set again only once both pictures exist.
 */
#include "LayeredMasks.h"

#include "masks/MaskImaging.h"
#include "masks/MaskList.h"
#include "session/Session.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

std::optional<LayeredMaskPictures> LayeredMaskLayers(const PsdDocument& doc, QString* error)
{
    // The pointers refer into doc.layers, whose order is kept: the last plain layer is the upper
    // one. With plain layers A, B, C the mask comes from C and the ground from B.
    std::vector<const PsdLayer*> plain;
    for (const PsdLayer& layer : doc.layers)
        if (layer.sectionType == 0)
            plain.push_back(&layer);
    if (plain.size() < 2 || doc.size.isEmpty()) {
        if (error)
            *error = QStringLiteral("the file has %1 picture layer(s); a layered mask needs two").arg(plain.size());
        return std::nullopt;
    }
    // the lowest layers go until two remain
    const PsdLayer& upper = *plain[plain.size() - 1];
    const PsdLayer& lower = *plain[plain.size() - 2];
    return LayeredMaskPictures{FlattenOnto(PsdLayerOnCanvas(upper, doc.size), kMaskBlack),
                               FlattenOnto(PsdLayerOnCanvas(lower, doc.size), kMaskWhite)};
}

bool OpenLayeredMask(Session& s)
{
    // Cleared before the dialog, so cancelling also leaves it off.
    s.canvas.LayeredMask = false;
    const QString file = s.host.chooseOpenFile({QStringLiteral("Open Photoshop mask"),
                                                QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QString(),
                                                {QStringLiteral("Double-layered mask files (*.psd)")}});
    if (file.isEmpty())
        return false;
    return OpenLayeredMaskFile(s, file);
}

bool OpenLayeredMaskFile(Session& s, const QString& fileName)
{
    CanvasState& c = s.canvas;
    MaskState& m = s.masks;
    c.LayeredMask = false;

    // The first failing step leaves layers empty, and the single check below then handles every
    // kind of failure before any picture has been replaced.
    QString error;
    std::optional<LayeredMaskPictures> layers;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        error = QStringLiteral("the file cannot be opened");
    else if (file.size() > kLayeredMaskMaxFileBytes)
        error = QStringLiteral("the file is too large");
    else if (const std::optional<PsdDocument> doc = ReadPsd(file.readAll(), &error))
        layers = LayeredMaskLayers(*doc, &error);
    if (!layers) {
        s.LogActivity(QStringLiteral("Cannot use %1 as a layered mask: %2").arg(QFileInfo(fileName).fileName(), error));
        s.warn({Msg::TheLayeredMaskCouldNot, Msg::PleaseSelectADifferentFile});
        return false;
    }

    c.LayeredMask = true;
    m.LayerHolder = {layers->ground, layers->mask};
    // The editor must hold the new mask first, because AlphaMaskBitmap is taken from the editor's
    // picture and not from the layer.
    ReplaceEditorPicture(s.masks, layers->mask);
    SaveWorkingMask(s);
    m.AlphaMaskBitmap = m.editor.picture();
    s.form.setValue(Ctl::MaskCombo, OnTheFlyIndex(s.form));
    ChooseMask(s);
    // The ground is set before ShowMaskPictures, which gets the canvas to show.
    c.PictureImg = layers->ground;
    ShowMaskPictures(s.form, s.canvas, s.masks);
    s.LogActivity(QStringLiteral("Layered mask: %1 (%2 x %3)")
                      .arg(QFileInfo(fileName).fileName())
                      .arg(layers->mask.width())
                      .arg(layers->mask.height()));
    return true;
}

// The editor's picture and the chosen mask entry are not touched here.
void RemoveLayeredMask(Session& s)
{
    s.canvas.LayeredMask = false;
    s.canvas.PictureImg = QImage();
    s.masks.LayerHolder.clear();
    ShowMaskPictures(s.form, s.canvas, s.masks);
}
