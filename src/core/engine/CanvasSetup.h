#pragma once
// The canvas of a run: its size from the paper table, the grid step, the background colour,
// the mask at grid resolution and the probability map built from it.

#include <QImage>
#include <QSize>
#include <QString>

class Session;
struct CanvasState;
struct GenerationState;
struct RunControls;

// Paper index p (1..8) in the metric or imperial system: canvas size in pixels (landscape).
QSize PaperCanvasSize(int p, bool metric);
QString PaperName(int p, bool metric);
// The two printed sides of the paper ("21", "29.7" for metric A4).
QString PaperLabelSide(int index, bool metric); // index 1..9

void SetUpCanvas(Session& s);
// The map cell's side in canvas pixels, from the quality setting.
void ChooseCellSize(const RunControls& rc, const GenerationState& g, CanvasState& c);
void BuildProbabilityMap(const RunControls& rc, CanvasState& c);
void FreeSecondPassCells(const RunControls& rc, CanvasState& c);
int FreeAreaPercent(const CanvasState& c);
void RotatePaperMask(CanvasState& c);
// The shape the run fills and its outline (CanvasState::RunShape, MaskOutline), traced from the
// mask picture of the canvas set-up by the rule the map reads it with; the second pass adds its
// shape to the first's. Without a mask the paper is the shape and there is no outline.
struct ShapeOutlineRun {
    bool hasMask = false;
    bool secondMask = false; // "Mask 2"
    bool secondPass = false; // the second pass of "As mask"
    bool rotated = false;    // "Rotate paper"
};
void TraceRunShape(CanvasState& c, const ShapeOutlineRun& run);
void FitMaskToCanvasAspect(const CanvasState& c, QImage& bitmap);

// Handlers of the size and shape settings.
enum class ShapeSender { Other, MaskCombo };
void SizeShapeChange(Session& s, ShapeSender sender = ShapeSender::Other);
void SelectMeasureSystem(Session& s);
void OverrideAmount(Session& s);
