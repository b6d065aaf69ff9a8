// Writing the picture of a real run as PNG: the fast writer (libpng, no row filter, fast
// zlib level) against Qt's PNG writer with its default settings. The counter "bytes" is the
// file size; the fast writer's files should stay within 15 % of Qt's.
//
//   build/bench/verbolith_picture_bench
//
// Input: /usr/share/common-licenses/GPL-3, 200 words on A4, seed 1. The "/level/filters"
// variants compare other libpng settings.

#include "shell/ProgramStart.h"
#include "engine/GenerationRun.h"
#include "host/ScriptedHost.h"
#include "output/PictureExport.h"
#include "output/PngWriter.h"
#include "shell/ControlHandlers.h"
#include "session/Session.h"
#include "support/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"

#include "BenchMain.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QImage& RunPicture()
{
    static const QImage picture = [] {
        QFile text(QStringLiteral("/usr/share/common-licenses/GPL-3"));
        if (!text.open(QIODevice::ReadOnly))
            return QImage();
        QTemporaryDir dir;
        ScriptedHost host;
        Session s(host, Folders::under(dir.path()));
        SetUpSession(s);
        s.seed(1);
        TakeLoadedText(s, SplitTextLines(DecodeText(text.readAll())), QStringLiteral("GPL-3.txt"), true);
        for (auto [id, v] : {std::pair{Ctl::CanvasSizeBar, 3}, std::pair{Ctl::AmountBar, 200}}) {
            s.form.setValue(id, v);
            RunControlHandler(s, id);
        }
        StartLexait(s);
        return s.canvas.ResultBitmap.convertToFormat(QImage::Format_RGB32);
    }();
    return picture;
}

template <typename Write>
void Encode(benchmark::State& state, Write write)
{
    const QImage& picture = RunPicture();
    if (picture.isNull()) {
        state.SkipWithError("no picture (is /usr/share/common-licenses/GPL-3 there?)");
        return;
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!write(buffer, picture)) {
            state.SkipWithError("writing failed");
            return;
        }
        bytes = buffer.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["width"] = picture.width();
    state.counters["height"] = picture.height();
}

void FastPng(benchmark::State& state)
{
    Encode(state, [](QBuffer& b, const QImage& p) { return WriteOpaquePng(b, p); });
}

void FastPngSettings(benchmark::State& state)
{
    const PngSettings settings{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    Encode(state, [&](QBuffer& b, const QImage& p) { return WriteOpaquePng(b, p, settings); });
}

void QtDefaultPng(benchmark::State& state)
{
    Encode(state, [](QBuffer& b, const QImage& p) { return p.save(&b, "PNG"); });
}

// filters: 0x08 none, 0x10 sub, 0x20 up, 0x38 none|sub|up, 0xF8 all
BENCHMARK(FastPng)->Unit(benchmark::kMillisecond);
BENCHMARK(QtDefaultPng)->Unit(benchmark::kMillisecond);
BENCHMARK(FastPngSettings)
    ->ArgNames({"level", "filters"})
    ->Args({1, 0x10})
    ->Args({1, 0x20})
    ->Args({1, 0x38})
    ->Args({2, 0x10})
    ->Args({3, 0x10})
    ->Args({6, 0xF8})
    ->Unit(benchmark::kMillisecond);

} // namespace

VERBOLITH_BENCHMARK_MAIN()
