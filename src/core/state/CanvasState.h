#pragma once
// The canvas, its maps and the mask pictures of a run.

#include <QImage>
#include <QPolygonF>
#include <QSize>
#include <cstdint>
#include <vector>

struct CanvasState {
    int CanvasWidth = 0;
    int CanvasHeight = 0;
    int GridStepX = 1;
    int GridStepY = 1;
    float SizeMultiplier = 0.5f;
    std::uint32_t BackColour = 0xFFFFFF; // TColor 0x00BBGGRR
    int CellSize = 1;
    int BoldFlag = 0;   // bold and italic for all word drawing
    int ItalicFlag = 0;

    QImage ResultBitmap;   // the picture
    QImage MaskBitmap;     // the run's mask at grid resolution
    QImage ProbabilityMap; // one byte per cell (CellMap.h); opaque black blocks
    // Per cell the number of the covering word, as 16 bits (the green and red bytes of the
    // word's index colour): 0xFFFF where the cell is free, 0 where it is blocked by no word.
    QImage IndexMap;       // Format_Grayscale16
    // The finished picture a second pass, or a later "Mask 2" run, starts from. It is kept in
    // memory; a shallow copy costs nothing until the picture changes.
    QImage NextPassPicture;
    // The mask picture the grid's mask was made from, the shape the run's words fill
    // (masks/MaskOutline.h: finer than the grid) and its outline in canvas pixels; empty
    // without a mask.
    QImage MaskSource;
    QImage RunShape;
    std::vector<QPolygonF> MaskOutline;

    // mask pictures (the mask tab)
    QImage MaskImg32;      // thumbnail of the chosen mask
    QImage MaskImgView;    // the mask editor's picture (drawn / on-the-fly mask)
    QImage OutlineMask;    // picture masks of "As mask": the outline band (pass 1)
    QImage InnerMask;      // and the inside (pass 2)
    QImage PictureImg;     // the picture of the picture-colour source
    bool PictureOpened = false;
    bool LayeredMask = false;
    QImage WordBitmap;     // the word being placed
    QSize WordBox;         // its size (also of a word whose cells were kept from an earlier rendering)
    int BendOffsetX = 0;   // from the centre of the cropped bent word to its curve's point
    int BendOffsetY = 0;
    QPoint WordAnchor;     // where in WordBitmap the word is drawn from: a straight word's centre, a bent word's curve point
};
