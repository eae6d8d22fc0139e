// Run control: the run-mode buttons, the 1-Time burst, the main timer's
// handler, the running bar and the core's interrupt stop.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "FrameFixture.h"
#include "GmWin_ORG.h"
#include "VbColor.h"

using namespace ovr;
using namespace ovr::test;

namespace {

// Checks how a click on a run-mode button, a timer event or a stop from the core changes the mode,
// the tick and refresh counts and the running bar. The fixture starts a frame without child
// windows and stops its timer at once, so most tests call the click and timer handlers themselves
// and compare counters taken before and after. Where something has to happen in the middle of a
// handler, a test puts a lambda in BaseBoard::TickHook, which runs during a tick. Two tests start
// the timer again to let real events arrive through an event loop.
class RunControl : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(Start(NoWindowSettings()));
        frame->Timer1.stop();  // events are driven by hand here
    }
    // Writes the top two bits of BCR for stations 1 to 3 and keeps the low six. The values are
    // ORed in unmasked, so they must lie within 0xC0 or they would spill into the kept bits.
    // Stations count from 1 and v from 0, hence st - 1.
    void SetSpeeds(Byte s1, Byte s2, Byte s3) {
        Network& net = Sim().net;
        const Byte v[3] = {s1, s2, s3};
        for (int st = 1; st <= 3; ++st)
            net.RegL(st, Reg::BCR) = static_cast<Byte>((net.RegL(st, Reg::BCR) & 0x3F) | v[st - 1]);
    }
};

struct ModeCase {
    int from;
    int index;
    int mode;      // RunMode afterwards
    int interval;  // Timer1 afterwards
    int step;      // ModeBarStep afterwards
    // Needs a field of its own, as comparing from with mode would not give it: {0, 5} ends in mode
    // 0 where it began and still counts as a change, while {0, 0} does not.
    bool changes;  // recoloured and the bar stepped
};

class RunModes : public RunControl, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RunModes, ClickTransitions) {
    const ModeCase c = GetParam();
    SetSpeeds(0, 0, 0);  // no 1-Time ticks
    // Reaches the starting mode. The bar and the beeps are read after this click, since it may
    // move and sound them itself.
    frame->TimeScale_Click(c.from);
    const int barBefore = frame->ModeBarPos;
    const int beepsBefore = BeepCount();
    // Paints before counting, so that the same count at the end means the caption was neither lost
    // nor added a second time.
    frame->ToolBox_Paint();
    const auto printedBefore = frame->TimeScale(c.mode)->printed().size();
    frame->TimeScale_Click(c.index);
    EXPECT_EQ(Sim().RunMode, c.mode);
    EXPECT_EQ(frame->Timer1.interval(), c.interval);
    EXPECT_EQ(frame->ModeBarStep, c.step);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame->TimeScaleColor[i], i == c.mode ? 0xFFFFu : 0xC0FFFFu) << i;
        EXPECT_EQ(frame->TimeScale(i)->backColor(), frame->TimeScaleColor[i]);
    }
    // A click on 3 steps the bar once for its burst, even when the burst has no ticks. From mode 0
    // the change adds another step, 5 + 5 = 10; from mode 3 there is just the one.
    const int oneTimeSteps = c.index == 3 ? 1 : 0;
    const int steps = (c.changes ? 1 : 0) + oneTimeSteps;
    int expectBar = barBefore;
    // A step that would reach 120 puts the bar back to 0 and drops the remainder: 90 + 30 gives 0,
    // and so does 115 + 5.
    for (int i = 0; i < steps; ++i) expectBar = expectBar + c.step < 120 ? expectBar + c.step : 0;
    EXPECT_EQ(frame->ModeBarPos, expectBar);
    EXPECT_EQ(BeepCount() - beepsBefore, c.index == 3 ? 1 : 0);
    // Captions are printed again after a change.
    EXPECT_EQ(frame->TimeScale(c.mode)->printed().size(), printedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunModes,
    ::testing::Values(ModeCase{0, 1, 1, 300, 5, true}, ModeCase{0, 2, 2, 300, 5, true},
                      ModeCase{0, 3, 3, 300, 5, true}, ModeCase{1, 0, 0, 20, 30, true},
                      ModeCase{2, 0, 0, 20, 30, true}, ModeCase{1, 2, 2, 300, 5, true},
                      ModeCase{0, 0, 0, 20, 30, false}, ModeCase{1, 1, 1, 300, 5, false},
                      ModeCase{2, 2, 2, 300, 5, false}, ModeCase{3, 3, 3, 300, 5, false},
                      ModeCase{1, 5, 0, 20, 30, true}, ModeCase{0, 5, 0, 20, 30, true}));

// ticks is the length of one burst: 0xC0 gives 1, 0x80 gives 2, 0x40 gives 4 and 0 gives none.
// With mixed speeds the shortest burst counts, leaving out stations at 0, so {0x40, 0, 0x80} gives
// 2.
struct BurstCase {
    Byte s1, s2, s3;
    long long ticks;
};

class OneTime : public RunControl, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(OneTime, TicksOfTheFastestStation) {
    const BurstCase c = GetParam();
    SetSpeeds(c.s1, c.s2, c.s3);
    const long long before = frame->tickCount();
    frame->TimeScale_Click(3);
    EXPECT_EQ(frame->tickCount() - before, c.ticks);
    // The mode is already 3, yet the click runs another full burst, so the total doubles.
    frame->TimeScale_Click(3);
    EXPECT_EQ(frame->tickCount() - before, 2 * c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Speeds, OneTime,
                         ::testing::Values(BurstCase{0xC0, 0xC0, 0xC0, 1}, BurstCase{0x80, 0x80, 0x80, 2},
                                           BurstCase{0x40, 0x40, 0x40, 4}, BurstCase{0, 0, 0, 0},
                                           BurstCase{0x40, 0xC0, 0x80, 1}, BurstCase{0x40, 0, 0x80, 2},
                                           BurstCase{0, 0x40, 0, 4}));

TEST_F(RunControl, OneTimeTwiceBeepsTwiceAndStepsTheBarThreeTimes) {
    SetSpeeds(0, 0, 0);
    frame->ModeBarPos = 0;
    const int start = frame->ModeBarPos;
    frame->TimeScale_Click(3);
    // One step for the change of mode and one for the burst, 2 * 5. The second click changes no
    // mode and adds a single 5.
    EXPECT_EQ(frame->ModeBarPos, start + 10);
    frame->TimeScale_Click(3);
    EXPECT_EQ(frame->ModeBarPos, start + 15);
    EXPECT_EQ(BeepCount(), 2);
}

TEST_F(RunControl, RunEventRuns79TicksThenStepsAndRefreshes) {
    const long long refreshes = frame->refreshCount();
    const int bar = frame->ModeBarPos;
    frame->Timer1_Timer();
    EXPECT_EQ(frame->tickCount(), 79);
    EXPECT_EQ(frame->refreshCount(), refreshes + 1);
    EXPECT_EQ(frame->ModeBarPos, bar + 30 < 120 ? bar + 30 : 0);
}

TEST_F(RunControl, SlowRunsOneTickStopAndOneTimeOnlyRefresh) {
    struct Case {
        int mode;
        long long ticks;
        bool barSteps;
    };
    // At speed 0 the click on 3 runs no burst.
    SetSpeeds(0, 0, 0);
    for (const Case& c : {Case{2, 1, true}, Case{1, 0, false}, Case{3, 0, false}}) {
        frame->TimeScale_Click(c.mode);
        // Read after the click, which can step the bar itself, so that the differences belong to
        // the timer event alone.
        const long long ticks = frame->tickCount();
        const long long refreshes = frame->refreshCount();
        const int bar = frame->ModeBarPos;
        frame->Timer1_Timer();
        EXPECT_EQ(frame->tickCount() - ticks, c.ticks) << c.mode;
        EXPECT_EQ(frame->refreshCount(), refreshes + 1) << c.mode;
        EXPECT_EQ(frame->ModeBarPos != bar, c.barSteps) << c.mode;
    }
}

TEST_F(RunControl, InterruptStopInsideARunEventEndsItsTicks) {
    int n = 0;
    BaseBoard::TickHook = [&] {
        // The stop comes from within the 40th tick. That tick still counts, the remaining 39 of
        // the 79 are not run, and the handler goes on to its refresh.
        if (++n == 40) Sim().net.frame()->BaseBoard_TimeScale_Click(1);
    };
    const long long refreshes = frame->refreshCount();
    frame->Timer1_Timer();
    EXPECT_EQ(frame->tickCount(), 40);
    EXPECT_EQ(Sim().RunMode, 1);
    EXPECT_EQ(frame->TimeScaleColor[1], 0xFFFFu);
    EXPECT_EQ(frame->Timer1.interval(), 300);
    EXPECT_EQ(frame->refreshCount(), refreshes + 1);
}

TEST_F(RunControl, InterruptStopInsideABurstDoesNotShortenIt) {
    SetSpeeds(0x40, 0x40, 0x40);
    frame->TimeScale_Click(1);
    int n = 0;
    BaseBoard::TickHook = [&] {
        // The stop arrives in the first of four ticks. Unlike the timer event, the burst runs to
        // its end, and the mode set by the stop is still there when the click returns.
        if (++n == 1) Sim().net.frame()->BaseBoard_TimeScale_Click(1);
    };
    frame->TimeScale_Click(3);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(Sim().RunMode, 1);
}

TEST_F(RunControl, TheCoresPortBeepsAndTurnsTheSummary) {
    FramePort* port = Sim().net.frame();
    ASSERT_EQ(port, frame.get());
    port->Beep();
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_FALSE(port->RegHintOpen());
    frame->RegHintSW_Click();
    EXPECT_TRUE(port->RegHintOpen());
    // One call has to change both the stored page and the page of the form, or the two would
    // disagree at the next opening.
    port->RegHint_Set_Tab(7);
    EXPECT_EQ(Sim().HintTab, 7);
    EXPECT_EQ(RegHintForm().tab(), 7);
}

TEST_F(RunControl, RunningBarPositions) {
    frame->ModeBarPos = 0;
    std::vector<int> run;
    for (int i = 0; i < 5; ++i) {
        frame->ModeBar_Step();
        run.push_back(frame->ModeBarPos);
    }
    EXPECT_EQ(run, (std::vector<int>{30, 60, 90, 0, 30}));
    // The bar is drawn from ModeBarPos, which is 30 after the fifth step.
    EXPECT_EQ(frame->TimeScaleTop()->bar(), QRect(30, 0, 31, 23));
    SetSpeeds(0, 0, 0);
    frame->TimeScale_Click(2);
    // Set after the click, because the change of mode steps the bar too.
    frame->ModeBarPos = 0;
    // Steps of 5 reach 115 on the 23rd, the last place below 120.
    for (int i = 1; i <= 23; ++i) {
        frame->ModeBar_Step();
        EXPECT_EQ(frame->ModeBarPos, 5 * i);
    }
    frame->ModeBar_Step();
    EXPECT_EQ(frame->ModeBarPos, 0);
}

// What the running bar's box shows as the bar moves: the bar where it is
// now and nowhere else, the caption in front; the button colours too after
// a change (each picture of the box is drawn once and then reused).
TEST_F(RunControl, TheBoxesShowTheirPresentState) {
    SwBox* top = frame->TimeScaleTop();
    const QColor bar = VbColor(0x80C0FF), back = VbColor(0xC0FFFF);
    for (int pos : {0, 30, 60, 90, 0}) {
        // Starts one step of 30 before pos so that the step lands on it; for 0 that is 90, which
        // wraps.
        frame->ModeBarPos = pos == 0 ? 90 : pos - 30;
        frame->ModeBar_Step();
        const QImage img = top->grab().toImage();
        // Looks 2 px inside each place the bar takes in this mode, so a bar left behind by an
        // earlier step shows up as a wrong colour.
        for (int x : {0, 30, 60, 90}) {
            // The bottom row, below the caption.
            EXPECT_EQ(img.pixelColor(x + 2, 21), x == pos ? bar : back) << pos << " at " << x;
        }
        bool ink = false;
        // Row 11 crosses the caption. Both the bar and the background are much lighter than a gray
        // of 80, so a darker pixel must be text.
        for (int x = 20; x < 100 && !ink; ++x) ink = qGray(img.pixel(x, 11)) < 80;
        EXPECT_TRUE(ink) << "the caption at " << pos;
    }
    SwBox* slow = frame->TimeScale(2);
    // Grabbed before the click so that a picture of the old state exists and the click has to
    // replace it.
    EXPECT_EQ(slow->grab().toImage().pixelColor(1, 1), back);
    frame->TimeScale_Click(2);
    EXPECT_EQ(slow->grab().toImage().pixelColor(1, 1), VbColor(0xFFFF));
}

// A modal notice opened from inside a refresh runs a nested event loop; a
// timer event that reaches the handler there must not run it again.
TEST_F(RunControl, AnEventArrivingWhileOneIsHandledIsDropped) {
    int entered = 0;
    const long long refreshes = frame->refreshCount();
    BaseBoard::TickHook = [&] {
        // The post-increment lets the first tick alone call back in. The inner call is counted as
        // dropped, runs no tick and does not refresh.
        if (entered++ == 0) frame->Timer1_Timer();  // as a nested event would
    };
    frame->Timer1_Timer();
    EXPECT_EQ(frame->tickCount(), 79);
    EXPECT_EQ(frame->timerEvents(), 1);
    EXPECT_EQ(frame->timerEventsDropped(), 1);
    EXPECT_EQ(frame->refreshCount(), refreshes + 1);
    // Afterwards the handler runs again as usual.
    frame->Timer1_Timer();
    // 2 * 79: the block against re-entry is lifted when the outer call returns.
    EXPECT_EQ(frame->tickCount(), 158);
}

TEST_F(RunControl, ANestedEventLoopInsideTheHandlerRunsNoExtraTicks) {
    bool nested = false;
    BaseBoard::TickHook = [&] {
        if (nested) return;
        // Set before the loop starts, so a tick run from inside the loop would not open another
        // one.
        nested = true;
        QEventLoop loop;
        // At an interval of 20 ms, 150 ms has room for about seven timer events inside the first
        // tick.
        QTimer::singleShot(150, &loop, &QEventLoop::quit);
        loop.exec();
    };
    frame->Timer1.start();
    while (!nested) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The wait above ends after the handler has returned, as processEvents called it, so the 79
    // ticks are complete here.
    frame->Timer1.stop();
    EXPECT_EQ(frame->tickCount(), 79);
    EXPECT_EQ(frame->timerEvents(), 1);
}

// The read-lock notice begins inside a refresh of the main timer's event
// and stays open until the user's OK: meanwhile the timer goes on, the
// network keeps stepping and the windows keep refreshing, and no timer event
// is dropped, since none comes while another is handled.
TEST_F(RunControl, TheSimulationRunsOnWhileTheReadLockNoticeIsOpen) {
    RlockCommentTestHook = nullptr;
    frame->Open_GMPW(1);
    RlockComment& notice = RlockCommentForm();
    // -1 means not reached yet: the first wait below ends when ticksAtClose leaves it, and the
    // assertions use it to tell a notice that never came.
    long long ticksAtShow = -1, refreshesAtShow = -1, ticksAtClose = -1, refreshesAtClose = -1;
    struct ShowWatch : QObject {
        std::function<void()> onShow;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show && onShow) onShow();
            // False lets the event go on to the notice, which is only watched.
            return false;
        }
    } watch;
    int shows = 0;
    watch.onShow = [&] {
        ++shows;
        ticksAtShow = frame->tickCount();
        refreshesAtShow = frame->refreshCount();
        // The counters are read just before the click on OK, so they cover the 300 ms in which the
        // notice was open.
        QTimer::singleShot(300, [&] {
            ticksAtClose = frame->tickCount();
            refreshesAtClose = frame->refreshCount();
            RlockCommentForm().OKSW->click();
        });
    };
    notice.installEventFilter(&watch);
    ResetBeepCount();
    Sim().net.RegL(1, Reg::PWRCR) = 2;
    frame->Timer1.start();
    // One clock serves both waits: up to 5 s for the notice to be answered, then on to 600 ms from
    // the start, so that a second showing would be counted in shows.
    QElapsedTimer clock;
    clock.start();
    while (ticksAtClose < 0 && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Some time after the notice.
    while (clock.elapsed() < 600) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    frame->Timer1.stop();
    notice.removeEventFilter(&watch);

    EXPECT_EQ(shows, 1);
    ASSERT_GE(ticksAtShow, 0);
    ASSERT_GE(ticksAtClose, 0);
    // About 15 events fit into 300 ms at 20 ms each; asking for three leaves room for a slow
    // machine.
    EXPECT_GE(ticksAtClose - ticksAtShow, 3 * 79) << "ticks ran while the notice was open";
    EXPECT_GE(refreshesAtClose - refreshesAtShow, 3) << "windows refreshed while the notice was open";
    EXPECT_EQ(frame->timerEventsDropped(), 0);
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_FALSE(notice.isVisible());
}

TEST_F(RunControl, ButtonsReactToTheMouse) {
    SwBox* slow = frame->TimeScale(2);
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, slow->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A release reports the buttons still held after it, hence NoButton where the press has
    // LeftButton.
    QMouseEvent release(QEvent::MouseButtonRelease, at, slow->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(slow, &press);
    QCoreApplication::sendEvent(slow, &release);
    EXPECT_EQ(Sim().RunMode, 2);
}

}  // namespace
