// One 50 ms poll of the editor frame through the simulated board: the board
// catches up 50 ms of network time (about 198 ticks, partners busy) and the
// frame's status refresh reads its 11 bytes. Offscreen.
#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "OvbBase.h"
#include "OvbMsgBox.h"
#include "OvbOpning.h"
#include "OvbPciBoard.h"
#include "OvbSim.h"
#include "Platform.h"

namespace {

ovb::OvbBase* g_frame = nullptr;

void BM_StatusPoll50ms(benchmark::State& state) {
    ovb::OvbBase& frame = *g_frame;
    const auto ticks0 = OvbSimTicks(0);
    for (auto _ : state) {
        OvbSimAdvance(50);
        frame.Timer1_Timer();
    }
    state.counters["ticks/poll"] =
        benchmark::Counter(static_cast<double>(OvbSimTicks(0) - ticks0), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StatusPoll50ms)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same with the board already caught up: the refresh alone.
void BM_StatusRefreshOnly(benchmark::State& state) {
    ovb::OvbBase& frame = *g_frame;
    for (auto _ : state) frame.Timer1_Timer();
}
BENCHMARK(BM_StatusRefreshOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // A live default board: in RUN, its partners counting and mailing.
    OvbSimConfigure("clock=manual");
    ovb::ModalHook = [](QDialog& d) {
        if (auto* splash = qobject_cast<ovb::OvbOpning*>(&d)) splash->Timer1_Timer();
        else if (auto* box = qobject_cast<ovb::OvbMsgBox*>(&d)) box->No->click();
    };
    ovb::StdMsgBoxHook = [](const QString&, const QString& text) {
        std::fprintf(stderr, "editor_poll_bench: %s\n", text.toLocal8Bit().constData());
    };
    ovb::OvbBase frame;
    g_frame = &frame;
    frame.Form_Load();
    frame.Timer1.stop();  // the benchmark runs the ticks

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_frame = nullptr;
    return 0;
}
