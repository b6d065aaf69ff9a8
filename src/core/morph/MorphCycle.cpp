/*
 * Runs the morph from one checked text to the next. ActivateMorphingFeature is the outer loop:
 * InitializePoems picks a pair and lays it out, StartMorphing builds its characters,
 * PlayMorphCycle shows the frames and FinishMorphCycle clears up before the next pair. All of them
 * share s.morph, and the morph draws on the session's own canvas, so the canvas is saved before
 * the first pair changes it and put back after the last. RunActive is held from StartMorphing to
 * FinishMorphCycle, and CycleActive for the whole sequence of pairs.
 */
#include "MorphCycle.h"

#include "engine/ProgramFonts.h"
#include "animation/AnimationPlayer.h"
#include "animation/FrameRenderer.h"
#include "engine/CanvasSetup.h"
#include "engine/FontSizes.h"
#include "engine/GenerationRun.h"
#include "engine/WordRendering.h"
#include "engine/PlacedWords.h"
#include "morph/MorphFrames.h"
#include "morph/MorphLayout.h"
#include "morph/MorphTexts.h"
#include "session/Session.h"
#include "engine/Placement.h"
#include "controls/RunControls.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <stdexcept>

namespace {

// The frames take their timing, rotation and colour mode from these copies, so a control moved
// during the flight has its effect on them only when the next pair is set up.
void TakeSnapshot(Session& s)
{
    const FormModel& f = s.form;
    MorphSettings& c = s.morph.set;
    // The bar counts in steps of five, so 12 gives 60; with the box off the value is 50.
    c.Explosion = f.checked(Ctl::CBMorphSize) ? f.value(Ctl::MorphSizeBar) * 5 : 50;
    c.Lead = f.checked(Ctl::CBMorphLead);
    c.LeadFrames = f.value(Ctl::MorphLeadSpin) * 10; // tenths of a second, 100 frames a second
    c.Static = f.checked(Ctl::CBMorphStatic);
    c.StaticMs = f.value(Ctl::MorphStaticSpin) * 1000;
    c.ShowShape = f.checked(Ctl::CBShowMShape);
    c.ShapeMs = f.value(Ctl::ShowShapeSpin) * 1000;
    c.Angle = f.checked(Ctl::CBProAngle);
    c.RotBar = f.value(Ctl::MorphRotBar);
    c.SyncRotation = f.checked(Ctl::CBSyncMorph);
    // In StartMorphing, mode 3 gives a character separate colours for the two texts, 4 gives both
    // the fixed colour, and 5, taken when neither button is checked, gives both the same colour.
    c.ColourMode = f.checked(Ctl::RBProDyn3) ? 3 : f.checked(Ctl::RBProDyn4) ? 4 : 5;
    c.FixedColour = std::uint32_t(f.value(Ctl::ProMorphShape));
    c.Speed = f.value(Ctl::ProSpeedBar);
    c.Mask = f.value(Ctl::MaskCombo);
    c.MaskPath = f.value(Ctl::MaskPathCombo);
    c.Depth = f.value(Ctl::DepthSpin);
    c.FontSizeIndex = f.value(Ctl::FontSizeBox);
    c.AutoFontSize = f.checked(Ctl::CBAutoFontSize);
    s.morph.EffectNumber = f.value(Ctl::MorphPathCombo);
}

// Counts what SplitCharacters returns, not QString units, so that the count agrees with arrays
// holding one entry for each character.
int CharacterCount(const QStringList& lines)
{
    int n = 0;
    for (const QString& line : lines)
        n += int(SplitCharacters(line).size());
    return n;
}

void LogTexts(Session& s)
{
    MorphState& m = s.morph;
    s.LogActivity(QStringLiteral("File 1. ") + m.MorphFromFile);
    s.LogActivity(QStringLiteral("File 2. ") + m.MorphToFile);
    for (int idx = 0; idx < 2; ++idx) {
        const QString full = m.Lines[size_t(idx)].join(QString());
        s.LogActivity(QString::asprintf("String length poem #%d: %d (mx=%d)", idx + 1, idx == 0 ? m.FromCharCount : m.ToCharCount,
                                        m.MorphCharCount));
        s.LogActivity(QStringLiteral("Full string: ") + full);
        s.LogActivity(QStringLiteral("File: ") + (idx == 0 ? m.MorphFromFile : m.MorphToFile));
        for (int a = 0; a < m.Lines[size_t(idx)].size(); ++a)
            s.LogActivity(QString::asprintf("%d. %s", a + 1, qPrintable(m.Lines[size_t(idx)][a])));
    }
}

// The canvas, mask and maps of the cycle, as a run prepares them, without placing words.
void PrepareCanvas(Session& s)
{
    FormModel& f = s.form;
    // Set before the canvas is prepared, so that the steps below, which read the controls, see a
    // single mask.
    f.setChecked(Ctl::CBDual, false);
    f.setChecked(Ctl::RBMask1, true);
    if (f.checked(Ctl::SWSyncFont))
        SetFontSize(s);
    SetUpCanvas(s);
    ChooseCellSize(ReadRunControls(s.form), s.gen, s.canvas);
    CanvasState& c = s.canvas;
    s.anim.W = c.CanvasWidth;
    s.anim.H = c.CanvasHeight;
    // A QImage with a side of 0 is null and cannot be painted on, hence the minimum of 1.
    c.ResultBitmap = QImage(std::max(1, c.CanvasWidth), std::max(1, c.CanvasHeight), QImage::Format_ARGB32);
    c.ResultBitmap.fill(ColourOf(c.BackColour));
    s.anim.FrameBitmap = QImage(std::max(1, c.CanvasWidth), std::max(1, c.CanvasHeight), QImage::Format_RGB32);
    s.anim.FrameBitmap.fill(ColourOf(c.BackColour));
    // The turn comes before the probability map is built, and the index map is made from that map,
    // so these steps cannot change places.
    if (f.checked(Ctl::CBRotate))
        RotatePaperMask(s.canvas);
    BuildProbabilityMap(ReadRunControls(s.form), s.canvas);
    c.IndexMap = MakeIndexMap(c.ProbabilityMap);
}

void ChooseFont(Session& s)
{
    FormModel& f = s.form;
    // The bound is 18 or the number of entries, whichever is smaller: a maximum index of 9 gives
    // 10.
    if (f.checked(Ctl::RandomFontBox))
        f.setValue(Ctl::FontsCombo, s.random(std::min(18, f.maximum(Ctl::FontsCombo) + 1)));
    const int fontIndex = WordFontIndex(s.form.value(Ctl::FontsCombo), s.fonts, s.rng);
    s.morph.Font = WordFont(FontFamily(s.form.items(Ctl::FontsCombo), fontIndex), 12, s.canvas.BoldFlag != 0, s.canvas.ItalicFlag != 0);
}

} // namespace

// MorphPairPosition is the index of the next pair's first text, and 0 means a fresh start. With A,
// B and C checked, the calls give A-B and B-C, leaving the position at 2; the next call sets it to
// 0 and, when looping, gives C-A, otherwise false. The call after that starts again at A-B.
bool GetPoemIndex(Session& s)
{
    MorphState& m = s.morph;
    QStringList checked;
    for (int i = 0; i < m.Files.size(); ++i)
        if (size_t(i) < m.Checked.size() && m.Checked[size_t(i)])
            checked.append(m.Files[i]);
    const int n = int(checked.size());
    if (n < 2) {
        s.warn({Msg::ThereAreAtLeastTwo});
        return false;
    }
    int& pos = m.MorphPairPosition;
    if (pos <= 0) {
        m.MorphFromFile = checked[0];
        m.MorphToFile = checked[1];
        pos = 1;
        return true;
    }
    // The list is collected anew at each call, so a position left beyond its end by unchecked
    // files fails this test and wraps round.
    if (pos + 1 < n) {
        m.MorphFromFile = checked[pos];
        m.MorphToFile = checked[pos + 1];
        ++pos;
        return true;
    }
    pos = 0;
    if (!s.form.checked(Ctl::CBLoopPoems))
        return false;
    m.MorphFromFile = checked[n - 1];
    m.MorphToFile = checked[0];
    return true;
}

bool InitializePoems(Session& s)
{
    // The pair is chosen first, so the position has moved on even when the mask is then refused or
    // a file cannot be read.
    MorphState& m = s.morph;
    if (!GetPoemIndex(s))
        return false;
    if (!MaskHasWhite(ReadRunControls(s.form), s.canvas)) {
        s.warn({Msg::ThereIsNotEnoughWhite, Msg::PleaseSelectADifferentMask});
        return false;
    }
    // the main settings the cycle changes (the fitted font size, the font, the mask mode) come
    // back when it ends
    HoldControls(s, HeldMode::Morph);
    s.form.setEnabled(Ctl::MaskCombo, false);
    bool ok = false;
    QString unreadable;
    try {
        if (s.prefs.ImAnAdmin)
            s.LogActivity(QStringLiteral("Morphing cycle starting"));
        TakeSnapshot(s);
        // Saved for the first pair only: for later pairs s.canvas is already the morph's, and
        // saving it would lose the canvas that RestoreMorphCanvas has to give back.
        if (!m.SavedCanvas)
            m.SavedCanvas = s.canvas;
        for (int idx = 0; idx < 2; ++idx) {
            const QString& file = idx == 0 ? m.MorphFromFile : m.MorphToFile;
            const auto lines = ReadMorphLines(file);
            if (!lines) {
                unreadable = file;
                // The exception skips the rest of the set-up; `unreadable` tells the handler to
                // name the file to the user, while other errors are only logged.
                throw std::runtime_error("the file cannot be read: " + file.toStdString());
            }
            m.Lines[size_t(idx)] = *lines;
        }
        PrepareCanvas(s);
        ChooseFont(s);
        m.FromCharCount = CharacterCount(m.Lines[0]);
        m.ToCharCount = CharacterCount(m.Lines[1]);
        // The rows are as long as the longer text, so one index serves a character in both. With 3
        // and 5 characters each row has 5 entries, and entries 3 and 4 have no partner in the
        // shorter text.
        m.MorphCharCount = std::max(m.FromCharCount, m.ToCharCount);
        // Rows 0 and 1 belong to the two texts; StartMorphing takes its start points from the
        // positions in row 2.
        for (int r = 0; r < 3; ++r) {
            m.MorphChars[size_t(r)].assign(size_t(m.MorphCharCount), QString());
            m.MorphPositions[size_t(r)].assign(size_t(m.MorphCharCount), QPoint());
        }
        m.StartPoints.assign(size_t(m.MorphCharCount), TPlaced{});
        FindBestFontsize(s);
        if (s.prefs.ImAnAdmin) {
            LogTexts(s);
            s.LogActivity(QString::asprintf("basic: fntsize=%d index=%d name=%s", m.FontSize, s.form.value(Ctl::FontSizeBox),
                                            qPrintable(m.Font.family())));
        }
        for (int idx = 0; idx < 2; ++idx) {
            AnalyzePoem(s, idx);
            SaveMorphDiagnostic(s.prefs, s.folders, QStringLiteral("veru32_%1.bmp").arg(idx), m.MorphBitmap);
        }
        SaveMorphDiagnostic(s.prefs, s.folders, QStringLiteral("veru32_2.bmp"), s.anim.FrameBitmap);
        m.CleanFromLength = int(SplitCharacters(GetCleanPoemChars(s, 0)).size());
        m.CleanToLength = int(SplitCharacters(GetCleanPoemChars(s, 1)).size());
        if (m.set.Mask != 0) {
            RandomizeMaskLocations(s);
            SaveMorphDiagnostic(s.prefs, s.folders, QStringLiteral("mask32.bmp"), s.canvas.ProbabilityMap);
        } else {
            DefineMorphLocations(s);
        }
        GetSwapValues(s);
        if (s.prefs.ImAnAdmin) {
            s.LogActivity(QString::asprintf("idyn=%d imove=%d ipath=%d ivar=%d %s", m.EffectNumber, m.MotionKind, m.PathKind,
                                            m.Variant, qPrintable(s.form.text(Ctl::StatusPanel))));
            s.LogActivity(QString::asprintf("swapL=%d swapR=%d", m.SwapStart, m.SwapEnd));
        }
        ShowAnimationView(s, true);
        // Reached only when no step has thrown, so a half-prepared pair is never reported as
        // ready.
        ok = true;
    } catch (const std::exception& e) {
        s.LogActivity(QStringLiteral("Initialize morphing: ") + QString::fromLocal8Bit(e.what()));
        if (!unreadable.isEmpty())
            s.host.showMessage(MessageKind::Warning, s.mtext(Msg::WarningTheSelectedFileDoesn) + QLatin1Char('\n') + unreadable);
    }
    s.form.setEnabled(Ctl::MaskCombo, true);
    return ok;
}

// Waits in slices of at most 200 ms and handles events after each: 500 becomes 200, 200 and 100.
// Zero or less returns at once.
void DoWait(Session& s, int milliseconds)
{
    for (int t = 0; t < milliseconds; t += 200) {
        s.host.waitFor(std::min(200, milliseconds - t));
        s.host.processEvents();
    }
}

void PlayMorphCycle(Session& s)
{
    for (;;) {
        const qint64 start = s.ElapsedTicks();
        const int hold = NextMorphFrame(s);
        if (hold < 0)
            break;
        ShowFrame(s);
        s.host.processEvents();
        // A long hold is waited in full on top of the drawing time. For a short one the time
        // already spent is taken off: a hold of 10 with 4 used waits 6, and with 12 used it does
        // not wait.
        if (hold > 10) {
            DoWait(s, hold);
        } else {
            const qint64 rest = hold - (s.ElapsedTicks() - start);
            if (rest > 0)
                s.host.waitFor(int(rest));
        }
    }
}

// May be called when nothing was saved: the canvas then stays as it is and only the controls are
// given back. The reset lets the next activation save its own canvas.
void RestoreMorphCanvas(Session& s)
{
    if (s.morph.SavedCanvas) {
        s.canvas = *s.morph.SavedCanvas;
        s.morph.SavedCanvas.reset();
    }
    GiveControlsBack(s, HeldMode::Morph);
}

void ActivateMorphingFeature(Session& s)
{
    MorphState& m = s.morph;
    // Events are handled while frames play, so the switch can be operated again during a cycle;
    // CycleActive keeps a second loop from starting inside the first.
    if (!s.form.checked(Ctl::SWMorph) || m.CycleActive || s.gen.RunActive)
        return;
    m.CycleActive = true;
    try {
        bool next = InitializePoems(s);
        while (next && StartMorphing(s)) {
            PlayMorphCycle(s);
            // Releases RunActive, without which StartMorphing would refuse the next pair.
            FinishMorphCycle(s);
            if (s.prefs.ImAnAdmin)
                s.LogActivity(QStringLiteral("Morphing cycle completed"));
            // The switch is looked at between pairs only, so switching it off lets the running
            // cycle play to its end.
            next = s.form.checked(Ctl::SWMorph) && InitializePoems(s);
        }
    } catch (const std::exception& e) {
        s.LogActivity(QStringLiteral("Morphing: ") + QString::fromLocal8Bit(e.what()));
        // Needed here as well, because an exception after StartMorphing has taken RunActive would
        // otherwise leave it set.
        FinishMorphCycle(s);
    }
    s.setStatusReady();
    // Stands after the handler, so the canvas and controls come back after a normal end and after
    // a caught error alike.
    RestoreMorphCanvas(s);
    m.CycleActive = false;
    s.form.setChecked(Ctl::SWMorph, false);
}
