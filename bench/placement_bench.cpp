// The placement on big paper: runs of the spiral search with the packed collision test and,
// for comparison, with the plain cell-by-cell test (the "/plain" variants).
//
//   build/bench/verbolith_placement_bench
//
// The loop times a warm placement: the fonts, their glyphs and the word sprites of the earlier
// iterations are at hand. Each case's "Cold" twin times the same step once in a process of its
// own (the first placement of a `make`), each iteration a new process.
//
// Input: the generated large English text (LargeText.h); settings as the default project has
// them where the run does not say otherwise (font size factor 100 %, density 55, size range 4).

#include "shell/ProgramStart.h"
#include "engine/CanvasSetup.h"
#include "engine/GenerationRun.h"
#include "engine/Placement.h"
#include "host/ScriptedHost.h"
#include "shell/ControlHandlers.h"
#include "session/Session.h"
#include "support/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"

#include "LargeText.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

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

// The session of a run with its list and canvas made, ready to place.
void Prepare(Session& s, Run run, bool plain)
{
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
}

void Place(benchmark::State& state, Run run, bool plain)
{
    QTemporaryDir dir;
    ScriptedHost host;
    Session s(host, Folders::under(dir.path()));
    SetUpSession(s);
    Prepare(s, run, plain);
    for (auto _ : state) {
        s.gen.RunActive = true;
        SetUpCanvas(s);
        const RunControls rc = ReadRunControls(s.form);
        EngineRun engine = MakeEngineRun(s, rc);
        PlaceWords(engine);
        state.counters["placed"] = s.gen.PlacedCount;
    }
}

struct NamedRun {
    const char* name;
    Run run;
};

const NamedRun kRuns[] = {
    {"A4Best200", {3, 200, 4, false}},
    {"A3Ellipse1000", {4, 1000, 4, true}},
    {"A2Words250", {5, 250, 4, false}},
};

// In the child: one placement of the named run, its milliseconds on standard output.
int PlaceOnce(const char* name)
{
    for (const NamedRun& r : kRuns) {
        if (std::strcmp(r.name, name) != 0)
            continue;
        QTemporaryDir dir;
        ScriptedHost host;
        Session s(host, Folders::under(dir.path()));
        SetUpSession(s);
        Prepare(s, r.run, false);
        QElapsedTimer clock;
        clock.start();
        s.gen.RunActive = true;
        SetUpCanvas(s);
        const RunControls rc = ReadRunControls(s.form);
        EngineRun engine = MakeEngineRun(s, rc);
        PlaceWords(engine);
        std::printf("%.3f %d\n", clock.nsecsElapsed() / 1e6, s.gen.PlacedCount);
        return 0;
    }
    return 2;
}

void Cold(benchmark::State& state, const char* name)
{
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--place-once"), QLatin1String(name)});
        child.waitForFinished(-1);
        const QStringList figures = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
        if (child.exitCode() != 0 || figures.size() != 2) {
            state.SkipWithError("the cold run failed");
            return;
        }
        state.SetIterationTime(figures[0].toDouble() / 1000);
        state.counters["placed"] = figures[1].toInt();
    }
}

BENCHMARK_CAPTURE(Cold, A4Best200, "A4Best200")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cold, A3Ellipse1000, "A3Ellipse1000")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cold, A2Words250, "A2Words250")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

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

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--place-once") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return PlaceOnce(argv[2]);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
