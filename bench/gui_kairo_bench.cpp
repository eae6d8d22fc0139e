// The connection diagrams, shown offscreen beside the board panel on the
// shipped settings: a switch from one picture to another as the user makes
// it, timed from the handler's call until the diagram has been painted
// (each iteration lands on a picture other than the last one):
//
//   BM_SwitchByCpuChoice     a choice in board 1's CPU list, the MEM diagram open
//   BM_SwitchByChipDblClick  a double-click on the chips of boards 1, 2 and 3,
//                            whose CPUs differ
//   BM_SwitchByIosChoice     a choice in the IO board's IOS list, IOS 0 to 7
//   BM_SwitchByIoswap        IOSWAP turned on and off
//   BM_SwitchDiagram         the chips of boards 1 and 4 in turn: one diagram
//                            hidden, the other shown
//
// Each reports the median and the longest single switch (median_ms,
// max_ms) and the paints per switch (paints, 1 when the switch was shown
// once). The drawings alone:
//
//   BM_DrawMemPictures       the five memory-mode drawings
//   BM_DrawIoPictures        the IO background and the fifteen overlays
//
// Before the benchmarks it prints the time until the first diagram is shown
// (fonts already up, as the frame has them at start-up).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Hard.h"
#include "IoKairo.h"
#include "KairoPictures.h"
#include "MemoKairo.h"
#include "SimGlobals.h"
#include "settings/SettingsFile.h"

namespace {

using namespace ovr;

// Counts the paint events a diagram window receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Runs `change` (iteration i) and the event loop until the diagram is
// painted, timing each switch.
template <typename Change>
void TimeSwitches(benchmark::State& state, QWidget& diagram, Change change) {
    PaintCounter counter;
    diagram.installEventFilter(&counter);
    std::vector<double> ms;
    ms.reserve(4096);
    long i = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        change(i++);
        QCoreApplication::processEvents();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    diagram.removeEventFilter(&counter);
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["paints"] = static_cast<double>(counter.paints) / static_cast<double>(ms.size());
}

void DblClick(int board) {
    Integer index = static_cast<Integer>(board);
    Hard_B_ZRT57_DblClick(index);
}

void ChooseCpu(int board, int item) {
    Hard& panel = HardForm();
    panel.SelCPU[board]->setCurrentIndex(item);
    panel.SelCPU_Click(board);
}

// CPU list items in an order where each one shows another picture: 8-bit
// little, 16-bit big, 8-bit big, 16-bit little, 32-bit little.
constexpr int CpuCycle[] = {2, 4, 5, 1, 0};

void BM_SwitchByCpuChoice(benchmark::State& state) {
    DblClick(1);
    TimeSwitches(state, MemoKairoForm(), [](long i) { ChooseCpu(1, CpuCycle[i % 5]); });
}
BENCHMARK(BM_SwitchByCpuChoice)->Unit(benchmark::kMillisecond);

void BM_SwitchByChipDblClick(benchmark::State& state) {
    ChooseCpu(1, 2);  // 8-bit little
    ChooseCpu(2, 4);  // 16-bit big
    ChooseCpu(3, 0);  // 32-bit
    DblClick(1);
    TimeSwitches(state, MemoKairoForm(), [](long i) { DblClick(static_cast<int>(1 + (i + 1) % 3)); });
}
BENCHMARK(BM_SwitchByChipDblClick)->Unit(benchmark::kMillisecond);

void BM_SwitchByIosChoice(benchmark::State& state) {
    DblClick(4);
    Hard& panel = HardForm();
    TimeSwitches(state, IoKairoForm(), [&panel](long i) {
        panel.SelIOS->setCurrentIndex(static_cast<int>((i + 1) % 8));
        panel.SelIOS_Click();
    });
}
BENCHMARK(BM_SwitchByIosChoice)->Unit(benchmark::kMillisecond);

void BM_SwitchByIoswap(benchmark::State& state) {
    DblClick(4);
    Hard& panel = HardForm();
    TimeSwitches(state, IoKairoForm(), [&panel](long) { panel.B4_IOSWAP_DblClick(); });
}
BENCHMARK(BM_SwitchByIoswap)->Unit(benchmark::kMillisecond);

void BM_SwitchDiagram(benchmark::State& state) {
    ChooseCpu(1, 1);  // 16-bit little
    DblClick(1);
    // Both windows count: the one shown in each iteration paints.
    PaintCounter io;
    IoKairoForm().installEventFilter(&io);
    TimeSwitches(state, MemoKairoForm(), [](long i) { DblClick(i % 2 == 0 ? 4 : 1); });
    IoKairoForm().removeEventFilter(&io);
    if (state.iterations() > 0)
        state.counters["paints"] += static_cast<double>(io.paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SwitchDiagram)->Unit(benchmark::kMillisecond);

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
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    SimState& s = Sim();
    DefSet_Setting_from_File(std::string(OV_DATA_DIR) + "/OvrinVDef.txt", s.DefSetBuf);
    s.net.setPanel(&HardPanelPort());
    s.net.LSI_Power_On_Preset();
    s.net.LSI_System_Reset();
    HardForm().showForm();
    QCoreApplication::processEvents();

    // The frame has its fonts up before any diagram opens (it measures the
    // font sizes at start-up); so do we, then time the first diagram.
    {
        QImage probe(64, 32, QImage::Format_RGB32);
        QPainter p(&probe);
        p.setFont(sch::SheetFont(16));
        p.drawText(2, 20, QString::fromUtf8("サイズ検出"));
    }
    QElapsedTimer first;
    first.start();
    DblClick(1);
    QCoreApplication::processEvents();
    std::printf("First diagram shown (window made, picture drawn, painted): %.1f ms\n", first.nsecsElapsed() / 1e6);

    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
