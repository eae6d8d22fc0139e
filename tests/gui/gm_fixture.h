// Fixture of the GM window tests: a reset network with zeroed GM, the
// notices replaced by recorders, the write dialog shown without its modal
// loop, and helpers to open windows and point at bytes.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QString>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Beep.h"
#include "GmPane.h"
#include "GmWin_ORG.h"
#include "Notices.h"
#include "SimGlobals.h"
#include "VbColor.h"
#include "WWinGM.h"

namespace ovr::test {

// Lets GM window tests run without a user. The hooks installed in SetUp capture this fixture and
// write to its counters and records, which a test reads after driving a window through open,
// pointAt and doubleClick. TearDown must detach those hooks before the fixture is destroyed.
class GmFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSim();
        ResetBeepCount();
        Network& n = net();
        n.LSI_Power_On_Preset();
        n.LSI_System_Reset();
        for (int s = 1; s <= 4; ++s) std::memset(n.Chip[s].GM, 0, sizeof n.Chip[s].GM);
        // Counts before calling duringLockNotice, so a callback already sees the present notice
        // included.
        RlockCommentTestHook = [this] {
            ++lockNotices;
            if (duringLockNotice) duringLockNotice();
        };
        JustMsgTestHook = [this](const QString& t) { messages.push_back(t); };
        // The form's fields are copied before duringDialog runs, so whatever the callback changes
        // on the form does not alter the recorded values.
        WWinGMForm().ShowHook = [this] {
            WWinGM& d = WWinGMForm();
            ++dialogs;
            seenWdata = d.Wdata;
            seenWaddress = d.Waddress;
            seenMyIc = d.MyIc;
            seenPSsel = d.PSsel;
            seenTop = d.y();
            if (duringDialog) duringDialog(d);
        };
    }

    void TearDown() override {
        // The hooks go first, so nothing triggered while the windows are disposed can reach the
        // recorders.
        RlockCommentTestHook = nullptr;
        JustMsgTestHook = nullptr;
        WWinGMForm().ShowHook = nullptr;
        // A QPointer turns null when its window is deleted, so windows destroyed during the test
        // are skipped.
        for (auto& w : windows)
            if (w) w->dispose();
        // Flushes pending deleteLater requests here, as they would otherwise wait for an event
        // loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static Network& net() { return Sim().net; }
    // Runs what the windows left for after the present event (the read-lock
    // notice).
    static void deliver() { QCoreApplication::sendPostedEvents(); }

    // Sets a station's SA and OWN switches and resets it (clears its registers).
    static void stationArea(int st, int sa, int own) {
        net().SaSwitch[st] = static_cast<Byte>(sa);
        net().OwnSwitch[st] = static_cast<Byte>(own);
        // Comes last so that the reset runs with the new switch values in place.
        net().LSI_Station_Reset(st);
    }
    static Byte& scrHigh(int st) { return net().RegH(st, Reg::SCR); }
    // Any ps other than 0 selects SWRCR. The reference lets a test write the register directly.
    static Byte& lock(int st, int ps) { return net().RegL(st, ps == 0 ? Reg::PWRCR : Reg::SWRCR); }

    GmWin_ORG* open(int st, int ps) {
        auto* w = new GmWin_ORG;
        // The tag is the station digit followed by the ps digit, so open(2, 1) gives "21"; it is
        // set before Form_Setup runs.
        w->setTag(QString::number(st) + QString::number(ps));
        w->Form_Setup();
        Sim().GmWin[st][ps] = w;
        windows.push_back(w);
        return w;
    }

    static GmPane& hexPane(GmWin_ORG* w) { return *w->findChild<GmPane*>("GmHexWin"); }
    static GmPane& ascPane(GmWin_ORG* w) { return *w->findChild<GmPane*>("GmAscWin"); }
    template <class T>
    static T* child(GmWin_ORG* w, const char* name) {
        return w->findChild<T*>(name);
    }

    static void mouseMove(QWidget* w, int x, int y) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        // sendEvent delivers synchronously, so the handlers have finished on return.
        QApplication::sendEvent(w, &e);
    }
    static void doubleClick(QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(100, 100), w->mapToGlobal(QPointF(100, 100)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Points at GM byte i over its hex cell (or its character cell).
    static void pointAt(GmWin_ORG* w, int i, bool asciiPane = false) {
        GmPane& pane = asciiPane ? ascPane(w) : hexPane(w);
        const QPoint c = pane.cellPos(i);
        // The event goes to the window, so the cell position is shifted by the pane's origin and
        // border, plus one pixel. With pane x 10, border 2 and cell x 30, the pointer lands at 43.
        mouseMove(w, pane.x() + GmPane::BorderWidth + c.x() + 1, pane.y() + GmPane::BorderWidth + c.y() + 1);
    }

    static QRgb red() { return VbColor(VbRed).rgb(); }
    static QRgb blue() { return VbColor(VbBlue).rgb(); }
    static QRgb normal() { return VbColor(VbButtonText).rgb(); }

    int lockNotices = 0;
    std::function<void()> duringLockNotice;
    std::vector<QString> messages;
    int dialogs = 0;
    QString seenWdata;
    // The -1 values mark that no dialog has been recorded yet.
    int seenWaddress = -1, seenMyIc = -1, seenPSsel = -1, seenTop = 0;
    std::function<void(WWinGM&)> duringDialog;
    std::vector<QPointer<GmWin_ORG>> windows;
};

}  // namespace ovr::test
