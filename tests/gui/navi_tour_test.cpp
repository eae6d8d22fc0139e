// The shipped guided tour: every topic of the list opens in the guide, every
// page can be reached, and every line fits the guide's text box.
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "FakeFrameServices.h"
#include "Navi.h"
#include "SimGlobals.h"
#include "settings/SettingsFile.h"

using namespace ovr;

namespace {

// Walks the shipped data as a user would: opens the topic list once to count its topics, then
// starts each one and pages through its guide. The list's test hook acts while the list is
// showing, so the guide it starts can be inspected after NaviListWindow_Form_Refresh returns. Both
// windows share global state, which the fixture resets before and after.
class ShippedTour : public ::testing::Test {
protected:
    std::unique_ptr<test::FakeFrameServices> frame;
    void SetUp() override {
        ResetSim();
        NaviResetForTests();
        DefSet_Setting_from_File(std::string(OV_DATA_DIR) + "/OvrinVDef.txt", Sim().DefSetBuf);
        frame = std::make_unique<test::FakeFrameServices>();
        SetNaviDataFolder(std::string(OV_DATA_DIR) + "/" + NaviFolderName);
    }
    void TearDown() override {
        NaviResetForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        ResetSim();
    }
};

}  // namespace

TEST_F(ShippedTour, EveryTopicOpensAndEveryLineFits) {
    // Stays -1 if the hook never runs, so the check below fails instead of passing with nothing
    // tested.
    int topics = -1;
    NaviListModalTestHook = [&](NaviListWindow& w) {
        topics = w.TITLE->count();
        w.CanselSW_Click();
    };
    Sim().NaviActive = VbTrue;
    NaviListWindow_Form_Refresh();
    ASSERT_GE(topics, 5);

    for (int t = 0; t < topics; ++t) {
        bool error = true;
        NaviListModalTestHook = [&](NaviListWindow& w) {
            w.TITLE->setCurrentRow(t);
            w.NstartSW_Click();
            error = w.errorPage();
        };
        Sim().NaviActive = VbTrue;
        NaviListWindow_Form_Refresh();
        ASSERT_FALSE(error) << "topic " << t + 1;
        NaviWindow* g = NaviWindowNow();
        ASSERT_NE(g, nullptr) << "topic " << t + 1;
        EXPECT_GE(NaviPages, 5) << "topic " << t + 1;
        // Restarts add up over the loop, one per started topic, so index 0 expects 1.
        EXPECT_EQ(frame->restarts, t + 1);

        for (int p = 0; p < NaviPages; ++p) {
            ASSERT_EQ(g->NaviPage, p);
            for (NaviLineBox* box : {g->SD1, g->SD2}) {
                const QString text = box->plainText();
                EXPECT_FALSE(text.isEmpty()) << "topic " << t + 1 << " page " << p + 1;
                EXPECT_FALSE(text.contains(QChar(0xFFFD))) << "topic " << t + 1 << " page " << p + 1;
                EXPECT_LE(QFontMetricsF(box->font()).horizontalAdvance(text), box->width())
                    << "topic " << t + 1 << " page " << p + 1 << ": " << text.toStdString();
            }
            // Clicked on the last page too, where there is no further page and NextSW must be
            // disabled afterwards.
            g->NextSW_Click();
        }
        EXPECT_FALSE(g->NextSW->isEnabled());
        g->NaviEndSW_Click();
        // No event loop runs between topics, so the ended guide's deferred deletion is delivered
        // by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
