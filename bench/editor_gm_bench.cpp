// One 50 ms poll of the editor with both GM windows open over the simulated
// board, the board's GM changing at every poll. Offscreen.
//
//   BM_GmPoll50ms/<n>         n GM bytes changed, the board catches up 50 ms
//                             (partners busy), then the frame's tick: status
//                             refresh and both GM windows' refresh
//   BM_GmPollPainted/<n>      the same, then the paints the refresh asked for
//   BM_GmRefreshBoth/<n>      n bytes changed, the two GM refreshes alone
#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "OvbBase.h"
#include "OvbGmWin_ORG.h"
#include "OvbMsgBox.h"
#include "OvbOpning.h"
#include "OvbPciBoard.h"
#include "OvbSim.h"
#include "Platform.h"

namespace {

ovb::OvbBase* g_frame = nullptr;
unsigned g_phase = 0;

// Changes n GM bytes of the board, a different run and value at every call.
void ChangeGm(int n) {
    ++g_phase;
    const int start = static_cast<int>((g_phase * 67u) % 512u);
    for (int k = 0; k < n; ++k) {
        const int at = (start + k) % 512;
        OvbSimPoke(0, at, (OvbSimPeek(0, at) + 1 + static_cast<int>(g_phase & 7)) & 0xFF);
    }
}

void BM_GmPoll50ms(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ChangeGm(n);
        OvbSimAdvance(50);
        g_frame->Timer1_Timer();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_GmPoll50ms)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GmPollPainted(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ChangeGm(n);
        OvbSimAdvance(50);
        g_frame->Timer1_Timer();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_GmPollPainted)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GmRefreshBoth(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ChangeGm(n);
        for (int w = 0; w < 2; ++w) ovb::Ovb().GmWin[w]->GM_Refresh();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_GmRefreshBoth)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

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
        std::fprintf(stderr, "editor_gm_bench: %s\n", text.toLocal8Bit().constData());
    };
    ovb::OvbBase frame;
    g_frame = &frame;
    frame.Form_Load();
    frame.Timer1.stop();  // the benchmark runs the ticks
    frame.show();
    if (!ovb::Ovb().GmWinOpen[1]) frame.WinSW_Click(2);
    if (!ovb::Ovb().GmWin[0] || !ovb::Ovb().GmWin[1]) {
        std::fprintf(stderr, "editor_gm_bench: the GM windows did not open\n");
        return 1;
    }
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_frame = nullptr;
    return 0;
}
