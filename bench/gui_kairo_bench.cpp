// Building the connection diagrams' 21 pictures (five memory-mode pictures,
// the IO background and fifteen overlays) as the first diagram window does,
// from nothing to the pixmaps it paints; and each family alone.
//
//   BM_BuildAllKairoPictures   all 21, drawn and turned into pixmaps
//   BM_DrawMemPictures         the five memory-mode drawings
//   BM_DrawIoPictures          the IO background and the fifteen overlays
//
// Before the benchmarks it prints the time of the very first build (the
// cache as the program fills it, fonts not yet loaded).
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

#include <benchmark/benchmark.h>

#include "KairoPictures.h"

namespace {

using namespace ovr;

void BM_BuildAllKairoPictures(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<QPixmap> pics;
        pics.reserve(21);
        for (int i = 0; i < MemKairoPicCount; ++i)
            pics.push_back(QPixmap::fromImage(std::move(DrawMemKairo(static_cast<MemKairoPic>(i)).image)));
        pics.push_back(QPixmap::fromImage(std::move(DrawIoKairoBackground().image)));
        for (int k = 1; k < 16; ++k) pics.push_back(QPixmap::fromImage(std::move(DrawIoKairoOverlay(k).image)));
        benchmark::DoNotOptimize(pics.data());
    }
}
BENCHMARK(BM_BuildAllKairoPictures)->Unit(benchmark::kMillisecond);

void BM_DrawMemPictures(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < MemKairoPicCount; ++i) benchmark::DoNotOptimize(DrawMemKairo(static_cast<MemKairoPic>(i)));
}
BENCHMARK(BM_DrawMemPictures)->Unit(benchmark::kMillisecond);

void BM_DrawIoPictures(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(DrawIoKairoBackground());
        for (int k = 1; k < 16; ++k) benchmark::DoNotOptimize(DrawIoKairoOverlay(k));
    }
}
BENCHMARK(BM_DrawIoPictures)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The frame has its fonts up before any diagram opens (it measures the
    // font sizes at start-up); so do we, then time the first build.
    QElapsedTimer first;
    first.start();
    {
        QImage probe(64, 32, QImage::Format_RGB32);
        QPainter p(&probe);
        p.setFont(sch::SheetFont(16));
        p.drawText(2, 20, QString::fromUtf8("サイズ検出"));
    }
    const double fontsUp = first.nsecsElapsed() / 1e6;
    first.restart();
    BuildKairoPictures();
    std::printf("Font system start: %.1f ms; first build of the 21 cached pictures: %.1f ms\n", fontsUp,
                first.nsecsElapsed() / 1e6);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
