// The GM windows' tests: one simulated board opened as the editor opens it
// (its clock still, its partners idle), GM windows created as the frame
// creates them, the read-lock notice counted and closed, and pointing by the twips of
// a column and a row.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdio>
#include <memory>

#include "EditorFixture.h"
#include "GmPane.h"
#include "OvbGmWin_ORG.h"
#include "OvbRlockComment.h"
#include "OvbWWinGM.h"
#include "VbColor.h"

namespace ovb::test {

// A key pressed and released on a widget.
inline void KeyPress(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// An offset as the library's call log writes it ("0x004").
inline std::string Hex3(int offset) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%03X", offset);
    return buf;
}

class GmTest : public EditorTest {
protected:
    // The read-lock notice's showings, where each was placed (pixels).
    std::vector<QPoint> notices;
    // Runs inside a notice's showing (the poll keeps firing under it).
    std::function<void()> duringNotice;
    // Acts in the user's place on the GM write dialog; default: leaves it
    // (which counts as Cancel).
    std::function<void(OvbWWinGM&)> onWrite;

    void SetUp() override {
        EditorTest::SetUp();
        Configure("count=1");
        OvbPciBoard_Board_Open();
        ASSERT_GT(Ovb().BoardHandle, 0);
        onModal = [this](QDialog& d) {
            if (auto* notice = qobject_cast<OvbRlockComment*>(&d)) {
                notices.push_back(notice->pos());
                if (duringNotice) duringNotice();
                notice->OKSW_Click();
            } else if (auto* dlg = qobject_cast<OvbWWinGM*>(&d)) {
                if (onWrite) onWrite(*dlg);
            }
        };
        OvbWWinGMForm().WriteAcc = 0;
    }
    void TearDown() override {
        for (auto& w : Ovb().GmWin) delete w.data();
        OvbRlockComment_System_End();
        OvbWWinGMForm().hide();
        OvbWWinGMForm().WriteAcc = 0;
        EditorTest::TearDown();
    }

    // Opens GM window winNo as the frame does.
    OvbGmWin_ORG& open(int winNo) {
        Ovb().GmWinOpen[winNo] = VbTrue;
        auto* w = new OvbGmWin_ORG;
        Ovb().GmWin[winNo] = w;
        w->setTag(QString::number(winNo));
        w->Form_Setup();
        return *w;
    }

    static void poke(int offset, int value) { ASSERT_EQ(OvbSimPoke(0, offset, value), 0); }
    static int peek(int offset) { return OvbSimPeek(0, offset); }
    static void pokeDword(int offset, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) poke(offset + k, static_cast<int>((v >> (8 * k)) & 0xFF));
    }
    static std::uint32_t peekDword(int offset) {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(peek(offset + k)) << (8 * k);
        return v;
    }

    // The pointer on pointing column col and row row (both before the
    // window takes off its 7 columns and 7 rows).
    static void pointAt(OvbGmWin_ORG& w, int col, int row) {
        w.Form_MouseMove(0, 0, static_cast<float>(105 * col - 80), static_cast<float>(195 * row + 40));
    }
    // The pointer on the middle of the hex (or character) cell of GM byte i,
    // as the desktop reports it, in pixels.
    static void pointAtCell(OvbGmWin_ORG& w, int i, bool ascii = false) {
        ovr::GmPane* pane = ascii ? w.ascPane() : w.hexPane();
        const QPoint in = pane->cellPos(i) + QPoint(ovr::GmPane::BorderWidth + 3, ovr::GmPane::BorderWidth + 6);
        const QPointF at = pane->mapTo(&w, in);
        QMouseEvent e(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    }
    static void doubleClick(OvbGmWin_ORG& w) {
        const QPointF at(100, 100);
        QMouseEvent e(QEvent::MouseButtonDblClick, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    }
};

}  // namespace ovb::test
