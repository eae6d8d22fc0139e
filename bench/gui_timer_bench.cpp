// One Run event of the frame's main timer: 79 ticks of the network and the
// refresh of every open GM and register window, offscreen, with every window
// the frame can open shown.
#include <QApplication>
#include <QMessageBox>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BaseBoard.h"
#include "Hard.h"
#include "Opning.h"
#include "SimGlobals.h"

namespace {

ovr::BaseBoard* g_frame = nullptr;

void OpenEverything(ovr::BaseBoard& frame) {
    for (int i = 0; i < 21; ++i) frame.WinSW_Click(i);
    frame.HardSW_Click();
    frame.RegHintSW_Click();
    ovr::Integer one = 1;
    ovr::Hard_B_ZRT57_DblClick(one);
}

// The handler alone.
void BM_RunTimerEvent(benchmark::State& state) {
    ovr::BaseBoard& frame = *g_frame;
    for (auto _ : state) {
        if (ovr::Sim().RunMode != 0) frame.TimeScale_Click(0);
        frame.Timer1_Timer();
    }
    state.counters["ticks/event"] = 79;
}
BENCHMARK(BM_RunTimerEvent)->Unit(benchmark::kMicrosecond);

// The handler and the repaints it causes, as the event loop runs them.
void BM_RunTimerEventWithPaint(benchmark::State& state) {
    ovr::BaseBoard& frame = *g_frame;
    for (auto _ : state) {
        if (ovr::Sim().RunMode != 0) frame.TimeScale_Click(0);
        frame.Timer1_Timer();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RunTimerEventWithPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ovr::Opning::CloseAtOnce = true;
    ovr::BaseBoard::MessageBoxHook = [](QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) {
        std::fprintf(stderr, "gui_timer_bench: %s\n", text.toLocal8Bit().constData());
        return QMessageBox::Ok;
    };
    ovr::BaseBoard frame;
    g_frame = &frame;
    frame.Form_Initialize(std::string(OV_DATA_DIR) + "/OvrinVDef.txt");
    frame.Timer1.stop();  // events are run by the benchmark
    OpenEverything(frame);
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_frame = nullptr;
    return 0;
}
