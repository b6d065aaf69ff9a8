// The placement on big paper: runs of the spiral search with the packed collision test and,
// for comparison, with the plain cell-by-cell test (the "/plain" variants).
//
//   build/bench/verbolith_placement_bench
//
// Input: the generated large English text (LargeText.h); settings as the default project has
// them where the run does not say otherwise (font size factor 100 %, density 55, size range 4).

#include "engine/CanvasSetup.h"
#include "engine/GenerationRun.h"
#include "engine/Placement.h"
#include "host/ScriptedHost.h"
#include "session/ControlHandlers.h"
#include "session/Session.h"
#include "text/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"

#include "BenchMain.h"
#include "LargeText.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QStringList& LargeLines()
{
    static const QStringList lines = SplitTextLines(DecodeText(MakeLargeText(3 * 1024 * 1024)));
    return lines;
}

QImage Ellipse()
{
    QImage m(725, 513, QImage::Format_ARGB32);
    m.fill(0xFF000000u);
    for (int y = 0; y < 513; ++y)
        for (int x = 0; x < 725; ++x) {
            const double dx = (x - 362.0) / 362.0, dy = (y - 256.0) / 256.0;
            if (dx * dx + dy * dy < 1)
                m.setPixel(x, y, 0xFFFFFFFFu);
        }
    return m;
}

struct Run {
    int paper;
    int words;
    int quality;
    bool ellipse;
};

void Place(benchmark::State& state, Run run, bool plain)
{
    QTemporaryDir dir;
    ScriptedHost host;
    Session s(host, Folders::under(dir.path()));
    s.seed(1);
    TakeLoadedText(s, LargeLines(), QStringLiteral("large.txt"), true);
    const std::pair<Ctl, int> settings[] = {{Ctl::FontSizeBar, 20}, {Ctl::DensityBar, 55}, {Ctl::SizeRangeBar, 4},
                                            {Ctl::CanvasSizeBar, run.paper}, {Ctl::QualityCombo, run.quality}};
    for (auto [id, v] : settings) {
        s.form.setValue(id, v);
        RunControlHandler(s, id);
    }
    s.form.setMaximum(Ctl::AmountBar, std::max(run.words, s.form.maximum(Ctl::AmountBar)));
    s.form.setValue(Ctl::AmountBar, run.words);
    if (run.ellipse) {
        s.canvas.MaskImgView = Ellipse();
        s.canvas.MaskImg32 = s.canvas.MaskImgView;
        s.form.setMaximum(Ctl::MaskCombo, 1);
        s.form.setValue(Ctl::MaskCombo, 1);
    }
    s.placement.PlainCellTest = plain;
    // the list and the canvas once; the placement is what is timed
    s.gen.KeepLayout = true;
    StartLexait(s);
    s.gen.KeepLayout = false;
    for (auto _ : state) {
        s.gen.RunActive = true;
        SetUpCanvas(s);
        PlaceWords(s);
        state.counters["placed"] = s.gen.PlacedCount;
    }
}

void A4Best200(benchmark::State& st) { Place(st, {3, 200, 4, false}, false); }
void A4Best200Plain(benchmark::State& st) { Place(st, {3, 200, 4, false}, true); }
void A3Ellipse1000(benchmark::State& st) { Place(st, {4, 1000, 4, true}, false); }
void A3Ellipse1000Plain(benchmark::State& st) { Place(st, {4, 1000, 4, true}, true); }
void A2Words250(benchmark::State& st) { Place(st, {5, 250, 4, false}, false); }
void A2Words250Plain(benchmark::State& st) { Place(st, {5, 250, 4, false}, true); }

BENCHMARK(A4Best200)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(A4Best200Plain)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(A3Ellipse1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(A3Ellipse1000Plain)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(A2Words250)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(A2Words250Plain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

VERBOLITH_BENCHMARK_MAIN()
