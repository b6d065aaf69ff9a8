/*
 * Drives a run from the start request to the finished picture. StartLexait checks that a run is
 * possible, sets the run flags, builds the ranked words from a word table, a text or several text
 * files, and then hands a single reading of the controls to PlaceAndFollowUp, once or twice. The
 * stages share their results through the session's GenerationState, whose word arrays count from
 * 1. RunActive tells the long loops to go on, and StartBusy keeps a second run out until the first
 * has unwound.
 */
#include "GenerationRun.h"

#include "colours/PictureColours.h"
#include "engine/CanvasSetup.h"
#include "engine/EngineSteps.h"
#include "session/ViewerZoom.h"
#include "engine/FontSizes.h"
#include "engine/PlacedWords.h"
#include "engine/Placement.h"
#include "engine/ShellSort.h"
#include "session/Session.h"
#include "controls/RunControls.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"
#include "text/WebPage.h"
#include "text/WordAnalysis.h"
#include "text/WordLists.h"

#include <algorithm>
#include <exception>

namespace {

// Whatever way a run ends, the flags are cleared and the status reads "Ready".
struct RunResetGuard {
    Session& s;
    ~RunResetGuard() { EndRunReset(s); }
};

void ShowPreparingProgress(Session& s)
{
    s.showProgress(s.mtext(Msg::PressCancelToStopVerbolith), s.mtext(Msg::PreparingWordStatistics) + QStringLiteral("..."), s.gen.WordAmount, 2);
}

// The progress display has to be closed here, because EndRunReset clears only the flags and the
// status.
void EarlyExit(Session& s)
{
    s.gen.StartBusy = false;
    s.hideProgress();
    EndRunReset(s);
}

// Reads the controls afresh, so it sees what the caller has just changed in the form, such as the
// word cut set for each source. Callers must check AnalysisDone before they use the list.
void BuildRankedList(Session& s)
{
    const RunControls rc = ReadRunControls(s.form);
    if (rc.CBCustom)
        s.form.setText(Ctl::BendText, BuildCustomWordList(rc, s.text, s.gen));
    else
        ShowAnalysis(s, AnalyseWords(rc, s.form.StringGrid, s.text, s.gen, s.lang, ProgressOf(s)));
}

void PostProcessTopWords(Session& s)
{
    // Exclusion comes before inversion, so the list is applied to the words as they were read.
    if (s.gen.UseExclusionList)
        ApplyExclusionList(s.text, s.gen);
    if (s.form.checked(Ctl::CBInvertChars))
        InvertWords(s.gen, [&s](int n) { return s.random(n); });
}

void PlaceAndFollowUp(Session& s, const RunControls& rc)
{
    // Errors in the canvas set-up, the placement or the viewer update end this block
    // silently; the run still finishes and the program returns to "Ready".
    try {
        SetUpCanvas(s);
        // With KeepLayout the canvas is still set up and the view updated, but no word is placed
        // again.
        if (!s.gen.KeepLayout) {
            // the word list is ready: the window catches up before the canvas is laid out
            s.host.processEvents();
            EngineRun run = MakeEngineRun(s, rc);
            PlaceWords(run);
            // the font list shows the font a "random font" run drew its words in
            if (rc.RandomFontBox)
                s.form.setValue(Ctl::FontsCombo, run.fontIndex);
            SetZoom(s);
        }
        // the viewer tab shows the new picture, where the grown or morphed one stood in for it
        ShowAnimationView(s, false);
    } catch (const std::exception& e) {
        s.LogActivity(QStringLiteral("Run step failed: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

EngineRun MakeEngineRun(Session& s, const RunControls& rc)
{
    // The initialiser goes by position and must follow the field order of EngineRun. The report
    // callbacks hold a reference to the session, so the run must not outlive it.
    EngineRun run{rc, s.lang, s.gen, s.canvas, s.placement, s.colours, s.fonts, s.rng, s.form.StringGrid, s.host, {}, {}, {}, {}, {}};
    run.report.log = [&s](const QString& line) { s.LogActivity(line); };
    run.report.progress = [&s](const ProgressState& p) { s.showProgress(p); };
    run.report.hideProgress = [&s] { s.hideProgress(); };
    run.report.placedStatus = [&s](const QString& text) { s.form.setText(Ctl::DataPanel, text); };
    run.report.elapsed = [&s] { return s.ElapsedTicks(); };
    run.families = s.form.items(Ctl::FontsCombo);
    run.sizeEngines = s.form.items(Ctl::SizeEngineCombo);
    run.optimisations = s.form.items(Ctl::OptimCombo);
    run.variationStrip = s.form.image(Ctl::PaletteImg);
    run.fontIndex = rc.FontsCombo;
    run.fontsMaximum = s.form.maximum(Ctl::FontsCombo);
    return run;
}

// Counts every pixel that is not pure black as white, and asks for at least 0.5 % of them: a mask
// of 400 by 300 needs 600. Without a mask the whole canvas is usable.
bool MaskHasWhite(const RunControls& rc, const CanvasState& c)
{
    if (rc.MaskCombo == 0)
        return true;
    const QImage& mask = c.MaskImg32;
    if (mask.isNull() || mask.width() == 0 || mask.height() == 0)
        return false;
    // The conversion guarantees 32 bits a pixel, which the cast of the scan lines to QRgb relies
    // on.
    const QImage img = mask.convertToFormat(QImage::Format_RGB32);
    qint64 count = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0)
                ++count;
    }
    return static_cast<double>(count) / (static_cast<double>(img.width()) * img.height()) >= 0.005;
}

// Only assigns fixed values, so it does no harm that EarlyExit and the guard both call it in one
// run.
void EndRunReset(Session& s)
{
    s.gen.StartBusy = false;
    s.gen.RefreshText = false;
    s.gen.RunActive = false;
    s.setStatusReady();
}

void ForgetLexait(Session& s)
{
    GenerationState& g = s.gen;
    PlacementState& pl = s.placement;
    g.HasLexait = false;
    g.PlacedCount = 0;
    // Entry 0 is an unused placeholder, as words count from 1; an empty list therefore has one
    // element, not none.
    pl.PlacedWords.assign(1, TPlaced{});
    pl.WordRanks.assign(1, 0);
    pl.BentChars.assign(1, TPlaced{});
    pl.BentCharCount = 0;
    FillBack(s.canvas);
    SetZoom(s); // the empty canvas; the old picture's undo steps go with it
    s.form.setImage(Ctl::AnimView32, s.canvas.ResultBitmap); // the tabs' and viewer window's view too
}

// Only asks the run to stop: the loops notice RunActive and unwind. StartBusy stays set meanwhile,
// so no new run can begin before the old one has returned.
void CancelRun(Session& s)
{
    s.gen.RunActive = false;
    s.hideProgress();
}

void StartLexait(Session& s)
{
    GenerationState& g = s.gen;
    FormModel& f = s.form;
    if (!MaskHasWhite(ReadRunControls(f), s.canvas)) {
        s.warn({Msg::ThereIsNotEnoughWhite, Msg::PleaseSelectADifferentMask});
        return;
    }
    if (g.TooFewLines) {
        s.warn({Msg::TheTextFileContainsToo, Msg::PleaseAddMoreLinesMinimum});
        return;
    }
    // Events are let through during a run, so a start can arrive in the middle of one. It must
    // leave before the guard below exists, or it would clear the flags of the run in progress.
    if (g.StartBusy)
        return;
    // a normal run ends the growing cloud: its settings are the user's again
    if (!g.KeepLayout)
        GiveControlsBack(s, HeldMode::Growth);

    g.RunActive = true;
    g.StartBusy = true;
    g.PlacementStart = GenerationState::kNoPlacementYet; // no estimate until this run places words
    g.AnalysisDone = true;
    g.ColorCursor = 1;
    g.PassNumber = 1;
    // From here on every return, and an exception too, resets the flags.
    RunResetGuard guard{s};

    if (f.checked(Ctl::SWSyncFont))
        SetFontSize(s);
    if (g.RefreshText)
        s.text.TextLines = s.text.SourceLines;
    // Written to the form before the analysis, which reads the controls again.
    f.setText(Ctl::PuncEdit, ExclusionCharacters(ReadRunControls(f), g.DataMode));

    if (f.checked(Ctl::CBDual)) {
        RunMultipleSources(s);
        return;
    }

    if (!g.KeepLayout) {
        ShowPreparingProgress(s);
        s.setProgressStatus(0);
    }

    if (f.checked(Ctl::CBUseEduText)) {
        g.WordAmount = f.value(Ctl::EduAmountBar);
        if (!BuildEduWordList(ReadRunControls(f), f.EduStringGrid, f.StringGrid, g)) {
            s.warn({Msg::ThereIsNothingToDo, Msg::ThereAreNoWordsOr});
            EarlyExit(s);
            return;
        }
    } else {
        // The page is loaded only while it is pending and the URL source is chosen; a failed load
        // ends the run.
        if (g.WebSourcePending && f.checked(Ctl::CBURL) && !LoadWebPage(s, f.text(Ctl::URL))) {
            EarlyExit(s);
            return;
        }
        BuildRankedList(s);
        // The flag was set at the start of the run, so false here means that the analysis was
        // given up.
        if (!g.AnalysisDone) {
            EarlyExit(s);
            return;
        }
        TakeTopWords(s.text.RankedList, g, ProgressOf(s));
        PostProcessTopWords(s);
        // The grid is filled last, so that it shows the words after exclusion and inversion.
        FillWordGrid(g, f.StringGrid, ProgressOf(s));
    }

    // the word list is made: the run's settings are taken now, once, for every pass
    const RunControls rc = ReadRunControls(f);
    PlaceAndFollowUp(s, rc);

    if (rc.RBMask2 && rc.CBAsMask)
        RunSecondPass(s, rc);
    if (rc.RBMask1) {
        g.MaskOneDone = true;
        PageControl2Change(s);
    }
}

// Places words again on top of the first pass. With PassNumber at 2, FillTheShape counts and draws
// from the end of the words already placed. The picture is copied first, because PlaceAndFollowUp
// sets up the canvas anew.
void RunSecondPass(Session& s, const RunControls& rc)
{
    s.gen.PassNumber = 2;
    s.canvas.NextPassPicture = s.canvas.ResultBitmap;
    ShowPreparingProgress(s);
    s.setStatus(s.mtext(Msg::Working) + QStringLiteral("..."));
    PlaceAndFollowUp(s, rc);
}

void RunMultipleSources(Session& s)
{
    GenerationState& g = s.gen;
    FormModel& f = s.form;
    const int k = f.value(Ctl::CustomBar);
    if (!f.checked(Ctl::SWCustom)) {
        s.warn({Msg::TheCheckBoxForUsing, Msg::ToRunTheApplicationWith, Msg::TheWordCloudCreationWill});
        // Switched off so that the next start runs with a single source.
        f.setChecked(Ctl::CBDual, false);
        g.StartBusy = false;
        g.RunActive = false;
        return;
    }
    if (s.text.RecentTextFiles.size() < k) {
        s.warn({Msg::NotEnoughTextFilesAre, Msg::PleaseReduceTheAmountOf, Msg::TheWordCloudCreationWill});
        f.setChecked(Ctl::CBDual, false);
        g.StartBusy = false;
        g.RunActive = false;
        return;
    }
    const int amount = f.value(Ctl::AmountBar);
    ShowPreparingProgress(s);
    s.setStatus(s.mtext(Msg::Working) + QStringLiteral("..."));

    struct Combined {
        int source;
        int size;
        int frequency;
        QString word;
    };
    std::vector<Combined> combined;
    // each source is read on its own terms: its own mode (a frequency file or a text) and the
    // user's minimum word length, not the one the source before raised
    const int cut = f.value(Ctl::WordCutBar);
    for (int j = 1; j <= k; ++j) {
        f.setValue(Ctl::WordCutBar, cut);
        OpenTextSource(s, s.text.RecentTextFiles[j - 1]);
        // The loop works on the user's amount, saved before it, capped at what the bar allows for
        // this source.
        f.setValue(Ctl::AmountBar, std::min(f.maximum(Ctl::AmountBar), amount));
        BuildRankedList(s);
        if (!g.AnalysisDone)
            continue;
        TakeTopWords(s.text.RankedList, g, ProgressOf(s));
        PostProcessTopWords(s);
        for (int i = 1; i <= g.WordAmount; ++i)
            combined.push_back({j, g.StartFontSize, g.RankedFreqs[i], g.RankedWords[i]});
    }

    // Shell sort by ascending frequency (gaps 1, 4, 13, 40, ...): it fixes the order of
    // equal frequencies.
    ShellSortAscending(combined, [](const Combined& c) { return c.frequency; });
    const size_t n = combined.size();

    g.WordAmount = static_cast<int>(n);
    g.resizeWordArrays(g.WordAmount + 1);
    g.WordSources.assign(static_cast<size_t>(g.WordAmount + 1), 0);
    f.StringGrid.setRows(g.WordAmount + 1);
    std::vector<QStringList> rows;
    for (int i = 1; i <= g.WordAmount; ++i) {
        // The sort is ascending and ranks start at the most frequent word, so the list is read
        // from its end: of 5 entries, rank 1 takes index 4 and rank 5 index 0.
        const Combined& c = combined[n - static_cast<size_t>(i)];
        g.RankedFreqs[i] = c.frequency;
        g.WordSources[i] = c.source;
        g.RankedSizes[i] = c.size;
        g.RankedWords[i] = c.word;
        rows.push_back({QString::number(i), c.word, QString::number(c.frequency), QString(), QString()});
    }
    f.StringGrid.replaceRows(1, std::move(rows));
    g.LastWordIndex = g.WordAmount;

    const RunControls rc = ReadRunControls(f);
    PlaceAndFollowUp(s, rc);
    if (rc.CBAsMask)
        RunSecondPass(s, rc);
    if (rc.RBMask1)
        g.MaskOneDone = true;
    s.setStatusReady();
    g.StartBusy = false;
    g.RunActive = false;
}

void FinishRun(EngineRun& run)
{
    GenerationState& g = run.gen;
    const RunControls& rc = run.rc;
    run.report.hideProgress();
    // 185 of 200 words is 92.5 and is logged as 92, since halves go to the even number; no words
    // at all gives 0.
    const int ratio = g.WordAmount > 0 ? RoundHalfEven(100.0 * g.PlacedCount / g.WordAmount) : 0;
    run.report.log(QString::asprintf("Ratio of placed words: %d", ratio) + QStringLiteral("%"));
    run.report.log(QString::asprintf("Processed in %3.1f sec.", (run.report.elapsed() - g.PlacementStart) / 1000.0));
    if (rc.SWPicture)
        BlendPictureColours(run.canvas, rc.SWEducat ? std::uint32_t(rc.BackEduPanel) : run.canvas.BackColour, rc.RBBlack);
    // Copied after the blending, so the kept picture is the result in its final colours.
    if (rc.RBMask1)
        run.canvas.NextPassPicture = run.canvas.ResultBitmap;
    g.HasLexait = true;
}
