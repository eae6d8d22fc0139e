// A board panel that records the lamp and pin calls the core makes, in order.
#pragma once

#include <string>
#include <vector>

#include "Ports.h"

namespace ovr::test {

// Test doubles for the panel and frame ports, which note calls and drive no widgets or timers. The
// panel puts its calls into one list of strings, so the order between different lamps and pins is
// kept. The frame keeps clicks, beeps and tabs apart, so the order between those kinds is lost.
class RecordingPanel : public PanelPort {
public:
    std::vector<std::string> calls;
    void clear() { calls.clear(); }

    void Hard_B_PO_LED(int s) override { add("PO_LED", s); }
    void Hard_B_INT_SET(int s) override { add("INT_SET", s); }
    void Hard_B_MON_ON(int s) override { add("MON_ON", s); }
    void Hard_B_MON_OFF(int s) override { add("MON_OFF", s); }
    void Hard_B_LCARE_ON(int s) override { add("LCARE_ON", s); }
    void Hard_B_LCARE_OFF(int s) override { add("LCARE_OFF", s); }
    void Hard_B_MCARE_ON(int s) override { add("MCARE_ON", s); }
    void Hard_B_MCARE_OFF(int s) override { add("MCARE_OFF", s); }
    void Hard_B_PING_ON(int s) override { add("PING_ON", s); }
    void Hard_B_PING_OFF(int s) override { add("PING_OFF", s); }
    // Calls without an argument are stored as the bare name, with no brackets.
    void Hard_B4_DONA_ON() override { calls.push_back("DONA_ON"); }
    void Hard_B4_DONA_OFF() override { calls.push_back("DONA_OFF"); }
    void Hard_B4_PIO_CHANGE() override { calls.push_back("PIO_CHANGE"); }
    // The entry drops "Restart": a call with 2 is stored as B_TIMER(2).
    void B_Timer_Restart(int b) override { add("B_TIMER", b); }

private:
    // Hard_B_PO_LED(1) becomes "PO_LED(1)", with no spaces, so expected strings must match that
    // form.
    void add(const char* name, int s) { calls.push_back(std::string(name) + "(" + std::to_string(s) + ")"); }
};

// Records the frame's side of an interrupt stop.
class RecordingFrame : public FramePort {
public:
    std::vector<int> clicks;
    int beeps = 0;
    // Set from outside to choose what RegHintOpen answers; RegHint_Set_Tab records its tab
    // whatever the value.
    bool hintOpen = false;
    std::vector<int> tabs;
    void BaseBoard_TimeScale_Click(int index) override { clicks.push_back(index); }
    void Beep() override { ++beeps; }
    bool RegHintOpen() const override { return hintOpen; }
    void RegHint_Set_Tab(int t) override { tabs.push_back(t); }
};

}  // namespace ovr::test
