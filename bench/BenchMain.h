/*
 * Supplies the whole entry point as one macro, so a benchmark source only registers its functions
 * and ends with that macro.
 */
#pragma once
// The main of a benchmark program: the core paints and measures text, so it runs inside a
// QGuiApplication (offscreen).

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// The platform variable is set before the application object exists, because QGuiApplication picks
// its platform plugin while it is constructed. The application outlives the run, so fonts and
// painting stay usable in each benchmark.
#define VERBOLITH_BENCHMARK_MAIN()                                                                 \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        QGuiApplication app(argc, argv);                                                           \
        benchmark::Initialize(&argc, argv);                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
