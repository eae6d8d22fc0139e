// The editor frame: start-up, the status line and MON lamp, the tool bar's
// switches, the reset question and the close.
#include "FrameFixture.h"
#include "OvbRlockComment.h"
#include "RegHint.h"

namespace ovb::test {
namespace {

TEST_F(FrameTest, StartUpShowsSplashBeforeTouchingTheLibrary) {
    Configure("board0=01,02,3,stop");
    bool splashFirst = false;
    // A copy of the fixture's handler, taken before onModal is replaced. The new handler passes
    // every dialog on to it; calling onModal there would call itself without end.
    const auto inner = onModal;
    onModal = [&](QDialog& d) {
        // The call log is looked at while the splash is up; a single library call before that
        // makes it non-empty.
        if (qobject_cast<OvbOpning*>(&d)) splashFirst = CallLines().empty();
        inner(d);
    };
    frame = std::make_unique<OvbBase>();
    // Between construction and Form_Load the tool bar is disabled, so no switch can act before the
    // board is ready.
    EXPECT_FALSE(frame->MainSwArea()->isEnabled());
    frame->Form_Load();
    EXPECT_TRUE(splashFirst);
    EXPECT_EQ(asked, QStringList{QString::fromUtf8(OvbBase::ClearQuestion)});
    EXPECT_EQ(Ovb().MsgCaption, QString::fromUtf8(" 選択してください "));
    // No: nothing written; the tool bar and the poll run.
    EXPECT_TRUE(CallsOf("OvbWrite").empty());
    EXPECT_TRUE(frame->MainSwArea()->isEnabled());
    EXPECT_TRUE(frame->Timer1.isActive());
    EXPECT_EQ(frame->Timer1.interval(), 50);
    // Station numbers are masked to 0 to 63, so 255 matches none of them and the first poll is
    // bound to write the label.
    EXPECT_EQ(frame->LastSA, 255);
}

TEST_F(FrameTest, YesToTheClearOfferClearsTheChipMemory) {
    // Must be set before Start(), because the question comes up during start-up.
    answer = [](OvbMsgBox&) { return true; };
    Start();
    EXPECT_EQ(CallsOf("OvbWriteDWord").size(), 514u);
    EXPECT_EQ(OvbSimPeek(0, 0x100), 0);
}

TEST_F(FrameTest, StatusLineFollowsTheBoard) {
    Start();
    struct Case {
        // bcrL carries the station in its low six bits and the speed in the top two: 00 EXC, 01
        // 3Mbps, 10 6Mbps, 11 12Mbps. bcrH carries OWN in its low six bits. Bit 7 of scrH alone
        // decides monitor mode: 81H sets it, 01H does not.
        Byte bcrL, bcrH, scrH;
        const char *sa, *own, *bps;
        bool gmm;
    } cases[] = {
        {0x40 | 0x09, 0x00, 0x00, "MySA. =09H( 9)", "MyOwn.=00H( 0)", "  BPS = 3Mbps", false},
        {0xC0 | 0x0A, 0x3F, 0x00, "MySA. =0AH(10)", "MyOwn.=3FH(63)", "  BPS =12Mbps", false},
        {0x80 | 0x3F, 0x05, 0x80, "MySA. =3FH(63)", "MyOwn.=05H( 5)", "  BPS = 6Mbps", true},
        {0x00 | 0x01, 0x02, 0x81, "MySA. =01H( 1)", "MyOwn.=02H( 2)", "  BPS = EXC  ", true},
        {0xC0 | 0x01, 0x02, 0x01, "MySA. =01H( 1)", "MyOwn.=02H( 2)", "  BPS =12Mbps", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sa);
        OvbSimPoke(0, 0x498, c.bcrL);
        OvbSimPoke(0, 0x499, c.bcrH);
        OvbSimPoke(0, 0x44D, c.scrH);
        // The poll is called directly, so the test does not depend on the 50 ms timer.
        frame->Timer1_Timer();
        // While in monitor mode the SA and OWN labels keep following, hidden.
        EXPECT_EQ(frame->SaDisp->text(), QString::fromLatin1(c.sa));
        EXPECT_EQ(frame->OwnDisp->text(), QString::fromLatin1(c.own));
        EXPECT_EQ(frame->BpsDisp->text(), QString::fromLatin1(c.bps));
        // isHidden() tells whether the label itself was hidden; isVisible() would also depend on
        // its parents being shown.
        EXPECT_EQ(frame->GmmDisp->isHidden(), !c.gmm);
        EXPECT_EQ(frame->SaDisp->isHidden(), c.gmm);
        EXPECT_EQ(frame->OwnDisp->isHidden(), c.gmm);
        EXPECT_EQ(Ovb().GmmMode, vbFlag(c.gmm));
        EXPECT_EQ(Ovb().StationSA, c.bcrL & 0x3F);
        EXPECT_EQ(Ovb().StationOWN, c.bcrH & 0x3F);
    }
}

TEST_F(FrameTest, OnePollReadsElevenBytesThenTheOpenWindows) {
    Start();
    // Remembers the length of the log, so that the calls made by start-up are left out of the
    // count.
    const size_t before = CallLines().size();
    frame->Timer1_Timer();
    const auto lines = LinesFrom(before);
    // The status line's bytes, then the windows that start-up opened: the
    // primary GM window (its lock byte and 128 dwords), then the 16-bit
    // register window (25 words).
    ASSERT_EQ(lines.size(), 11u + 1u + 128u + 25u);
    // Twelve byte reads: the eleven of the status line and the lock byte of the GM window. The 128
    // dwords after them cover 512 bytes, and the last 25 lines are the register words. rfind with
    // position 0 tests for a prefix.
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(lines[i].rfind("OvbReadByte ", 0), 0u) << lines[i];
    for (size_t i = 12; i < 140; ++i) EXPECT_EQ(lines[i].rfind("OvbReadDWord ", 0), 0u) << lines[i];
    for (size_t i = 140; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("OvbReadWord ", 0), 0u) << lines[i];
}

TEST_F(FrameTest, MonLampLightsForStationsOutsideTheOwnSlots) {
    Start();
    struct Case {
        Byte sa, own;
        int station;  // flagged in MFR, -1 none
        // The own slots run from SA for OWN stations. OWN 0 counts as 1, as SA 10H with stations
        // 16 and 17 shows. They stop at 63 and do not wrap: with SA 3FH and OWN 5, station 0 still
        // lights the lamp.
        bool lit;
    } cases[] = {
        {0x3F, 5, 63, false}, {0x3F, 5, 0, true},   {0x3F, 5, -1, false}, {0x10, 0, 16, false},
        {0x10, 0, 17, true},  {0x10, 1, 17, true},  {0x10, 2, 17, false}, {0x10, 2, 15, true},
        {0x00, 63, 62, false}, {0x00, 63, 63, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "SA " << int(c.sa) << " OWN " << int(c.own) << " station " << c.station);
        OvbSimPoke(0, 0x498, 0xC0 | c.sa);
        OvbSimPoke(0, 0x499, c.own);
        // Clears the flag of the previous case, which would otherwise keep the lamp lit.
        for (int i = 0; i < 8; ++i) OvbSimPoke(0, 0x428 + i, 0);
        if (c.station >= 0) OvbSimPoke(0, 0x428 + c.station / 8, 1 << (c.station % 8));
        frame->Timer1_Timer();
        EXPECT_EQ(!frame->MonLED->isHidden(), c.lit);
        EXPECT_EQ(frame->monTextColour(), c.lit ? 0x80000008u : 0x8000000Eu);
    }
}

TEST_F(FrameTest, LabelsAreRewrittenOnlyWhenTheirValueChanges) {
    Start();
    // This poll brings the remembered values up to date. Without it the next one might still write
    // the label for the first time and overwrite the mark.
    frame->Timer1_Timer();
    // No poll produces this text, so as long as it stands the label has not been written.
    frame->SaDisp->setText(QStringLiteral("marked"));
    frame->Timer1_Timer();
    EXPECT_EQ(frame->SaDisp->text(), QStringLiteral("marked"));  // SA unchanged: not rewritten
    OvbSimPoke(0, 0x498, 0xC2);
    frame->Timer1_Timer();
    EXPECT_EQ(frame->SaDisp->text(), QStringLiteral("MySA. =02H( 2)"));
}

TEST_F(FrameTest, OwnSlotMask) {
    Start();
    struct Case {
        Byte sa, own;
        // Bit n is 0 for an own station and 1 for the others. SA 6 with OWN 4 covers stations 6 to
        // 9: bits 6 and 7 of byte 0 leave 3FH, bits 0 and 1 of byte 1 leave FCH. SA 0 with OWN 63
        // leaves just station 63, 80H in the last byte.
        std::array<Byte, 8> mask;
    } cases[] = {
        {0x3F, 5, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {0x10, 0, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0x10, 1, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0x06, 4, {0x3F, 0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0x00, 63, {0, 0, 0, 0, 0, 0, 0, 0x80}},
    };
    for (const auto& c : cases) {
        // Sets the station directly and builds the mask without a poll, which would take both
        // values from the board again.
        Ovb().StationSA = c.sa;
        Ovb().StationOWN = c.own;
        frame->OvbBase_MonMask_Build();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(frame->MonMask[i], c.mask[static_cast<size_t>(i)]) << int(c.sa) << " " << i;
    }
}

TEST(FrameHelpersTest, DecTextAndBitMask) {
    EXPECT_EQ(OvbBase_Dec_Text(0), QStringLiteral(" 0"));
    EXPECT_EQ(OvbBase_Dec_Text(9), QStringLiteral(" 9"));
    EXPECT_EQ(OvbBase_Dec_Text(10), QStringLiteral("10"));
    EXPECT_EQ(OvbBase_Dec_Text(63), QStringLiteral("63"));
    // The blank fills up to two characters but cuts nothing off, so three digits pass through
    // whole.
    EXPECT_EQ(OvbBase_Dec_Text(255), QStringLiteral("255"));
    const Byte masks[] = {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(OvbBase_Bit_Mask(n), masks[n]);
    // Numbers outside 0 to 7 give the mask for bit 0 instead of shifting out of range.
    EXPECT_EQ(OvbBase_Bit_Mask(8), 0xFE);
    EXPECT_EQ(OvbBase_Bit_Mask(-1), 0xFE);
}

TEST_F(FrameTest, ToolBarLayoutAndCaptions) {
    Start();
    OvbSwitch* const* sw = frame->WinSW.data();
    const int W = sw[0]->widthTw();
    // The width follows from the caption's width in the font in use plus 200 twips, so the test
    // compares relations and not fixed numbers.
    EXPECT_EQ(W, sw[0]->textWidthTw(QStringLiteral("Global Memory & Register")) + 200);
    // The four window switches share the row under switch 0, edge to edge.
    EXPECT_EQ(sw[1]->leftTw(), sw[0]->leftTw());
    EXPECT_EQ(sw[2]->leftTw(), sw[1]->leftTw() + sw[1]->widthTw() + 20);
    EXPECT_EQ(sw[3]->leftTw(), sw[2]->leftTw() + sw[2]->widthTw() + 20);
    // The last of the four ends exactly where switch 0 ends, so any rounding of the widths must be
    // made up within the row.
    EXPECT_EQ(sw[4]->leftTw() + sw[4]->widthTw(), sw[0]->leftTw() + W);
    EXPECT_EQ(sw[5]->leftTw(), sw[0]->leftTw() + W + 20);
    EXPECT_EQ(sw[6]->leftTw(), sw[5]->leftTw() + sw[5]->widthTw() + 20);
    EXPECT_EQ(frame->ResetSW->leftTw(), frame->RegHintSW->leftTw() + frame->RegHintSW->widthTw() + 400);
    EXPECT_EQ(frame->VersionSW->leftTw(), frame->ResetSW->leftTw() + frame->ResetSW->widthTw() + 400);
    // Every switch lies inside the bar, and the labels right of switch 6.
    for (QWidget* w : {static_cast<QWidget*>(frame->VersionSW), static_cast<QWidget*>(frame->BpsDisp)})
        EXPECT_LE(w->geometry().bottom(), frame->MainSwArea()->height());
    EXPECT_GT(frame->SaDisp->x(), sw[6]->geometry().right());
    EXPECT_LT(frame->SaDisp->geometry().right(), frame->RegHintSW->x());
    // Captions.
    ASSERT_EQ(sw[5]->printed().size(), 2);
    EXPECT_EQ(sw[5]->printed()[0].text, QStringLiteral("Send"));
    EXPECT_EQ(frame->ResetSW->printed()[0].text, QStringLiteral("Reset"));
    const auto& gmpw = sw[1]->printed()[0];
    // The caption is centred: half of the free width, rounded to whole twips. Dividing by 2.0
    // keeps the half twip until the rounding.
    EXPECT_EQ(gmpw.x, static_cast<int>(std::lround((sw[1]->widthTw() - sw[1]->textWidthTw("GMPW")) / 2.0)));
    // Dark only for the windows that start-up opened.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(sw[i]->backColor(), (i == 1 || i == 3) ? frame->OpenColor : 0xFFFFE8u) << i;
}

TEST_F(FrameTest, EveryWindowSwitchOpensItsWindow) {
    Start();
    // The windows of switches 1 and 3 are open since start-up. Pressing their switches again must
    // not close them, as the colours and flags below show.
    for (int i = 0; i < 7; ++i) frame->WinSW_Click(i);
    // Every switch but the first opened its window and stays dark.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(frame->WinSW[static_cast<size_t>(i)]->backColor(), i == 0 ? 0xFFFFE8u : frame->OpenColor) << i;
    EXPECT_EQ(Ovb().GmWinOpen[0], VbTrue);
    EXPECT_EQ(Ovb().GmWinOpen[1], VbTrue);
    EXPECT_EQ(Ovb().Reg16WinOpen, VbTrue);
    EXPECT_EQ(Ovb().Reg64WinOpen, VbTrue);
    for (int m = 0; m < 3; ++m) EXPECT_EQ(Ovb().MailWinOpen[m], VbTrue) << m;
}

TEST_F(FrameTest, RegisterSummaryOpensOnItsPageAndClosesBack) {
    Start();
    // Set before the switch is pressed, because the summary opens on the page held here.
    Ovb().HintTab = 7;
    frame->RegHintSW_Click();
    RegHint& hint = RegHintForm();
    EXPECT_TRUE(hint.isFormShown());
    EXPECT_EQ(hint.tab(), 7);
    EXPECT_EQ(frame->RegHintSW->backColor(), 0x90CFCFu);
    EXPECT_EQ(hint.formLeft(), Px(10560));
    // A page picked in the summary is the editor's page.
    hint.setTab(3);
    EXPECT_EQ(Ovb().HintTab, 3);
    // Its close box: the switch back, the window hidden, still loaded.
    hint.subWindow()->close();
    EXPECT_FALSE(hint.isFormShown());
    EXPECT_TRUE(RegHintLoaded());
    EXPECT_EQ(frame->RegHintSW->backColor(), 0xC0FFFFu);
    // Still two caption lines: giving the switch its colour back neither loses nor doubles them.
    EXPECT_EQ(frame->RegHintSW->printed().size(), 2);
}

TEST_F(FrameTest, ResetOnlyAfterYes) {
    Start();
    // Lowest byte first, so the dword at 800H reads 12345678H. The reset must write 123456F8H: 78H
    // with bit 7 set is F8H, and the other bits stay as they were.
    const Byte control[4] = {0x78, 0x56, 0x34, 0x12};
    for (int i = 0; i < 4; ++i) OvbSimPoke(0, 0x800 + i, control[i]);
    struct Case {
        bool yes;
        size_t writes;
    } cases[] = {{false, 0}, {true, 1}};
    // No comes first, while the control value is still unchanged; Yes then produces the single
    // write.
    for (const auto& c : cases) {
        answer = [&](OvbMsgBox&) { return c.yes; };
        const size_t before = CallLines().size();
        asked.clear();
        DoubleClick(frame->ResetSW);
        EXPECT_EQ(asked, QStringList{QString::fromUtf8(OvbBase::ResetQuestion)});
        const auto lines = LinesFrom(before);
        size_t writes = 0;
        for (const auto& l : lines)
            if (l.rfind("OvbWriteDWord", 0) == 0) {
                ++writes;
                EXPECT_NE(l.find(" 0x800 0x123456F8 "), std::string::npos) << l;
            }
        EXPECT_EQ(writes, c.writes);
    }
    // A single click asks nothing.
    asked.clear();
    Click(frame->ResetSW);
    EXPECT_TRUE(asked.isEmpty());
}

// The reset question cannot be ended by Escape or a close request, so the
// clear offer's Yes never answers it.
TEST_F(FrameTest, StaleYesNeverAnswersTheResetQuestion) {
    answer = [](OvbMsgBox&) { return true; };
    Start();
    // The answer lives in a global and still says Yes here; this is the state in which an
    // unanswered question would be dangerous.
    ASSERT_EQ(Ovb().MsgAnswer, VbTrue);  // the clear offer's Yes
    bool stayed = false;
    answer = [&](OvbMsgBox& box) {
        // Either of these would normally end a QDialog without an answer. The box has to stay open
        // through both until No is pressed.
        KeyClick(&box, Qt::Key_Escape);
        box.close();
        stayed = box.isVisible();
        box.No->click();
        return false;
    };
    const size_t before = CallLines().size();
    frame->ResetSW_DblClick();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Ovb().MsgAnswer, VbFalse);
    // After No there is no library call at all, not even a read of the control register.
    EXPECT_TRUE(LinesFrom(before).empty());
}

TEST_F(FrameTest, VersionShowsTheSplashForFiveSeconds) {
    Start();
    OvbOpning& splash = OvbOpningForm();
    // The count from start-up, compared at the end to show that the second display uses the
    // finished drawing.
    const int drawn = splash.drawCount();
    int interval = 0;
    bool running = false;
    onModal = [&](QDialog& d) {
        auto& s = static_cast<OvbOpning&>(d);
        interval = s.Timer1.interval();
        running = s.Timer1.isActive();
        // A click ends the splash early, so the test reads the five seconds from the timer instead
        // of waiting for them.
        Click(&s);
    };
    frame->VersionSW_Click();
    EXPECT_EQ(interval, 5000);
    EXPECT_TRUE(running);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1.isActive());
    EXPECT_EQ(splash.drawCount(), drawn);  // the same drawing, not drawn again
}

TEST_F(FrameTest, NoToTheCloseQuestionKeepsRunning) {
    Start();
    frame->Timer1.start();
    Integer cancel = 0;
    frame->Form_QueryUnload(cancel);
    // VbTrue in cancel is what stops the form from unloading.
    EXPECT_EQ(cancel, VbTrue);
    EXPECT_EQ(asked.back(), QString::fromUtf8(OvbBase::CloseQuestion));
    EXPECT_EQ(Ovb().MsgCaption, QString::fromUtf8(" Revodavi "));
    EXPECT_TRUE(frame->Timer1.isActive());
    EXPECT_TRUE(CallsOf("OvbCloseHandle").empty());
    // The board's handle is still open, as a program that keeps running needs it.
    EXPECT_EQ(OvbSimOpenHandles(), 1);
    EXPECT_TRUE(ended.empty());
}

TEST_F(FrameTest, YesClosesTheHandleOnceAndNothingTouchesTheBoardAfter) {
    Start();
    frame->Timer1.start();
    // Shows one more window, so that the end of the program has something to take down.
    OvbRlockCommentForm().show();
    // Set after Start(), so that this Yes answers the close question and not the offer to clear
    // the memory.
    answer = [](OvbMsgBox&) { return true; };
    Integer cancel = 0;
    // In the tests the end of the program arrives as an exception, so control comes back here;
    // ended keeps the exit code, 0.
    EXPECT_THROW(frame->Form_QueryUnload(cancel), ProgramEnded);
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_FALSE(frame->Timer1.isActive());
    EXPECT_FALSE(OvbRlockCommentForm().isVisible());
    const auto closes = CallsOf("OvbCloseHandle");
    // An ASSERT, since closes[0] is used below and must exist.
    ASSERT_EQ(closes.size(), 1u);
    // The close is the last line of the log: no read or write may follow once the handle is gone.
    EXPECT_EQ(CallLines().back(), closes[0]);
    // Time passes: nothing more reaches the library.
    Wait(200);
    // 200 ms would be enough for about four polls at 50 ms, so a timer left running would show up
    // in the log.
    EXPECT_EQ(CallLines().back(), closes[0]);
    EXPECT_EQ(OvbSimOpenHandles(), 0);
}

}  // namespace
}  // namespace ovb::test
