// Frames of the animation: 250 words of a real text at 1600 x 900 (the default video size),
// a flat frame without dynamics, with size and rotation dynamics, with dynamic colours, and a
// 3D frame. Frames walk through the whole cycle, as the player and the recorder draw them.
//
//   build/bench/verbolith_animation_bench
//
// Input: the licence texts of /usr/share/common-licenses, joined (real English).

#include "shell/ProgramStart.h"
#include "animation/AnimationPlayer.h"
#include "animation/FrameRenderer.h"
#include "animation/PathFormulas.h"
#include "engine/GenerationRun.h"
#include "host/ScriptedHost.h"
#include "shell/ControlHandlers.h"
#include "session/Session.h"
#include "text/TextSources.h"

#include "BenchMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Joins the readable files in name order, so the same system gives the same text on each run, and
// skips a file that can't be opened. The text is complete on disk only once `out` is destroyed on
// return, which happens before the caller opens the path.
QString LicenceText(const QString& folder)
{
    const QString path = folder + QStringLiteral("/licences.txt");
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    const QDir licences(QStringLiteral("/usr/share/common-licenses"));
    for (const QFileInfo& f : licences.entryInfoList(QDir::Files, QDir::Name)) {
        QFile in(f.absoluteFilePath());
        if (in.open(QIODevice::ReadOnly))
            out.write(in.readAll());
    }
    return path;
}

// The member order matters: `s` is built from `host` and the path of `dir`, so both must be
// declared before it. Destruction runs in reverse, so the session ends before its host and the
// temporary folder go.
struct Stage {
    QTemporaryDir dir;
    ScriptedHost host;
    Session s{host, Folders::under(dir.path())};

    Stage(std::initializer_list<std::pair<Ctl, int>> settings)
    {
        SetUpSession(s);
        s.seed(7);
        OpenTextSource(s, LicenceText(dir.path()));
        // Each value is followed by its handler, since `setValue` is a separate step from the
        // control's reaction. These shared settings come first, so a benchmark's own settings,
        // applied in the next loop, win when both name the same control.
        for (auto [id, v] : {std::pair{Ctl::CBUseVidSize, 1}, std::pair{Ctl::AmountBar, 250}, std::pair{Ctl::FontSizeBar, 30}}) {
            s.form.setValue(id, v);
            RunControlHandler(s, id);
        }
        for (auto [id, v] : settings) {
            s.form.setValue(id, v);
            RunControlHandler(s, id);
        }
        // The run comes before `PrepareAnimation`, so that the animation is prepared from the
        // words it placed.
        StartLexait(s);
        PrepareAnimation(s);
    }
};

// Times one frame per iteration on a stage built once, outside the timed loop.
void Flat(benchmark::State& state, std::initializer_list<std::pair<Ctl, int>> settings)
{
    Stage stage(settings);
    Session& s = stage.s;
    const int N = s.anim.HalfCycle;
    int frame = 0;
    for (auto _ : state) {
        s.anim.FrameCounter = frame;
        s.anim.Amplitude = FlatAmplitude(frame, N);
        RenderFlatFrame(s);
        // A full cycle is two halves: with `N` = 100 the frames run from 0 to 199 and then start
        // again at 0. `HalfCycle` must be above zero for the remainder to exist.
        frame = (frame + 1) % (2 * N);
    }
    state.counters["words"] = s.gen.PlacedCount;
    state.counters["width"] = s.anim.W;
    // Saves only the last frame drawn, after timing has ended. Benchmarks with the same
    // `EffectNumber` write to the same file.
    if (qEnvironmentVariableIsSet("VERBOLITH_DUMP"))
        s.anim.FrameBitmap.save(QStringLiteral("/tmp/bench-frame-%1.png").arg(s.anim.EffectNumber));
    state.counters["sprite_MB"] = s.anim.Sprites.bytes() / 1e6;
}

void Depth(benchmark::State& state)
{
    Stage stage({{Ctl::DynamicCombo, 64}});
    Session& s = stage.s;
    int f = 0;
    for (auto _ : state) {
        // A result that reaches the placed word count ends the sequence. The preparation for the
        // next one is inside the timed loop, so its cost is spread over the reported frame times.
        if (RenderDepthFrame(s, f++) >= s.gen.PlacedCount) {
            PrepareAnimation(s);
            f = 0;
        }
    }
    state.counters["words"] = s.gen.PlacedCount;
}

void FlatPlain(benchmark::State& st) { Flat(st, {{Ctl::DynamicCombo, 1}}); }
// Keeps the dynamic value of `FlatPlain`, so the difference between the two times is the cost of
// the size and rotation switches.
void FlatSizeAndRotation(benchmark::State& st) { Flat(st, {{Ctl::DynamicCombo, 1}, {Ctl::CBVidSize, 1}, {Ctl::CBVidRot, 1}}); }
void FlatColours(benchmark::State& st) { Flat(st, {{Ctl::DynamicCombo, 31}, {Ctl::CBVidCol, 1}}); }
void FlatBent(benchmark::State& st) { Flat(st, {{Ctl::DynamicCombo, 11}, {Ctl::SWBend, 1}}); }

BENCHMARK(FlatPlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FlatSizeAndRotation)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FlatColours)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FlatBent)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Depth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

VERBOLITH_BENCHMARK_MAIN()
