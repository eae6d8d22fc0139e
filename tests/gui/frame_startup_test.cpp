// The frame's start-up: the settings phase and its exit, the run-up phase
// and its exit, the opening per settings, the font-size table.
#include <QFile>
#include <QFontMetrics>
#include <QMdiArea>

#include <stdexcept>

#include "FrameFixture.h"
#include "Fonts.h"
#include "GmWin_ORG.h"
#include "Mail_ORG.h"
#include "Reg16_ORG.h"
#include "Reg64_ORG.h"

using namespace ovr;
using namespace ovr::test;

namespace {

// Follows start-up from the settings file to the running frame, and the ways it can end early. In
// the failing cases Start or StartOnFile returns false after one message and exit code 1, and the
// main timer stays off; otherwise the timer runs in mode 0 and the windows named by the settings
// are open. The splash is one shared form whose show count carries on, so tests compare
// differences. The last group feeds MeasureFontSizes made-up height functions, then checks a
// started frame's table against real fonts.
class StartUp : public FrameFixture {};

TEST_F(StartUp, MissingSettingsFileShowsTheSettingsMessageAndEndsWithOne) {
    bool frameShownAtMessage = false;
    // This hook also notes whether the frame was visible at that moment, so it has to fill
    // messages itself for the checks below. The pointer is tested first because the hook could run
    // before frame is set.
    BaseBoard::MessageBoxHook = [&](QMessageBox::Icon icon, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons) {
        frameShownAtMessage = frame && frame->isVisible();
        messages.push_back({icon, title, text, buttons});
        return QMessageBox::Ok;
    };
    EXPECT_FALSE(StartOnFile(SettingsPath()));  // nothing written
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, FerrorText());
    EXPECT_EQ(messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(frameShownAtMessage);
    EXPECT_EQ(exits, std::vector<int>{1});
    EXPECT_FALSE(frame->Timer1.isActive());
    EXPECT_EQ(frame->tickCount(), 0);
    // With the bar disabled its switches take no clicks after the failure.
    EXPECT_FALSE(frame->MainSwArea()->isEnabled());
}

TEST_F(StartUp, ShortSettingsFileEndsThroughTheSettingsExit) {
    WriteSettings(ShippedSettings());
    QFile f(QString::fromStdString(SettingsPath()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // Keep the first 60 lines of 101.
    int cut = 0;
    // Each pass moves cut just past the next line feed, so after 60 passes it is the length in
    // bytes of the first 60 lines.
    for (int i = 0; i < 60; ++i) cut = bytes.indexOf('\n', cut) + 1;
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.left(cut));
    f.close();

    EXPECT_FALSE(StartOnFile(SettingsPath()));
    ASSERT_EQ(messages.size(), 1u);
    // A file that ends too early gets the same text as a missing one, not the numbered text of a
    // run-up failure.
    EXPECT_EQ(messages[0].text, FerrorText());
    EXPECT_EQ(exits, std::vector<int>{1});
}

TEST_F(StartUp, FileThatOpensNoWindowLeavesTheBareFrameRunning) {
    const int shows = OpningForm().showCount();
    ASSERT_TRUE(Start(NoWindowSettings()));
    const SimState& s = Sim();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("\u3000Zeriz-\uFF36S"));
    EXPECT_EQ(s.RunMode, 0);
    EXPECT_EQ(frame->TimeScaleColor[0], 0xFFFFu);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(frame->TimeScaleColor[i], 0xC0FFFFu);
    EXPECT_TRUE(frame->Timer1.isActive());
    EXPECT_EQ(frame->Timer1.interval(), 20);
    EXPECT_TRUE(frame->MainSwArea()->isEnabled());
    EXPECT_EQ(s.NaviActive, 0);
    EXPECT_EQ(OpningForm().showCount(), shows + 1);
    EXPECT_EQ(s.HardOpen, 0);
    EXPECT_EQ(s.RegHintOpen, 0);
    EXPECT_EQ(s.MemoKairoOpen, 0);
    EXPECT_EQ(s.IoKairoOpen, 0);
    // The arrays are filled even when nothing is open, so whether a window is open has to be read
    // from its flag and not from its pointer.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(s.GmWinOpen[n][0], 0);
        EXPECT_EQ(s.Reg16WinOpen[n], 0);
        EXPECT_EQ(s.Reg64WinOpen[n], 0);
        // Every element holds an object, none of them shown.
        for (int k = 0; k < 2; ++k) ASSERT_TRUE(s.GmWin[n][k]);
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(s.MailWin[n][k]);
        ASSERT_TRUE(s.Reg16Win[n]);
        ASSERT_TRUE(s.Reg64Win[n]);
        EXPECT_FALSE(s.GmWin[n][0]->isFormShown());
    }
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    // No tick before the timer's first event.
    EXPECT_EQ(frame->tickCount(), 0);
    EXPECT_EQ(s.WinBackColor[1], 0xF0FFFFu);
    EXPECT_EQ(s.WinBackColor[2], 0xF6FFE9u);
    EXPECT_EQ(s.WinBackColor[3], 0xFFF2FFu);
}

TEST_F(StartUp, OpensWhatTheSettingsNameWithTheLastOpenedOnTop) {
    DefSetBufT d = NoWindowSettings();
    // Settings and open flags both use -1 for true and 0 for false.
    d.OpenHard = -1;
    d.OpenHint = -1;
    d.OpenReg16[2] = -1;
    d.OpenReg64[3] = -1;
    d.OpenGmpw[1] = -1;
    d.OpenGmpw[3] = -1;
    ASSERT_TRUE(Start(d));
    const SimState& s = Sim();
    EXPECT_EQ(s.HardOpen, -1);
    EXPECT_EQ(s.HardSWColor, 0x9000u);
    EXPECT_EQ(s.RegHintOpen, -1);
    EXPECT_EQ(s.Reg16WinOpen[2], -1);
    EXPECT_EQ(s.Reg16WinOpen[1], 0);
    EXPECT_EQ(s.Reg64WinOpen[3], -1);
    EXPECT_EQ(s.GmWinOpen[1][0], -1);
    EXPECT_EQ(s.GmWinOpen[2][0], 0);
    EXPECT_EQ(s.GmWinOpen[3][0], -1);
    // The Tag of a GM window is the station followed by the window's index, so GmWin[3][0] has 30;
    // a register window's Tag is the station alone.
    EXPECT_EQ(s.GmWin[3][0]->Tag(), "30");
    EXPECT_EQ(s.Reg16Win[2]->Tag(), "2");
    // Secondary GM and mail windows are never opened here.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(s.GmWinOpen[n][1], 0);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(s.MailWinOpen[n][k], 0);
    }
    // The order of opening decides which window ends up active: the primary GM windows come after
    // the panel, summary and register windows, and station 3 comes after station 1.
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), s.GmWin[3][0]->subWindow());
}

// With opne at 0 neither diagram opens. With opne at -1, cpu chooses: -1 opens MemoKairoForm and 0
// opens IoKairoForm.
struct KairoCase {
    Integer opne, cpu;
    Flag memo, io;
};

class StartUpKairo : public StartUp, public ::testing::WithParamInterface<KairoCase> {};

TEST_P(StartUpKairo, ConnectionDiagramPerSettings) {
    const KairoCase c = GetParam();
    DefSetBufT d = NoWindowSettings();
    d.OpneKairo = c.opne;
    d.KairoCPU = c.cpu;
    ASSERT_TRUE(Start(d));
    EXPECT_EQ(Sim().MemoKairoOpen, c.memo);
    EXPECT_EQ(Sim().IoKairoOpen, c.io);
    EXPECT_EQ(MemoKairoForm().isFormShown(), c.memo != 0);
    EXPECT_EQ(IoKairoForm().isFormShown(), c.io != 0);
    if (c.memo) {
        // The diagram leaves room for the panel at its left even though the panel is closed.
        EXPECT_EQ(MemoKairoForm().formLeft(), Hard::OuterWidth);
        // The drawing follows station 1: its bus width value, plus 4 if it is big-endian, so a
        // width value of 1 gives 1 or 5.
        EXPECT_EQ(MemoKairoForm().KairoSel,
                  Sim().net.CpuBusWidth[1] + (Sim().net.CpuBigEndian[1] ? 4 : 0));
    }
    if (c.io) {
        EXPECT_EQ(IoKairoForm().formLeft(), Hard::OuterWidth);
    }
    // The panel itself is not shown by the diagram.
    EXPECT_EQ(Sim().HardOpen, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpKairo,
                         ::testing::Values(KairoCase{0, -1, 0, 0}, KairoCase{-1, -1, -1, 0},
                                           KairoCase{-1, 0, 0, -1}));

struct RunUpFailure {
    std::function<void()> raise;
    int number;
};

// The parameter is a position in the table inside the test.
class StartUpRunUp : public StartUp, public ::testing::WithParamInterface<int> {};

TEST_P(StartUpRunUp, FailureShowsTheUnexpectedErrorWithItsNumber) {
    // The more specific type has to win: overflow_error is also a runtime_error, yet it gives 6
    // and not 51. A thrown value that is no exception object, such as 42, gives -1. The Range
    // below must match the number of rows, here 0 to 6, or the index would run past the end.
    static const RunUpFailure cases[] = {
        {[] { throw std::bad_alloc(); }, 7},
        {[] { throw std::out_of_range("x"); }, 9},
        {[] { throw std::overflow_error("x"); }, 6},
        {[] { throw std::invalid_argument("x"); }, 5},
        {[] { throw SettingsFileError("x"); }, 57},
        {[] { throw std::runtime_error("x"); }, 51},
        {[] { throw 42; }, -1},
    };
    const RunUpFailure& c = cases[GetParam()];
    // The settings are good here, so the failure comes from the run-up phase.
    BaseBoard::RunUpHook = c.raise;
    const int shows = OpningForm().showCount();
    EXPECT_FALSE(Start(NoWindowSettings()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, PrgErrorText(c.number));
    EXPECT_EQ(exits, std::vector<int>{1});
    EXPECT_FALSE(frame->Timer1.isActive());
    // The splash is shown after the point of failure, so its count stays as it was.
    EXPECT_EQ(OpningForm().showCount(), shows);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StartUpRunUp, ::testing::Range(0, 7));

// Null means that nothing was thrown, which is kept apart from the -1 of an unknown kind.
TEST(FailureNumberTest, NoFailureIsZero) { EXPECT_EQ(FailureNumber(nullptr), 0); }

// ---- The font-size table ---------------------------------------------------

TEST(MeasureFontSizesTest, StoresTwoTenthsAboveTheFirstMatchingCandidate) {
    // Height grows by one pixel per point.
    auto height = [](float s) { return static_cast<int>(s + 0.05f); };
    // Indexed by height in pixels, up to 20. The 0.05 in the height function absorbs the rounding
    // of repeated sums, so a candidate a hair below 8 still measures 8.
    float sizes[21] = {};
    MeasureFontSizes(height, sizes);
    for (int h = 8; h <= 19; ++h) {
        // Repeats the search with the same single-precision additions, because the exact
        // comparison below could fail against 3 + 0.2 * k worked out directly. For height 8 the
        // first match is about 8.0, and 8.2 is stored.
        float first = 0;
        for (float s = 3.0f; s <= 20.0f; s = s + 0.2f)
            if (height(s) == h) {
                first = s;
                break;
            }
        ASSERT_GT(first, 0.0f) << h;
        EXPECT_EQ(sizes[h], first + 0.2f) << h;
        EXPECT_NEAR(sizes[h], h + 0.2f, 0.01f) << h;
    }
    // 20 would need the candidate 20.0, which the search never reaches.
    EXPECT_EQ(sizes[20], 0.0f);
}

TEST(MeasureFontSizesTest, HeightsNoCandidateGivesStayZero) {
    float sizes[21];
    // Filled with -1 so that a 0 afterwards must come from the call: a height without a match is
    // cleared, not left alone.
    for (float& v : sizes) v = -1;
    // Only even heights occur.
    MeasureFontSizes([](float s) { return 2 * static_cast<int>(s / 2); }, sizes);
    for (int h = 9; h <= 19; h += 2) EXPECT_EQ(sizes[h], 0.0f) << h;
    EXPECT_GT(sizes[10], 0.0f);
}

TEST(MeasureFontSizesTest, CandidatesAreSinglePrecisionSums) {
    std::vector<float> tried;
    float sizes[21] = {};
    MeasureFontSizes(
        [&](float s) {
            // The height 0 returned here matches no entry, so the search runs to its end. The 85
            // calls are one pass from 3.0 to about 19.8, with each candidate measured once and not
            // once per height.
            tried.push_back(s);
            return 0;
        },
        sizes);
    ASSERT_EQ(tried.size(), 85u);
    float s = 3.0f;
    for (float t : tried) {
        EXPECT_EQ(t, s);
        s = s + 0.2f;
    }
    EXPECT_GT(s, 20.0f);  // the 86th sum ends the search
}

TEST_F(StartUp, FontSizesMatchTheSampleHeightOnTheSwitchBar) {
    ASSERT_TRUE(Start(NoWindowSettings()));
    // Heights depend on the font and on the device, so the check uses the bar's own font and gives
    // the bar to QFontMetrics.
    const QFont base = frame->MainSwArea()->font();
    int found = 0;
    for (int h = 8; h <= 20; ++h) {
        const float fs = Sim().FontSizes[h];
        // 0 marks a height that no candidate gave; going on would ask for a size of -0.2, and
        // setPointSizeF needs one above 0.
        if (fs == 0.0f) continue;
        ++found;
        QFont f = base;
        // The table holds the matching size plus 0.2, so taking that off gives back the size that
        // was measured.
        f.setPointSizeF(static_cast<double>(fs - 0.2f));
        EXPECT_EQ(QFontMetrics(f, frame->MainSwArea()).height(), h) << h;
    }
    // The bars' own heights are all found on a common screen.
    for (int h : {11, 12, 13, 15, 16}) EXPECT_GT(Sim().FontSizes[h], 0.0f) << h;
    EXPECT_GE(found, 5);
}

}  // namespace
