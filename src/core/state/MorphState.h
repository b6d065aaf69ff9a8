#pragma once
// Text morphing: the list of texts, the pair being morphed, the characters of both texts with
// their places and start points, and the frame generator's position in the cycle.

#include "state/CanvasState.h"
#include "state/PlacementState.h"
#include "support/GlyphStamps.h"

#include <QFont>
#include <QPoint>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The frame generator's stages of one cycle.
enum class MorphPhase { Idle, FadeIn, WaitBefore, Flight, ShapePause, WaitAfter, FadeOut, Done };

// A settings snapshot taken when a cycle is set up (the controls may change while it runs).
struct MorphSettings {
    int Explosion = 50;       // E
    int LeadFrames = 100;     // fade in / out
    bool Lead = false;
    bool Static = false;
    int StaticMs = 3000;
    bool ShowShape = false;
    int ShapeMs = 2000;
    bool Angle = false;       // CBProAngle
    int RotBar = 36;
    bool SyncRotation = false;
    int ColourMode = 4;       // 3, 4 or 5: the RBProDyn button
    std::uint32_t FixedColour = 0xFFFFFF;
    int Speed = 10;           // ProSpeedBar
    int Mask = 0;             // MaskCombo
    int MaskPath = 0;         // MaskPathCombo
    int Depth = 5;
    int FontSizeIndex = 0;
    bool AutoFontSize = false;
};

struct MorphState {
    // The list of texts (MorphListBox): file names and their checks; Files mirrors the items.
    QStringList Files;
    std::vector<bool> Checked;
    QString ListHint;             // the list's hint: the file shown last

    QString MorphFromFile;
    QString MorphToFile;
    int MorphPairPosition = 0;
    // The lines of the two texts.
    std::array<QStringList, 2> Lines;

    int FromCharCount = 0;
    int ToCharCount = 0;
    int MorphCharCount = 0;
    // Rows 0 (first text), 1 (second text) and 2 (copy of row 1); one string per character.
    std::array<std::vector<QString>, 3> MorphChars;
    // Rows 0 and 1: the characters' places in the two texts; row 2: their start points.
    std::array<std::vector<QPoint>, 3> MorphPositions;
    int CleanFromLength = 0;
    int CleanToLength = 0;
    int SwapStart = 25;
    int SwapEnd = 75;

    // The travelling characters (0-based; the morph's own, the word cloud keeps its words).
    std::vector<TPlaced> PlacedWords;
    std::vector<TPlaced> StartPoints;
    std::vector<int> SwitchOrder;
    int SwitchCursor = 0;
    // A character that switched during the flight glides from its way to its first home over
    // to its way to the new one: the home it left and the frame it switched at (-1: none).
    std::vector<QPoint> FormerHome;
    std::vector<int> SwitchFrame;
    // Where and how each character was drawn in the frame drawn last.
    struct DrawnGlyph {
        QPoint at;
        std::uint32_t colour = 0;
        bool second = false;      // the glyph of the second text
    };
    std::vector<DrawnGlyph> Drawn;

    // The cycle's font, path and timing.
    MorphSettings set;
    QFont Font;
    int FontSize = 12;
    int FontMargin = 255;         // how far outside the canvas a character keeps its colours
    int EffectNumber = 0;
    int PathKind = 0;
    int MotionKind = 0;
    int Variant = 0;              // rectangle variant 1..7
    std::array<int, 8> VariantQuadrants{}; // variant 7: the four quadrant pairs of this cycle
    double MaskStep = 0;          // the grid step of the mask layout, in pixels
    int np = 100;                 // frames per half
    int CharsPerFrame = 1;
    QImage MorphBitmap;           // the laid-out text (ResultBitmap of the morph)

    // The frame generator
    MorphPhase Phase = MorphPhase::Idle;
    int Half = 1;                 // k
    int Frame = 0;                // l, or b of a fade
    int FramesShown = 0;
    bool CycleActive = false;     // a cycle (or a run of cycles) is going on
    // Recording: cycles still to record, and how often the frame handed on last repeats.
    int CyclesLeft = 0;
    int RepeatLeft = 0;
    bool RecordingCancelled = false; // the recording's Cancel ended the video early
    // The word cloud's canvas while a run of cycles borrows it.
    std::optional<CanvasState> SavedCanvas;

    // Draw every glyph straight into the frame instead of stamping cached pictures (the
    // reference the glyph cache is compared with).
    bool PlainDrawing = false;
    GlyphStamps Glyphs;
    // The swapping range bar: the left edge and width of RightRangeBar in pixels (the window
    // keeps them current; LeftRangeBar's value is the thin bar's left edge).
    int RangeBarLeft = 8;
    int RangeBarWidth = 330;
    int RangeDragX = -1;          // the cursor while the thin bar is dragged
};
