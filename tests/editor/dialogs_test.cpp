// The editor's message box, splash and read-lock notice.
#include <QCloseEvent>
#include <QFontMetrics>
#include <QPushButton>

#include "EditorFixture.h"
#include "Fonts.h"
#include "OvbMsgBox.h"
#include "OvbOpning.h"
#include "OvbRlockComment.h"

namespace ovb::test {
namespace {

// Questions pass through the shared state: caption and texts go in, and MsgAnswer comes out. Show
// returns the one form that OvbMsgBoxForm hands out, so what one showing sets on it can still be
// there at the next.
class MsgBoxTest : public EditorTest {
protected:
    // Shows the box with the texts; the user presses the given button.
    OvbMsgBox& Show(const QString& t1, const QString& t2, bool ok, QPushButton* OvbMsgBox::*press) {
        OvbState& s = Ovb();
        s.MsgCaption = QStringLiteral(" caption ");
        s.MsgText1 = t1;
        s.MsgText2 = t2;
        // Takes press by value, since the hook outlives this call. The member pointer is applied
        // only once the box is up, so one helper can press any of its three buttons.
        onModal = [press](QDialog& d) {
            auto& box = static_cast<OvbMsgBox&>(d);
            (box.*press)->click();
        };
        if (ok) OvbMsgBox_MsgDispOK();
        else OvbMsgBox_MsgDisp();
        return OvbMsgBoxForm();
    }
    // Measures in the box's own font and turns pixels into twips, the unit of the expected sizes.
    // A fixed number would fail with another installed font.
    static int WidthTw(const QString& t) {
        return QFontMetrics(OvbMsgBoxForm().font(), &OvbMsgBoxForm()).horizontalAdvance(t) * TwipsPerPx;
    }
};

// The wider of the two texts plus 600 sets the width, and short texts give 4400. A second text
// adds 300 to both the height and the top of the buttons: 2200 becomes 2500 and 800 becomes 1100.
TEST_F(MsgBoxTest, SizesFromTheTexts) {
    const QString shortText = QStringLiteral("short");
    const QString longText = QString::fromUtf8(
        "ＺＥＲ５７内部メモリの００Ｈクリアーを行いますか？。（現在稼動中である場合は、ネットワークが停止します）");
    struct Case {
        QString t1, t2;
        int width, height, top;
    } cases[] = {
        {shortText, QString(), 4400, 2200, 800},
        {longText, QString(), WidthTw(longText) + 600, 2200, 800},
        {shortText, longText, WidthTw(longText) + 600, 2500, 1100},
        {longText, shortText, WidthTw(longText) + 600, 2500, 1100},
        {shortText, shortText, 4400, 2500, 1100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t1.toStdString() + " / " + c.t2.toStdString());
        OvbMsgBox& box = Show(c.t1, c.t2, false, &OvbMsgBox::Yes);
        EXPECT_EQ(box.widthTw(), c.width);
        EXPECT_EQ(box.heightTw(), c.height);
        EXPECT_EQ(box.buttonTopTw(), c.top);
        EXPECT_EQ(box.outerWidth(), Px(c.width));
        EXPECT_EQ(box.outerHeight(), Px(c.height));
        EXPECT_EQ(box.Yes->y(), Px(c.top));
        // The buttons are 1455 wide and keep 400 on each side of the middle. At width 4400, Yes
        // runs from 345 to 1800 and No starts at 2600.
        EXPECT_EQ(box.Yes->x(), Px(c.width / 2.0 - 1455 - 400));
        EXPECT_EQ(box.No->x(), Px(c.width / 2.0 + 400));
        EXPECT_EQ(box.caption(), QStringLiteral(" caption "));
        EXPECT_FALSE(box.hasCloseBox());
        EXPECT_FALSE(box.hasMinimiseButton());
        // The buttons lie inside the box.
        EXPECT_LE(box.No->geometry().bottom(), box.client()->height());
        EXPECT_LE(box.No->geometry().right(), box.client()->width());
    }
}

TEST_F(MsgBoxTest, AnswersOfTheButtons) {
    Show(QStringLiteral("q"), QString(), false, &OvbMsgBox::Yes);
    EXPECT_EQ(Ovb().MsgAnswer, VbTrue);
    // The answer was VbTrue until here, so VbFalse has to come from this showing; the OK showing
    // below turns it back in the same way.
    Show(QStringLiteral("q"), QString(), false, &OvbMsgBox::No);
    EXPECT_EQ(Ovb().MsgAnswer, VbFalse);
    OvbMsgBox& box = Show(QStringLiteral("q"), QString(), true, &OvbMsgBox::OkSw);
    EXPECT_EQ(Ovb().MsgAnswer, VbTrue);
    // isHidden and not isVisible: the box is closed by now, and children of a hidden window are
    // never visible. isHidden still tells which buttons were hidden on their own.
    EXPECT_TRUE(box.Yes->isHidden());
    EXPECT_TRUE(box.No->isHidden());
    EXPECT_FALSE(box.OkSw->isHidden());
    EXPECT_EQ(box.OkSw->x(), Px((4400 - 1455) / 2.0));
    // The Yes/No box afterwards shows Yes and No again.
    Show(QStringLiteral("q"), QString(), false, &OvbMsgBox::No);
    // box still refers to the form shown just now, so this proves that the Yes/No showing undoes
    // the button changes of the OK showing.
    EXPECT_TRUE(box.OkSw->isHidden());
    EXPECT_FALSE(box.Yes->isHidden());
}

TEST_F(MsgBoxTest, RefusesEscapeAndCloseRequests) {
    Ovb().MsgAnswer = VbTrue;  // the answer of an earlier question
    Ovb().MsgCaption = QStringLiteral("c");
    Ovb().MsgText1 = QStringLiteral("q");
    Ovb().MsgText2.clear();
    bool afterEscape = false, afterClose = false;
    onModal = [&](QDialog& d) {
        // Tries three ways out that are not buttons: Escape, a close event and a direct reject.
        // The close event must also be left unaccepted, because an accepted one would let the
        // window close.
        KeyClick(&d, Qt::Key_Escape);
        afterEscape = d.isVisible();
        QCloseEvent close;
        QCoreApplication::sendEvent(&d, &close);
        afterClose = d.isVisible() && !close.isAccepted();
        d.reject();
        // Only a button ends the box, so the showing finishes here. VbFalse at the end cannot be
        // the earlier VbTrue left standing.
        static_cast<OvbMsgBox&>(d).No->click();
    };
    OvbMsgBox_MsgDisp();
    EXPECT_TRUE(afterEscape);
    EXPECT_TRUE(afterClose);
    EXPECT_EQ(Ovb().MsgAnswer, VbFalse);
}

TEST_F(MsgBoxTest, EnterPressesTheFocusedButton) {
    Ovb().MsgText1 = QStringLiteral("q");
    Ovb().MsgText2.clear();
    onModal = [](QDialog& d) {
        auto& box = static_cast<OvbMsgBox&>(d);
        box.No->setFocus();
        KeyClick(box.No, Qt::Key_Return);
    };
    // The opposite of what No gives, so an Enter that pressed nothing would leave VbTrue and fail
    // the test.
    Ovb().MsgAnswer = VbTrue;
    OvbMsgBox_MsgDisp();
    EXPECT_EQ(Ovb().MsgAnswer, VbFalse);
    EXPECT_FALSE(OvbMsgBoxForm().isVisible());
}

// ---- Splash ------------------------------------------------------------------------

TEST_F(EditorTest, SplashClosesOnItsTimerOrAClick) {
    OvbOpning& splash = OvbOpningForm();
    // The picture is drawn once when the form is loaded. The same count is checked after the three
    // showings below, so a showing must not draw it again.
    EXPECT_EQ(splash.drawCount(), 1);
    EXPECT_EQ(splash.height(), Px(OvbOpning::HeightTw));
    EXPECT_EQ(splash.WidthTw,
              static_cast<int>(QFontMetricsF(ovr::VbFont(ovr::MsPMincho, 100, true, true)).horizontalAdvance("Oveditor") *
                               TwipsPerPx) + 1400);
    // Loaded with its 3-second timer running.
    EXPECT_EQ(splash.Timer1.interval(), 3000);
    EXPECT_TRUE(splash.Timer1.isActive());
    // Its timer's tick ends a showing.
    onModal = [](QDialog& d) { static_cast<OvbOpning&>(d).Timer1_Timer(); };
    // Goes through the modal hook, which calls the tick by hand, so nobody waits the 3 seconds.
    splash.showModal();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1.isActive());
    // So does a click, with the timer left off.
    splash.Timer1.start();
    // The first showing stopped the timer, so it was started again above; otherwise the inactive
    // timer after the click would prove nothing.
    onModal = [](QDialog& d) { Click(&d); };
    splash.showModal();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1.isActive());
    // Escape does not.
    bool stayed = false;
    onModal = [&](QDialog& d) {
        KeyClick(&d, Qt::Key_Escape);
        stayed = d.isVisible();
        // Escape leaves the splash open, so a click is needed to end this showing.
        Click(&d);
    };
    splash.showModal();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(splash.drawCount(), 1);
}

TEST_F(EditorTest, SplashTimerEndsAModalShowingByItself) {
    OvbOpning& splash = OvbOpningForm();
    // Without the hook the dialog runs its own event loop, so the timer really fires. showModal
    // returns only when the tick closes the splash; a tick that failed to do so would leave the
    // test hanging.
    ModalHook = nullptr;  // the real modal showing
    splash.Timer1.setInterval(30);
    splash.Timer1.start();
    splash.showModal();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1.isActive());
    // Puts back the interval that the splash test above expects, in case the form is used again.
    splash.Timer1.setInterval(3000);
}

// ---- Read-lock notice -------------------------------------------------------------------

TEST_F(EditorTest, ReadLockNoticeShowsOncePerShowingAndHidesOnOk) {
    OvbRlockComment& notice = OvbRlockCommentForm();
    EXPECT_EQ(notice.windowTitle(), QString::fromUtf8("　　ＷＩＮＤＯＷ－ＬＯＣＫ　Ａｔｔｅｎｔｉｏｎ"));
    EXPECT_EQ(OvbRlockComment::Lines().size(), 7);
    EXPECT_EQ(notice.drawCount(), 1);
    // Everything printed and the OK button fit in the window.
    const QFontMetrics fm(notice.font(), &notice);
    // The printed lines, each one font height tall, must end above the top of the OK button.
    EXPECT_LE(OvbRlockComment::Lines().size() * fm.height(), notice.OKSW->y());
    EXPECT_LE(notice.OKSW->geometry().bottom(), notice.client()->height());
    for (const QString& l : OvbRlockComment::Lines())
        EXPECT_LE(fm.horizontalAdvance(l), notice.client()->width());
    // A fixed border and a title bar with the caption alone, whatever the
    // window manager: the notice draws its own around the client area.
    EXPECT_TRUE(notice.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(notice.client()->size(), QSize(Px(OvbRlockComment::WidthTw), Px(OvbRlockComment::HeightTw)));
    EXPECT_EQ(notice.drawing().size(), notice.client()->size());

    // Later counts are compared with this one, so showings made before this test do not matter.
    const int shown = notice.showCount();
    int nested = 0;
    onModal = [&](QDialog& d) {
        // The poll runs on under the notice and asks for it again.
        OvbRlockComment_Show(4000, 0);
        // Reached only if the inner call returns at once. If it opened a second showing, this hook
        // would be entered again and the count would not stay at 1.
        ++nested;
        KeyClick(&d, Qt::Key_Escape);
        QCloseEvent close;
        QCoreApplication::sendEvent(&d, &close);
        EXPECT_TRUE(d.isVisible());
        static_cast<OvbRlockComment&>(d).OKSW->click();
    };
    OvbRlockComment_Show(4000, 600);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(notice.showCount(), shown + 1);
    EXPECT_FALSE(notice.isVisible());
    // The first argument is the top and the second the left, both in twips. The call made under
    // the open notice asked for left 0, so x at 600 shows that it did not move the notice.
    EXPECT_EQ(notice.pos(), QPoint(Px(600), Px(4000)));
    EXPECT_EQ(notice.drawCount(), 1);
    // System_End hides a shown notice and leaves a hidden one hidden.
    notice.show();
    OvbRlockComment_System_End();
    EXPECT_FALSE(notice.isVisible());
    OvbRlockComment_System_End();
    EXPECT_FALSE(notice.isVisible());
}

}  // namespace
}  // namespace ovb::test
