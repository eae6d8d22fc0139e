// The register windows' share of a Run timer event: Reg16_Refresh and
// Reg64_Refresh of the three stations' windows after the registers changed,
// with and without the painting that follows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "Reg16_ORG.h"
#include "Reg64_ORG.h"
#include "SimGlobals.h"
#include "settings/SettingsFile.h"

namespace {

using namespace ovr;

struct Windows {
    QMainWindow frame;
    QMdiArea* area = new QMdiArea;
    Reg16_ORG* r16[4] = {};
    Reg64_ORG* r64[4] = {};

    Windows() {
        ResetSim();
        DefSet_Setting_from_File(std::string(OV_DATA_DIR) + "/OvrinVDef.txt", Sim().DefSetBuf);
        Sim().net.setSettings(Sim().DefSetBuf);
        Sim().net.rng().setFixedSeed(1);
        Sim().net.LSI_Power_On_Preset();
        Sim().net.LSI_System_Reset();
        frame.setCentralWidget(area);
        frame.resize(1600, 1000);
        frame.show();
        Sim().mdi = area;
        for (int n = 1; n <= 3; ++n) {
            r16[n] = new Reg16_ORG;
            Sim().Reg16Win[n] = r16[n];
            r16[n]->setTag(QString::number(n));
            r16[n]->Form_Setup();
            r16[n]->setTopLeft(0, 238 * (n - 1));
            r16[n]->showForm();
            r64[n] = new Reg64_ORG;
            Sim().Reg64Win[n] = r64[n];
            r64[n]->setTag(QString::number(n));
            r64[n]->Form_Setup();
            r64[n]->setTopLeft(437 + 155 * (n - 1), 0);
            r64[n]->showForm();
        }
        QApplication::processEvents();
    }
    ~Windows() {
        for (int n = 1; n <= 3; ++n) {
            delete r16[n];
            delete r64[n];
        }
        Sim().mdi = nullptr;
        QApplication::processEvents();
    }

    // Every register byte of every station changes.
    static void changeAll(int i) {
        for (int n = 1; n <= 3; ++n) {
            ChipMemory& c = Sim().net.Chip[n];
            for (Byte& b : c.Reg16) b = static_cast<Byte>(b + 1 + i);
            for (int k = 0; k < 56; ++k) c.Reg64[k] = static_cast<Byte>(c.Reg64[k] + 3 + i);
        }
    }
    void refresh() {
        for (int n = 1; n <= 3; ++n) {
            r16[n]->Reg16_Refresh();
            r64[n]->Reg64_Refresh();
        }
    }
};

void BM_RegRefresh_AllBytesChange(benchmark::State& state) {
    Windows w;
    int i = 0;
    for (auto _ : state) {
        Windows::changeAll(i++);
        w.refresh();
        if (state.range(0)) QApplication::processEvents();
    }
    state.SetLabel(state.range(0) ? "refresh + paint" : "refresh only");
}
BENCHMARK(BM_RegRefresh_AllBytesChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// As a running network changes them: 79 ticks between refreshes.
void BM_RegRefresh_RunningNetwork(benchmark::State& state) {
    Windows w;
    for (auto _ : state) {
        state.PauseTiming();
        for (int t = 0; t < 79; ++t) Sim().net.LSI_Step();
        state.ResumeTiming();
        w.refresh();
        QApplication::processEvents();
    }
    state.SetLabel("refresh + paint");
}
BENCHMARK(BM_RegRefresh_RunningNetwork)->Unit(benchmark::kMicrosecond);

// Nothing changed: the cost of an idle refresh.
void BM_RegRefresh_Idle(benchmark::State& state) {
    Windows w;
    for (auto _ : state) w.refresh();
}
BENCHMARK(BM_RegRefresh_Idle)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
