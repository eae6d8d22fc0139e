// The connection-diagram windows in a running frame: which picture each
// selector and IO switch code shows (compared pixel for pixel with what the
// window paints), one diagram at a time, an open diagram keeping its place,
// the close box and the restart, and that a diagram keeps only the picture
// it shows.
#include <QMdiSubWindow>

#include "FrameFixture.h"
#include "KairoPictures.h"

using namespace ovr;
using namespace ovr::test;

namespace {

class Kairo : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(Start(NoWindowSettings()));
        frame->Timer1.stop();
    }

    static void DblClick(int board) {
        Integer index = static_cast<Integer>(board);
        Hard_B_ZRT57_DblClick(index);
        EXPECT_EQ(index, board);
    }
    static void SetCpu(int station, int busWidth, bool big) {
        Sim().net.CpuBusWidth[station] = static_cast<Byte>(busWidth);
        Sim().net.CpuBigEndian[station] = big ? VbTrue : VbFalse;
    }
    // What the window paints, as an opaque image.
    static QImage Shown(MdiForm& form) { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The part of a picture that the window's client area shows.
    static QImage Expected(const QImage& picture, const QSize& client) {
        return picture.copy(QRect(QPoint(0, 0), client)).convertToFormat(QImage::Format_RGB32);
    }
    static QImage Expected(MemKairoPic pic, const QSize& client) { return Expected(DrawMemKairo(pic).image, client); }
    // The background with the code's overlay over it.
    static QImage ExpectedIo(int code, const QSize& client) {
        QImage whole = DrawIoKairoBackground().image;
        if (code != 0) {
            QPainter p(&whole);
            p.drawImage(IoOverlayAt, DrawIoKairoOverlay(code).image);
        }
        return Expected(whole, client);
    }
};

TEST_F(Kairo, EverySelectorShowsItsMemPicture) {
    struct Case {
        int busWidth;
        bool big;
        MemKairoPic pic;
    };
    // The CPU list stores 0..2; a reset leaves 3. 32 bits show one picture
    // for both byte orders.
    const Case cases[] = {
        {0, false, MemKairoPic::MK8LP}, {1, false, MemKairoPic::MK16LP}, {2, false, MemKairoPic::MK32},
        {3, false, MemKairoPic::MK32},  {0, true, MemKairoPic::MK8BP},   {1, true, MemKairoPic::MK16BP},
        {2, true, MemKairoPic::MK32},   {3, true, MemKairoPic::MK32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.busWidth << (c.big ? " big" : " little"));
        SetCpu(3, c.busWidth, c.big);
        DblClick(3);
        MemoKairo& memo = MemoKairoForm();
        EXPECT_EQ(memo.KairoSel, c.busWidth + (c.big ? 4 : 0));
        EXPECT_EQ(memo.VisibleImage(), c.pic);
        EXPECT_EQ(Shown(memo), Expected(c.pic, memo.size()));
    }
    // The five pictures are five different drawings.
    for (int a = 0; a < MemKairoPicCount; ++a)
        for (int b = a + 1; b < MemKairoPicCount; ++b)
            EXPECT_NE(DrawMemKairo(static_cast<MemKairoPic>(a)).image, DrawMemKairo(static_cast<MemKairoPic>(b)).image)
                << a << " " << b;
}

TEST_F(Kairo, EveryIoCodeShowsItsOverlay) {
    DblClick(4);
    IoKairo& io = IoKairoForm();
    for (int code = 0; code < 16; ++code) {
        SCOPED_TRACE(code);
        // The latched LFS bit (7) plays no part.
        Sim().net.IoInput[4] = static_cast<Byte>(code | (code % 3 == 0 ? 0x80 : 0));
        DblClick(4);
        EXPECT_EQ(io.VisibleOverlay(), code);
        EXPECT_EQ(Shown(io), ExpectedIo(code, io.size()));
    }
}

TEST_F(Kairo, OneDiagramAtATimeBesideThePanel) {
    SimState& s = Sim();
    DblClick(4);
    EXPECT_EQ(s.IoKairoOpen, -1);
    EXPECT_EQ(s.MemoKairoOpen, 0);
    EXPECT_TRUE(IoKairoForm().isFormShown());
    EXPECT_EQ(IoKairoForm().formTop(), 0);
    EXPECT_EQ(IoKairoForm().formLeft(), HardForm().outerWidth());
    EXPECT_EQ(IoKairoForm().windowTitle(), QString::fromUtf8("IO モード 接続図"));
    EXPECT_EQ(IoKairoForm().size(), QSize(IoKairo::ClientWidth, IoKairo::ClientHeight));

    DblClick(1);
    EXPECT_EQ(s.IoKairoOpen, 0);
    EXPECT_FALSE(IoKairoForm().isFormShown());
    EXPECT_EQ(s.MemoKairoOpen, -1);
    EXPECT_TRUE(MemoKairoForm().isFormShown());
    EXPECT_EQ(MemoKairoForm().formTop(), 0);
    EXPECT_EQ(MemoKairoForm().formLeft(), HardForm().outerWidth());
    EXPECT_EQ(MemoKairoForm().windowTitle(), QString::fromUtf8("MEM モード 接続図"));
    EXPECT_EQ(MemoKairoForm().size(), QSize(MemoKairo::ClientWidth, MemoKairo::ClientHeight));
    const auto flags = MemoKairoForm().subWindow()->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    DblClick(4);
    EXPECT_EQ(s.MemoKairoOpen, 0);
    EXPECT_FALSE(MemoKairoForm().isFormShown());
    EXPECT_EQ(s.IoKairoOpen, -1);
    EXPECT_TRUE(IoKairoForm().isFormShown());

    // Board numbers outside 1..4 change nothing.
    DblClick(0);
    DblClick(5);
    EXPECT_EQ(s.IoKairoOpen, -1);
    EXPECT_EQ(s.MemoKairoOpen, 0);
}

TEST_F(Kairo, AnOpenDiagramKeepsThePlaceTheUserGaveIt) {
    SetCpu(1, 0, false);
    SetCpu(2, 1, true);
    DblClick(1);
    MemoKairo& memo = MemoKairoForm();
    memo.setTopLeft(40, 120);  // the user moved it
    DblClick(2);
    EXPECT_EQ(memo.formTop(), 40);
    EXPECT_EQ(memo.formLeft(), 120);
    EXPECT_EQ(memo.VisibleImage(), MemKairoPic::MK16BP);
    EXPECT_EQ(Shown(memo), Expected(MemKairoPic::MK16BP, memo.size()));

    DblClick(4);
    IoKairo& io = IoKairoForm();
    io.setTopLeft(10, 30);
    Sim().net.IoInput[4] = 0x0B;
    DblClick(4);
    EXPECT_EQ(io.formTop(), 10);
    EXPECT_EQ(io.formLeft(), 30);
    EXPECT_EQ(io.VisibleOverlay(), 11);

    // Once hidden, the diagram opens beside the panel again.
    DblClick(3);
    EXPECT_EQ(memo.formTop(), 0);
    EXPECT_EQ(memo.formLeft(), HardForm().outerWidth());
    DblClick(4);
    EXPECT_EQ(io.formTop(), 0);
    EXPECT_EQ(io.formLeft(), HardForm().outerWidth());
}

TEST_F(Kairo, CloseBoxAndDisShowClearTheFlag) {
    SimState& s = Sim();
    DblClick(2);
    MemoKairo* first = &MemoKairoForm();
    first->setTopLeft(33, 44);
    first->subWindow()->close();
    EXPECT_EQ(s.MemoKairoOpen, 0);
    EXPECT_FALSE(first->isFormShown());
    PumpDeferredDeletes();
    // The next opening loads the window again, beside the panel.
    DblClick(2);
    EXPECT_EQ(s.MemoKairoOpen, -1);
    EXPECT_TRUE(MemoKairoForm().isFormShown());
    EXPECT_EQ(MemoKairoForm().formTop(), 0);
    EXPECT_EQ(MemoKairoForm().formLeft(), HardForm().outerWidth());

    DblClick(4);
    IoKairoForm().subWindow()->close();
    EXPECT_EQ(s.IoKairoOpen, 0);
    PumpDeferredDeletes();
    DblClick(4);
    EXPECT_EQ(s.IoKairoOpen, -1);
    IoKairo_DisShow();
    EXPECT_EQ(s.IoKairoOpen, 0);
    EXPECT_FALSE(IoKairoForm().isFormShown());
    // Loading a window (any use of it) does not mark it open, so the next
    // double-click still shows it.
    IoKairoForm().subWindow()->close();
    PumpDeferredDeletes();
    IoKairoForm();
    EXPECT_EQ(s.IoKairoOpen, 0);
    DblClick(4);
    EXPECT_TRUE(IoKairoForm().isFormShown());
}

// A shown diagram keeps the one picture it shows and draws another at a
// switch, back and forth; hidden (by the other diagram, the close box or
// the restart) it keeps none.
TEST_F(Kairo, KeepsOnlyThePictureItShows) {
    SetCpu(1, 0, false);
    SetCpu(2, 1, true);
    MemoKairo& memo = MemoKairoForm();
    for (int board : {1, 2, 1}) {
        SCOPED_TRACE(board);
        DblClick(board);
        const MemKairoPic pic = board == 1 ? MemKairoPic::MK8LP : MemKairoPic::MK16BP;
        EXPECT_EQ(Shown(memo), Expected(pic, memo.size()));
        EXPECT_EQ(memo.keptPicture().size(), MemKairoSize);
    }
    DblClick(4);
    EXPECT_TRUE(memo.keptPicture().isNull());
    IoKairo& io = IoKairoForm();
    for (int code : {3, 12, 3}) {
        SCOPED_TRACE(code);
        Sim().net.IoInput[4] = static_cast<Byte>(code);
        DblClick(4);
        EXPECT_EQ(Shown(io), ExpectedIo(code, io.size()));
        EXPECT_EQ(io.keptPicture().size(), IoKairoSize);
    }
    // The restart hides the diagram without its DisShow.
    SimState& s = Sim();
    s.DefSetBuf.OpneKairo = 0;
    frame->System_ReStart();
    EXPECT_FALSE(io.isFormShown());
    EXPECT_TRUE(io.keptPicture().isNull());
}

TEST_F(Kairo, RestartShowsThe32BitPictureAgain) {
    SimState& s = Sim();
    SetCpu(1, 0, true);
    DblClick(1);
    ASSERT_EQ(MemoKairoForm().VisibleImage(), MemKairoPic::MK8BP);
    s.DefSetBuf.OpneKairo = -1;
    s.DefSetBuf.KairoCPU = -1;
    frame->System_ReStart();
    // Every host CPU is back on a 32-bit little-endian bus.
    EXPECT_EQ(s.MemoKairoOpen, -1);
    EXPECT_EQ(s.IoKairoOpen, 0);
    MemoKairo& memo = MemoKairoForm();
    EXPECT_TRUE(memo.isFormShown());
    EXPECT_EQ(memo.KairoSel, 3);
    EXPECT_EQ(memo.VisibleImage(), MemKairoPic::MK32);
    EXPECT_EQ(Shown(memo), Expected(MemKairoPic::MK32, memo.size()));

    // With the IO diagram named, the open MEM diagram goes and the IO one
    // shows the background alone (the reset cleared the IO switches).
    Sim().net.IoInput[4] = 0x05;
    s.DefSetBuf.KairoCPU = 0;
    frame->System_ReStart();
    EXPECT_EQ(s.MemoKairoOpen, 0);
    EXPECT_FALSE(MemoKairoForm().isFormShown());
    EXPECT_EQ(s.IoKairoOpen, -1);
    EXPECT_EQ(IoKairoForm().VisibleOverlay(), 0);
}

}  // namespace
