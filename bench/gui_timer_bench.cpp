// One Run event of the frame's main timer: 79 ticks of the network and the
// refresh of every open GM and register window, offscreen, with every window
// the frame can open shown (the board panel among them).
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

// The same with the board panel's lamps switching at every event: the PO
// lamps and interrupt lines of the three memory-mode stations, every MON
// and PING lamp, LCARE, MCARE and DONA, each on one event and off the next.
void BM_RunTimerEventLampsSwitching(benchmark::State& state) {
    ovr::BaseBoard& frame = *g_frame;
    ovr::Network& net = ovr::Sim().net;
    bool on = false;
    for (auto _ : state) {
        if (ovr::Sim().RunMode != 0) frame.TimeScale_Click(0);
        on = !on;
        for (int s = 1; s <= 3; ++s) {
            net.LSI_Reg16_Write_Low(s, ovr::Reg::SSR, static_cast<ovr::Byte>(on ? 0x35 : 0x3A));
            net.IntLine[s] = static_cast<ovr::Byte>(on ? s : 0);
            net.Hard_B_INT_SET(s);
            if (on) {
                net.Hard_B_LCARE_ON(s);
                net.Hard_B_MCARE_ON(s);
            } else {
                net.Hard_B_LCARE_OFF(s);
                net.Hard_B_MCARE_OFF(s);
            }
        }
        for (int s = 1; s <= 4; ++s) {
            if (on) {
                net.Hard_B_MON_ON(s);
                net.Hard_B_PING_ON(s);
            } else {
                net.Hard_B_MON_OFF(s);
                net.Hard_B_PING_OFF(s);
            }
        }
        if (on) net.Hard_B4_DONA_ON();
        else net.Hard_B4_DONA_OFF();
        frame.Timer1_Timer();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RunTimerEventLampsSwitching)->Unit(benchmark::kMicrosecond);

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
