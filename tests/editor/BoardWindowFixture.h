// Window tests over one simulated board: the board opened as start-up opens
// it (stopped, manual clock, idle partners unless a test asks otherwise),
// the windows a test opens disposed at its end, and the library's call log
// read back as the writes the editor made.
#pragma once

#include <QCoreApplication>
#include <QPointer>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "MdiForm.h"

namespace ovb::test {

class BoardWindowTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        OpenBoard("board0=01,02,3,stop");
    }
    void TearDown() override {
        for (auto& w : windows_)
            if (w) w->dispose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorTest::TearDown();
    }

    // A fresh library with this board configuration, the board opened.
    void OpenBoard(const std::string& config) {
        ResetOvb();
        Configure(config);
        ASSERT_FALSE(OpenEnds());
        ASSERT_GT(Ovb().BoardHandle, 0);
        ClearLog();
    }

    // Forgets the calls so far (the board keeps its state).
    static void ClearLog() { logStart_ = CallLines().size(); }

    // The calls since ClearLog whose line starts with prefix, without the
    // handle and the result: "OvbWriteByte 0x600 0x41".
    static std::vector<std::string> Calls(const std::string& prefix) {
        std::vector<std::string> out;
        const auto lines = CallLines();
        for (size_t i = logStart_; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            if (l.rfind(prefix, 0) != 0) continue;
            // name handle offset [value] -> result
            std::istringstream in(l);
            std::string name, handle, offset, value;
            in >> name >> handle >> offset >> value;
            std::string s = name + " " + offset;
            if (name.rfind("OvbWrite", 0) == 0) s += " " + value;
            out.push_back(s);
        }
        return out;
    }
    static std::vector<std::string> Writes() { return Calls("OvbWrite"); }
    static size_t Reads() { return Calls("OvbRead").size(); }

    static int Peek(int offset) { return OvbSimPeek(0, offset); }
    static void Poke(int offset, int value) { ASSERT_EQ(OvbSimPoke(0, offset, value), 0); }

    template <class W>
    W* Keep(W* w) {
        windows_.push_back(w);
        return w;
    }

private:
    std::vector<QPointer<ovr::MdiForm>> windows_;
    static inline size_t logStart_ = 0;
};

}  // namespace ovb::test
