// The main timer's event with all six GM windows open in the frame's MDI
// area (offscreen): 79 ticks, then the refresh of every open GM window, with
// GM bytes changing every event.
//
//   BM_TimerEvent/<n>          79 ticks + n changed bytes per window + refresh
//   BM_TimerEventPainted/<n>   the same, then the paint the refresh asked for
//   BM_Refresh/<n>             the refresh alone
//   BM_Ticks79                 the ticks alone
#include <QApplication>
#include <QMdiArea>
#include <cstring>

#include <benchmark/benchmark.h>

#include "GmWin_ORG.h"
#include "SimGlobals.h"
#include "settings/SettingsFile.h"

namespace {

using namespace ovr;

unsigned g_phase = 0;

// Changes n GM bytes of every memory-mode station, a different run of them
// and a different value at every call.
void ChangeBytes(int n) {
    ++g_phase;
    for (int s = 1; s <= 3; ++s) {
        Byte* gm = Sim().net.Chip[s].GM;
        const int start = static_cast<int>((g_phase * 67u + 131u * s) % 512u);
        for (int k = 0; k < n; ++k) gm[(start + k) % 512] = static_cast<Byte>(gm[(start + k) % 512] + 1 + (g_phase & 7));
    }
}

void Ticks79() {
    for (int slot = 0; slot < 79; ++slot)
        if (Sim().RunMode == 0) Sim().net.LSI_Step();
}

// As the frame's refresh of the memory windows does it, GM windows only.
void RefreshGmWindows() {
    for (int n = 1; n <= 3; ++n)
        for (int ps = 0; ps < 2; ++ps)
            if (Sim().GmWinOpen[n][ps] && Sim().GmWin[n][ps]) Sim().GmWin[n][ps]->GM_Refresh();
}

void BM_TimerEvent(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Ticks79();
        ChangeBytes(n);
        RefreshGmWindows();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_TimerEvent)->Arg(0)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

void BM_TimerEventPainted(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Ticks79();
        ChangeBytes(n);
        RefreshGmWindows();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TimerEventPainted)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

void BM_Refresh(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ChangeBytes(n);
        state.ResumeTiming();
        RefreshGmWindows();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_Refresh)->Arg(0)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

void BM_Ticks79(benchmark::State& state) {
    for (auto _ : state) Ticks79();
}
BENCHMARK(BM_Ticks79)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    SimState& sim = Sim();
    DefSet_Setting_from_File(std::string(OV_DATA_DIR) + "/OvrinVDef.txt", sim.DefSetBuf);
    sim.net.LSI_Power_On_Preset();
    sim.net.LSI_System_Reset();
    for (int s = 1; s <= 3; ++s) sim.net.RegH(s, Reg::SCR) |= SCR::START;

    auto* area = new QMdiArea;
    area->resize(1600, 1000);
    area->show();
    sim.mdi = area;
    for (int n = 1; n <= 3; ++n) {
        for (int ps = 0; ps < 2; ++ps) {
            auto* w = new GmWin_ORG;
            w->setTag(QString::number(n) + QString::number(ps));
            w->Form_Setup();
            w->setTopLeft(ps == 0 ? 133 : 326, 476 * (n - 1));
            w->showForm();
            sim.GmWin[n][ps] = w;
        }
    }
    QCoreApplication::processEvents();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (int n = 1; n <= 3; ++n)
        for (int ps = 0; ps < 2; ++ps)
            if (sim.GmWin[n][ps]) sim.GmWin[n][ps]->dispose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete area;
    return 0;
}
