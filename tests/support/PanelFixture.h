// A board panel on the shipped settings, without a frame: the network reset
// and wired to the panel, the panel's lamp timers on a clock the test moves.
// Each test gets a panel of its own.
#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>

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

// Mouse events as the window system delivers them, at (3, 3) of the widget.
inline void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF at(3, 3);
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
inline void Press(QWidget* w, Qt::MouseButton b = Qt::LeftButton) { Mouse(w, QEvent::MouseButtonPress, b, b); }
inline void Release(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
    Mouse(w, QEvent::MouseButtonRelease, b, Qt::NoButton);
}
inline void Click(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
    Press(w, b);
    Release(w, b);
}
// A double-click up to its second press (the button still down).
inline void DoublePress(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
    Click(w, b);
    Mouse(w, QEvent::MouseButtonDblClick, b, b);
}
inline void DoubleClick(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
    DoublePress(w, b);
    Release(w, b);
}

// The user picks item v of a list (the list's own popup does just this).
inline void Choose(QComboBox* list, int v) {
    list->setCurrentIndex(v);
    emit list->activated(v);
}

}  // namespace ovr::test
