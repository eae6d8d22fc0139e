// The close question and the two fatal exits.
#include "FrameFixture.h"
#include "DefSet.h"
#include "WWinGM.h"

using namespace ovr;
using namespace ovr::test;

namespace {

// Each test begins with the frame already brought up. A failed assertion in SetUp is fatal, so the
// test body is then not run at all.
class Exit : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(Start(NoWindowSettings()));
    }
};

TEST_F(Exit, CloseQuestionNoKeepsEverythingRunning) {
    answer = QMessageBox::No;
    // Chosen before the close, so the run mode and timer interval checked at the end show that a
    // refused close leaves the run as it was.
    frame->TimeScale_Click(2);
    frame->close();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(messages[0].title, frame->windowTitle());
    EXPECT_EQ(messages[0].text, QString::fromUtf8("RiruvOZ\u3000アプリケーションを終了しますか ?"));
    EXPECT_EQ(messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->Timer1.isActive());
    EXPECT_EQ(Sim().RunMode, 2);
    EXPECT_EQ(frame->Timer1.interval(), 300);
}

TEST_F(Exit, CloseQuestionYesHidesTheSmallFormsAndEndsWithZero) {
    // The forms that System_End hides, shown (without their modal loop).
    OpningForm().show();
    RlockCommentForm().show();
    JustMsgForm().show();
    DefSetForm().show();
    WWinGMForm().show();
    answer = QMessageBox::Yes;
    Integer cancel = 0;
    // Called directly, without a close event. Cancel goes in as 0 and must still be 0 afterwards,
    // since a nonzero value would refuse the unload.
    frame->Form_QueryUnload(cancel, 0);
    EXPECT_EQ(cancel, 0);
    // Compares the whole list, so a second exit request would fail as well as a wrong code.
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_FALSE(OpningForm().isVisible());
    EXPECT_FALSE(RlockCommentForm().isVisible());
    EXPECT_FALSE(JustMsgForm().isVisible());
    EXPECT_FALSE(DefSetForm().isVisible());
    EXPECT_FALSE(WWinGMForm().isVisible());
}

// Goes through close(), so it also covers the way from the window's close event to the question.
TEST_F(Exit, ClosingTheFrameWithYesEnds) {
    answer = QMessageBox::Yes;
    frame->close();
    EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(Exit, SettingsFileExitThroughTheSharedEntry) {
    // The exit reaches the test as a FatalExit exception, so control returns here and the recorded
    // message and exit code can be checked.
    EXPECT_THROW(BaseBoard_FERROR(), FatalExit);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(messages[0].text,
              QString::fromUtf8(" 設定ファイルまたは設定ファイルが保存されているフォルダーに異常があります。\r"
                                " オリジナルディスクから\u3000OvrinVDef.txt\u3000をプログラムの入っているフォル"
                                "ダーにコピーしてください。 "));
    EXPECT_EQ(exits, std::vector<int>{1});
}

TEST_F(Exit, UnexpectedErrorExitThroughTheSharedEntry) {
    struct Case {
        int number;
        const char* shown;
    };
    // A number that is not negative gets a leading space where the minus sign would stand: 5 gives
    // " 5", 0 gives " 0", -3 gives "-3".
    static const Case cases[] = {{0, " 0"}, {5, " 5"}, {-3, "-3"}, {32767, " 32767"}};
    for (const Case& c : cases) {
        // Both lists grow with every exit, so without clearing them the second case would find two
        // messages.
        messages.clear();
        exits.clear();
        EXPECT_THROW(BaseBoard_PRG_ERROR(c.number), FatalExit);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(" アプリケーションに予期せぬエラーが発生しました。") +
                                        QString::fromLatin1(c.shown) +
                                        QString::fromUtf8("\r .........アプリケーションは、強制終了します。 "));
        EXPECT_EQ(exits, std::vector<int>{1});
    }
}

TEST_F(Exit, SettingsCommandFailureEndsThroughTheUnexpectedErrorExit) {
    // Throws in place of the dialog's showing. The command must turn std::out_of_range into error
    // number 9 and end through the fatal exit, not let the exception out.
    BaseBoard::DialogExecHook = [](QDialog&) { throw std::out_of_range("x"); };
    EXPECT_THROW(frame->DefoltSet_Click(), FatalExit);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, PrgErrorText(9));
    EXPECT_EQ(exits, std::vector<int>{1});
}

TEST_F(Exit, SettingsCommandShowsTheDialog) {
    frame->DefoltSet_Click();
    EXPECT_EQ(dialogShows, 1);
    EXPECT_TRUE(exits.empty());
}

}  // namespace
