// A board panel on the shipped settings, without a frame: the network reset
// and wired to the panel, the panel's lamp timers on a clock the test moves.
// Each test gets a panel of its own.
#pragma once

#include <QComboBox>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "Beep.h"
#include "Cursors.h"
#include "FrameFixture.h"
#include "Hard.h"
#include "HardPictures.h"
#include "PartBox.h"
#include "SimGlobals.h"

namespace ovr::test {

class PanelFixture : public ::testing::Test {
protected:
    long long now = 0;
    Hard* panel = nullptr;

    void SetUp() override {
        ResetSim();
        ResetBeepCount();
        Sim().DefSetBuf = ShippedSettings();
        Sim().net.setPanel(&HardPanelPort());
        panel = &HardForm();
        panel->setLampClock([this] { return now; });
        Sim().net.LSI_Power_On_Preset();
        Sim().net.LSI_System_Reset();
    }

    void TearDown() override {
        if (Sim().net.panel() == &HardPanelPort()) Sim().net.setPanel(nullptr);
        if (panel) panel->dispose();
        PumpDeferredDeletes();
        ResetSim();
    }

    Network& net() { return Sim().net; }

    // Moves the test clock on and lets the lamp timers run.
    void Advance(long long ms) {
        now += ms;
        panel->B_Timer_Check();
    }

    // Shows the panel (which runs the full redraw) and lets it paint.
    void ShowPanel() {
        panel->showForm();
        QCoreApplication::processEvents();
    }

    static const QPixmap* Pic(PicSet set, int k) { return &Picture(set, k); }
};

// The pointer a widget shows: "arrow", "click" or "double".
inline std::string PointerOf(const QWidget* w) {
    if (!w->testAttribute(Qt::WA_SetCursor)) return "arrow";
    const qint64 key = w->cursor().pixmap().cacheKey();
    if (key == ClickCursor().pixmap().cacheKey()) return "click";
    if (key == DblClickCursor().pixmap().cacheKey()) return "double";
    return "other";
}

}  // namespace ovr::test
