// The board editor over the simulated board, offscreen, with every window
// open (both GM windows, both register windows, the three mail windows).
// The board's clock is manual: each benchmark moves it as a poll would.
//
//   BM_StatusPoll50ms          the board catches up 50 ms of network time
//                              (about 198 ticks, partners busy) and the
//                              frame's status refresh reads its 11 bytes
//   BM_StatusRefreshOnly       the status refresh on a board caught up
//   BM_PollEveryWindow/<n>     one 50 ms poll of the frame with every window
//                              open: n GM bytes changed, the board catches
//                              up, status, both GM windows, both register
//                              windows; then the paints it asked for
//   BM_GmRefreshBoth/<n>       n GM bytes changed, the two GM refreshes alone
//   BM_RegisterPollAllChanged  every register byte changed: the poll
//                              rewrites every register label, and paints
//   BM_RegisterPollIdle        the two register refreshes on a board that
//                              stands still: every byte read, none shown anew
//   BM_MailWindowsPoll150ms    one 150 ms poll of the three mail windows
//                              (one status byte each), and paints
//   BM_MailWindowsPollOneRedraw  the same with a receive buffer's status
//                              changing: that window redraws from 513 reads
#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "OvbBase.h"
#include "OvbGmWin_ORG.h"
#include "OvbMail_ORG.h"
#include "OvbMsgBox.h"
#include "OvbOpning.h"
#include "OvbPciBoard.h"
#include "OvbReg16_ORG.h"
#include "OvbReg64_ORG.h"
#include "OvbSim.h"
#include "Platform.h"

namespace {

ovb::OvbBase* g_frame = nullptr;
unsigned g_phase = 0;

void Repaint() { QApplication::processEvents(); }

// Changes n GM bytes of the board, a different run and value at every call.
void ChangeGm(int n) {
    ++g_phase;
    const int start = static_cast<int>((g_phase * 67u) % 512u);
    for (int k = 0; k < n; ++k) {
        const int at = (start + k) % 512;
        OvbSimPoke(0, at, (OvbSimPeek(0, at) + 1 + static_cast<int>(g_phase & 7)) & 0xFF);
    }
}

void BM_StatusPoll50ms(benchmark::State& state) {
    const auto ticks0 = OvbSimTicks(0);
    for (auto _ : state) {
        OvbSimAdvance(50);
        g_frame->OvbBase_Status_Refresh();
    }
    state.counters["ticks/poll"] =
        benchmark::Counter(static_cast<double>(OvbSimTicks(0) - ticks0), benchmark::Counter::kAvgIterations);
    Repaint();
}
BENCHMARK(BM_StatusPoll50ms)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StatusRefreshOnly(benchmark::State& state) {
    for (auto _ : state) g_frame->OvbBase_Status_Refresh();
    Repaint();
}
BENCHMARK(BM_StatusRefreshOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PollEveryWindow(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ChangeGm(n);
        OvbSimAdvance(50);
        g_frame->Timer1_Timer();
        Repaint();
    }
}
BENCHMARK(BM_PollEveryWindow)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GmRefreshBoth(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ChangeGm(n);
        for (int w = 0; w < 2; ++w) ovb::Ovb().GmWin[w]->GM_Refresh();
    }
    Repaint();
}
BENCHMARK(BM_GmRefreshBoth)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RegisterPollAllChanged(benchmark::State& state) {
    int v = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++v;
        for (const auto& r : ovb::OvbReg16_ORG::Table) {
            OvbSimPoke(0, r.address, v & 0xFF);
            OvbSimPoke(0, r.address + 1, (v + 1) & 0xFF);
        }
        for (const auto& r : ovb::OvbReg64_ORG::Table)
            for (int b = 0; b < 8; ++b) OvbSimPoke(0, r.address + b, (v + b) & 0xFF);
        state.ResumeTiming();
        g_frame->Timer1_Timer();
        Repaint();
    }
}
BENCHMARK(BM_RegisterPollAllChanged)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RegisterPollIdle(benchmark::State& state) {
    const ovb::OvbState& s = ovb::Ovb();
    for (auto _ : state) {
        s.Reg16Win->Reg16_Refresh();
        s.Reg64Win->Reg64_Refresh();
    }
    Repaint();
}
BENCHMARK(BM_RegisterPollIdle)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_MailWindowsPoll150ms(benchmark::State& state) {
    for (auto _ : state) {
        OvbSimAdvance(150);
        for (const auto& w : ovb::Ovb().MailWin) w->Timer1_Timer();
        Repaint();
    }
}
BENCHMARK(BM_MailWindowsPoll150ms)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_MailWindowsPollOneRedraw(benchmark::State& state) {
    int status = 0x40;
    for (auto _ : state) {
        state.PauseTiming();
        status ^= 0xC0;  // RDY and RCV in turn: MRB1 redraws at every poll
        OvbSimPoke(0, ovb::OvbBoardMap::MR1CR, status);
        state.ResumeTiming();
        for (const auto& w : ovb::Ovb().MailWin) w->Timer1_Timer();
        Repaint();
    }
}
BENCHMARK(BM_MailWindowsPollOneRedraw)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A live default board: in RUN, its partners counting and mailing. Set
    // as the program gets it (not through the test configuration, which
    // keeps a call log in memory that the program never keeps).
    setenv("OVBPCI_SIM", "clock=manual", 1);
    QApplication app(argc, argv);
    ovb::ModalHook = [](QDialog& d) {
        if (auto* splash = qobject_cast<ovb::OvbOpning*>(&d)) splash->Timer1_Timer();
        else if (auto* box = qobject_cast<ovb::OvbMsgBox*>(&d)) box->No->click();
    };
    ovb::StdMsgBoxHook = [](const QString&, const QString& text) {
        std::fprintf(stderr, "editor_bench: %s\n", text.toLocal8Bit().constData());
    };
    ovb::OvbBase frame;
    g_frame = &frame;
    frame.Form_Load();  // opens the primary GM and the 16-bit register window
    frame.Timer1.stop();  // the benchmarks run the polls
    frame.showMaximized();
    for (int sw = 2; sw <= 6; ++sw) frame.WinSW_Click(sw);
    const ovb::OvbState& s = ovb::Ovb();
    if (!s.GmWin[0] || !s.GmWin[1] || !s.Reg16Win || !s.Reg64Win) {
        std::fprintf(stderr, "editor_bench: a GM or register window did not open\n");
        return 1;
    }
    for (const auto& w : s.MailWin) {
        if (!w) {
            std::fprintf(stderr, "editor_bench: a mail window did not open\n");
            return 1;
        }
        w->timer().stop();  // likewise
    }
    Repaint();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_frame = nullptr;
    return 0;
}
