// Register windows on the screen: a window that other windows cover asks
// for no repaint while it is covered, and what comes into view shows its
// present values.
#include <QApplication>
#include <QMdiArea>
#include <QScreen>

#include <memory>

#include "regwin_fixture.h"

namespace ovr::test {
namespace {

class RegWinScreen : public RegWinTest {
protected:
    void SetUp() override {
        RegWinTest::SetUp();
        area = std::make_unique<QMdiArea>();
        area->resize(900, 700);
        Sim().mdi = area.get();
        area->show();
    }
    void TearDown() override {
        for (int n = 1; n <= 3; ++n) {
            if (Sim().Reg16Win[n]) Sim().Reg16Win[n]->dispose();
            if (Sim().Reg64Win[n]) Sim().Reg64Win[n]->dispose();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sim().mdi = nullptr;
        area.reset();
        RegWinTest::TearDown();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    std::unique_ptr<QMdiArea> area;
};

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(RegWinScreen, ACoveredWindowWaitsAndShowsItsValuesWhenUncovered) {
    Reg16_ORG* below = openReg16(1);
    below->setTopLeft(10, 10);
    below->showForm();
    Reg16_ORG* above = openReg16(2);
    above->setTopLeft(10, 10);
    above->showForm();
    settle();
    PaintCounter counter;
    below->installEventFilter(&counter);

    // Values change under the covering window for a few refreshes.
    for (int k = 0; k < 5; ++k) {
        Sim().net.RegL(1, Reg::CCTR) = static_cast<Byte>(0x10 + k);
        Sim().net.RegH(1, Reg::QCR) = static_cast<Byte>(0x20 + k);
        below->Reg16_Refresh();
        settle();
    }
    EXPECT_EQ(counter.paints, 0) << "nothing of it can be seen";

    // Uncovered: the screen shows what the window holds now.
    above->setTopLeft(10, 400);
    settle();
    EXPECT_GT(counter.paints, 0);
    const QImage shown = area->screen()->grabWindow(area->winId()).toImage();
    const QImage now = below->grab().toImage();
    const QPoint at = below->mapTo(area.get(), QPoint(0, 0));
    int differ = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (shown.pixel(at + QPoint(x, y)) != now.pixel(x, y)) ++differ;
    EXPECT_EQ(differ, 0);

    // In view, every change is painted again.
    const int before = counter.paints;
    Sim().net.RegL(1, Reg::CCTR) = 0x77;
    below->Reg16_Refresh();
    settle();
    EXPECT_GT(counter.paints, before);
    below->removeEventFilter(&counter);
}

}  // namespace
}  // namespace ovr::test
