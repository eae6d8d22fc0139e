// The editor's register and mail windows over the simulated board, offscreen,
// each iteration followed by the repaint it asked for:
// - one 50 ms poll of the frame with both register windows open (the board
//   catches up 50 ms of network time, partners busy; then the status line,
//   25 word and 14 dword reads), and the same poll on a board already caught
//   up but with every register byte changed, so every label is rewritten;
// - one 150 ms poll of the three mail windows (one status byte each), and
//   the same when a receive buffer's status changes, which redraws its
//   window from 513 byte reads.
#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "OvbBase.h"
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

void Repaint() { QApplication::processEvents(); }

void BM_RegisterWindowsPoll50ms(benchmark::State& state) {
    ovb::OvbBase& frame = *g_frame;
    for (auto _ : state) {
        OvbSimAdvance(50);
        frame.Timer1_Timer();
        Repaint();
    }
}
BENCHMARK(BM_RegisterWindowsPoll50ms)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RegisterWindowsPollAllChanged(benchmark::State& state) {
    ovb::OvbBase& frame = *g_frame;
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
        frame.Timer1_Timer();
        Repaint();
    }
}
BENCHMARK(BM_RegisterWindowsPollAllChanged)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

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
    QApplication app(argc, argv);
    // A live default board: in RUN, its partners counting and mailing.
    OvbSimConfigure("clock=manual");
    ovb::ModalHook = [](QDialog& d) {
        if (auto* splash = qobject_cast<ovb::OvbOpning*>(&d)) splash->Timer1_Timer();
        else if (auto* box = qobject_cast<ovb::OvbMsgBox*>(&d)) box->No->click();
    };
    ovb::StdMsgBoxHook = [](const QString&, const QString& text) {
        std::fprintf(stderr, "editor_windows_bench: %s\n", text.toLocal8Bit().constData());
    };
    ovb::OvbBase frame;
    g_frame = &frame;
    frame.Form_Load();  // opens the 16-bit register window
    frame.Timer1.stop();  // the benchmark runs the ticks
    frame.showMaximized();
    frame.WinSW_Click(4);
    frame.WinSW_Click(5);
    frame.WinSW_Click(6);
    for (const auto& w : ovb::Ovb().MailWin) {
        if (!w) {
            std::fprintf(stderr, "editor_windows_bench: a mail window did not open\n");
            return 1;
        }
        w->timer().stop();  // likewise
    }
    if (!ovb::Ovb().Reg16Win || !ovb::Ovb().Reg64Win) {
        std::fprintf(stderr, "editor_windows_bench: a register window did not open\n");
        return 1;
    }
    Repaint();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_frame = nullptr;
    return 0;
}
