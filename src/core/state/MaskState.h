#pragma once
// The mask subsystem's state: the list of mask files, the opened picture and the masks made
// from it, the layers of a layered mask and the editor. The pictures the canvas set-up reads
// (MaskImg32, MaskImgView, OutlineMask, InnerMask, PictureImg and the two flags) stay in
// CanvasState.

#include "state/MaskEditor.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

struct MaskState {
    explicit MaskState(QImage& editorPicture) : editor(editorPicture) {}

    // Entry k (1-based) of MaskCombo is MaskNames[k - 1], read from MaskFiles[k - 1].
    QStringList MaskNames;
    QStringList MaskFiles;
    int MaskIndex = 0;             // the entry chosen last

    QImage AlphaMaskBitmap;        // mask made from a loaded mask file or a picture's transparency
    QImage PictureHolder;          // the opened picture, normalised
    QImage PictureOriginal;        // the same at its file size (the picture masks start from it)
    QString PictureFileName;       // the file it came from
    int PictureWidth = 0;
    int PictureHeight = 0;
    QImage PictureMask;            // the grey-point mask of the picture

    // The two layers of a layered mask, on its canvas: [0] the picture below, [1] the mask.
    std::vector<QImage> LayerHolder;

    bool MouseDragging = false;
    // The editor view's size in pixels; a mask copied into the editor is fitted to it.
    QSize EditorViewSize{725, 513};
    MaskEditor editor;
};
