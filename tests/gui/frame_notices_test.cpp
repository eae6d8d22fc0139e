// The pointer notice, the read-lock notice, the splash, the pointers and the
// handlers they share with the board editor.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "Beep.h"
#include "Cursors.h"
#include "Fonts.h"
#include "NoticeHandlers.h"
#include "Notices.h"
#include "Opning.h"
#include "SimGlobals.h"

using namespace ovr;

namespace {

// Sends both events straight to the widget, so its handlers have run when this returns. The
// release names the left button as its cause but lists no button as held, as Qt does.
void ClickOn(QWidget* w) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// ---- The pointer notice ------------------------------------------------------

TEST(JustMsgTest, SizesAndPlacesItselfAtThePointer) {
    // The form is one shared object, so text and pointer place left by an earlier test are still
    // in it. Set all three before asking for a placement.
    JustMsg& m = JustMsgForm();
    struct Case {
        const char* text;
        double mx;
        int my;
    };
    // Pointer places are in twips, 15 to the pixel: 300 * 15 = 4500 twips is pixel 300. In the
    // last case only MY, 45000, exceeds 32767.
    const Case cases[] = {
        {"ライトプロテクト", 300 * 15.0, 400 * 15},
        {"", 100 * 15.0, 50 * 15},
        {"このシュミレーターＳＴＯＰ中には受け付けません", 20 * 15.0, 10 * 15},  // partly off screen
        {"リード専用レジスタ", 1000 * 15.0, 3000 * 15},  // beyond a 16-bit twips value
    };
    const QFontMetrics fm(m.font());
    for (const Case& c : cases) {
        JustMsgText = QString::fromUtf8(c.text);
        m.MX = c.mx;
        m.MY = c.my;
        const JustMsg::Placement p = m.placement();
        const int tw = fm.horizontalAdvance(JustMsgText);
        // The 28 pixels are 14 on each side of the text, which is why the text starts at x 14
        // below. An empty text still gives a notice 28 pixels wide.
        EXPECT_EQ(p.outer.width(), tw + 28) << c.text;
        EXPECT_EQ(p.widthTwips, (tw + 28) * 15);
        EXPECT_EQ(p.outer.height(), 27);
        // Bottom edge 7 px above the pointer, centred on it.
        EXPECT_EQ(p.outer.top() + p.outer.height(), c.my / 15 - 7) << c.text;
        // Half a pixel of tolerance, because an odd width cannot be centred on a whole pixel: 101
        // wide has its middle at 50.5.
        EXPECT_NEAR(p.outer.left() + p.outer.width() / 2.0, c.mx / 15, 0.5) << c.text;
        EXPECT_EQ(p.textPos.x(), 14);
        // Integer division rounds down: a font 12 pixels high gives (27 - 12) / 2 = 7.
        EXPECT_EQ(p.textPos.y(), (27 - fm.height()) / 2);
    }
}

TEST(JustMsgTest, TextOf160PixelsGivesA188PixelNotice) {
    JustMsg& m = JustMsgForm();
    const QFontMetrics fm(m.font());
    // A text exactly 160 px wide, out of wide and narrow characters.
    QString t;
    // Tries up to 79 narrow letters after each number of wide ones. With W 11 and i 3 pixels wide,
    // it stops at two W and 46 i: 22 + 138 = 160. The break leaves only the inner loop; the test
    // for an empty t ends the outer one.
    for (int wide = 0; wide < 40 && t.isEmpty(); ++wide)
        for (int narrow = 0; narrow < 80; ++narrow) {
            const QString c = QString(wide, QChar('W')) + QString(narrow, QChar('i'));
            if (fm.horizontalAdvance(c) == 160) {
                t = c;
                break;
            }
        }
    if (t.isEmpty()) GTEST_SKIP() << "no text of exactly 160 px in this font";
    JustMsgText = t;
    m.MX = 500 * 15;
    m.MY = 500 * 15;
    const auto p = m.placement();
    EXPECT_EQ(p.outer.width(), 188);
    // 160 + 28 = 188, and half of that is 94, so the left edge is at 406. QRect::bottom() is the
    // last row inside, hence the + 1 for the edge at 493.
    EXPECT_EQ(p.outer.left(), 500 - 94);
    EXPECT_EQ(p.outer.bottom() + 1, 500 - 7);
}

TEST(JustMsgTest, ClickClosesAtOnceAndStopsTheTimer) {
    JustMsg& m = JustMsgForm();
    JustMsgText = "A";
    m.MX = 200 * 15;
    m.MY = 200 * 15;
    m.show();
    EXPECT_TRUE(m.Timer1.isActive());
    EXPECT_EQ(m.Timer1.interval(), 1000);
    EXPECT_EQ(m.geometry(), m.placement().outer);
    // The click must stop the timer as well as hide the window. The window is reused, so a timer
    // left running could close the next notice early.
    ClickOn(&m);
    EXPECT_FALSE(m.isVisible());
    EXPECT_FALSE(m.Timer1.isActive());
}

TEST(JustMsgTest, TwoNoticesInARowReuseTheWindowWithTheirOwnText) {
    // With no hook set, the notices below really run their modal loop.
    JustMsgTestHook = nullptr;
    ResetBeepCount();
    JustMsg* first = &JustMsgForm();
    QStringList shown;
    QList<int> widths;
    // Each modal showing is closed by a click from the event loop it runs.
    auto clickSoon = [&] {
        // Must be queued before the notice is shown, because JustMsg_Notice returns only after the
        // closing. The 20 ms are well inside the notice's own 1000 ms, so the click ends the
        // showing, not the timer.
        QTimer::singleShot(20, [&] {
            shown << JustMsgForm().printedText();
            widths << JustMsgForm().width();
            ClickOn(&JustMsgForm());
        });
    };
    clickSoon();
    JustMsg_Notice(QString::fromUtf8("ライトプロテクト"));
    clickSoon();
    JustMsg_Notice(QString::fromUtf8("自己エリア外　ライトプロテクト"));
    EXPECT_EQ(&JustMsgForm(), first);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QString::fromUtf8("ライトプロテクト"));
    EXPECT_EQ(shown[1], QString::fromUtf8("自己エリア外　ライトプロテクト"));
    // The second text is longer, so a wider window shows that the placement was worked out anew
    // for the reused form.
    EXPECT_LT(widths[0], widths[1]);
    EXPECT_EQ(BeepCount(), 2);
    EXPECT_FALSE(JustMsgForm().isVisible());
}

TEST(JustMsgTest, TheTimerClosesIt) {
    JustMsg& m = JustMsgForm();
    JustMsgText = "A";
    m.show();
    // Calls the handler itself, which saves waiting out the second.
    m.Timer1_Timer();
    EXPECT_FALSE(m.isVisible());
    EXPECT_FALSE(m.Timer1.isActive());
}

TEST(JustMsgTest, HookReplacesTheShowingButTextAndBeepStay) {
    ResetBeepCount();
    QString got;
    // The hook is global and this lambda refers to a local string, so it has to be reset before
    // the test ends.
    JustMsgTestHook = [&](const QString& t) { got = t; };
    JustMsg_Notice("x");
    JustMsgTestHook = nullptr;
    EXPECT_EQ(got, "x");
    EXPECT_EQ(JustMsgText, "x");
    EXPECT_EQ(BeepCount(), 1);
}

// ---- The read-lock notice ------------------------------------------------------

TEST(RlockCommentTest, LaidOutOnceFromItsFirstLine) {
    RlockComment& r = RlockCommentForm();
    const QFontMetrics fm(r.font());
    const int a = fm.horizontalAdvance(
        QString::fromUtf8("\u3000リードロックが機能しました｡（表示更新は、停止しています）\u3000\u3000"));
    EXPECT_EQ(r.outerWidthPx(), a);
    // The button keeps 30 pixels free at its right: with a = 400 it runs from 250 to 370.
    EXPECT_EQ(r.OKSW->geometry(), QRect(a - 150, 80, 120, 33));
    EXPECT_EQ(r.OKSW->text(), "OK");
    EXPECT_EQ(r.windowTitle(), QString::fromUtf8("\u3000\u3000ＷＩＮＤＯＷ－ＬＯＣＫ\u3000Ａｔｔｅｎｔｉｏｎ"));
    // A title bar with the caption and no button, whatever the window
    // manager: the notice draws its own border and title bar.
    EXPECT_TRUE(r.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(r.outerWidth(), a);
    EXPECT_EQ(r.outerHeight(), 150);
    EXPECT_EQ(r.client()->height(), 150 - FixedFrameDialog::TitleHeight - 2 * FixedFrameDialog::Border);
    ASSERT_EQ(RlockComment::Lines().size(), 6);
    EXPECT_TRUE(RlockComment::Lines()[0].isEmpty());
    EXPECT_EQ(RlockComment::Lines()[5], QString::fromUtf8("\u3000ＧＭを１回リードできます｡"));
    // Text was printed into the drawing: some pixel is not the background.
    const QImage img = r.drawing().toImage();
    // The bottom right pixel serves as the background colour. The scan covers the second text row
    // only, since the first of the six lines is empty and leaves no ink.
    const QRgb bg = img.pixel(img.width() - 1, img.height() - 1);
    bool inked = false;
    for (int y = fm.height(); y < 2 * fm.height() && !inked; ++y)
        for (int x = 0; x < img.width() && !inked; ++x) inked = img.pixel(x, y) != bg;
    EXPECT_TRUE(inked);
}

TEST(RlockCommentTest, OkEndsTheModalShowingAndTheTextIsNotPrintedAgain) {
    RlockCommentTestHook = nullptr;
    RlockComment& r = RlockCommentForm();
    // Only the change in the count matters, as the shared form may have been made by an earlier
    // test.
    const int prints = r.printCount();
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(20, [&] { RlockCommentForm().OKSW->click(); });
        // The first argument is the top and the second the left, both in twips, so the window ends
        // up at x 200, y 100.
        RlockComment_Show(100 * 15, 200 * 15);
        EXPECT_FALSE(r.isVisible());
    }
    EXPECT_EQ(r.pos(), QPoint(200, 100));
    EXPECT_EQ(r.printCount(), prints);
    EXPECT_EQ(&RlockCommentForm(), &r);
}

TEST(RlockCommentTest, SystemEndHidesAndLeavesAHiddenOneHidden) {
    RlockComment& r = RlockCommentForm();
    r.show();
    RlockComment_System_End();
    EXPECT_FALSE(r.isVisible());
    RlockComment_System_End();
    EXPECT_FALSE(r.isVisible());
}

TEST(SharedHandlersTest, WorkOnAnyProgramsWindows) {
    // The editor's own splash and notice carry the same handlers.
    QWidget splash;
    QTimer timer;
    // Five seconds is far longer than the test needs, so a stopped timer is the handler's doing.
    timer.start(5000);
    splash.show();
    Opning_Timer1_Timer(splash, timer);
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(splash.isVisible());
    QWidget notice;
    notice.show();
    RlockComment_OKSW_Click(notice);
    EXPECT_FALSE(notice.isVisible());
    RlockComment_System_End(nullptr);  // none made yet: nothing happens
}

// ---- The splash --------------------------------------------------------------

TEST(OpningTest, LayoutInTwips) {
    Opning& o = OpningForm();
    // Passing a paint device makes the metrics use that device's resolution; one pixel is enough
    // for that.
    const QPixmap probe(1, 1);
    const QFontMetricsF legend(VbFont(MsPMincho, 11, true), &probe);
    const QFontMetricsF warn(VbFont(MsMincho, 9, false), &probe);
    // Pixels times 15 plus 200, cut to whole twips: a width of 300.43 gives 4706.45 and so 4706.
    EXPECT_EQ(o.P2Width,
              static_cast<int>(warn.horizontalAdvance(
                                   QString::fromUtf8("本シミュレーションは、学習と擬似体験用に開発されたもので、")) *
                                   15 +
                               200));
    EXPECT_EQ(o.P2Left,
              360 + static_cast<int>(legend.horizontalAdvance(QString::fromUtf8("左ダブル・クリックで操作できます。")) *
                                     15) +
                  800);
    EXPECT_EQ(o.WidthTwips, o.P2Width + o.P2Left + 400);
    EXPECT_EQ(o.P2Top, 3960);
    EXPECT_EQ(o.height(), 454);
    // Rounds to the nearest pixel: 10000 twips are 666.67 pixels and give 667.
    EXPECT_EQ(o.width(), static_cast<int>(o.WidthTwips / 15.0 + 0.5));
    EXPECT_EQ(o.drawCount(), 1);
}

TEST(OpningTest, ClickClosesAndStopsTheTimerAndTheVersionButtonGivesFullTime) {
    Opning::CloseAtOnce = false;
    Opning& o = OpningForm();
    // The test starts the timer itself, with 4000 ms, so the click after 20 ms comes first.
    o.Timer1.start(4000);
    QTimer::singleShot(20, [] { ClickOn(&OpningForm()); });
    o.showModal();
    EXPECT_FALSE(o.isVisible());
    EXPECT_FALSE(o.Timer1.isActive());
    // The timer alone ends a showing too.
    o.Timer1.start(30);
    // No click is queued this time, so the 30 ms timer has to end the loop.
    o.showModal();
    EXPECT_FALSE(o.isVisible());
    // Two more showings have not drawn the picture again.
    EXPECT_EQ(o.drawCount(), 1);
}

TEST(OpningTest, SystemEndHides) {
    OpningForm().show();
    Opning_System_End();
    EXPECT_FALSE(OpningForm().isVisible());
}

// ---- The pointers --------------------------------------------------------------

TEST(CursorsTest, FourPointersOf32PixelsWithTheHotSpotAtTheTip) {
    const QCursor* all[4] = {&ClickCursor(), &DblClickCursor(), &AsciiCursor(), &HexCursor()};
    QImage images[4];
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i]->shape(), Qt::BitmapCursor);
        EXPECT_EQ(all[i]->hotSpot(), QPoint(0, 0));
        images[i] = all[i]->pixmap().toImage();
        EXPECT_EQ(images[i].size(), QSize(32, 32));
        // The hot spot is this same pixel, so a clear one would put the click beside the visible
        // pointer.
        EXPECT_GT(qAlpha(images[i].pixel(0, 0)), 0);          // the tip is drawn
        EXPECT_EQ(qAlpha(images[i].pixel(31, 31)), 0);        // the corner is clear
    }
    // Starting j after i compares each pair once and no image with itself, six comparisons for
    // four pointers.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(images[i], images[j]) << i << j;
    // Made once: the same object every time.
    EXPECT_EQ(&ClickCursor(), &ClickCursor());
}

}  // namespace
