// GM window on the screen: after every view and width change the whole
// client area is painted, in the menu colour around the panes and the other
// controls, and nothing of the window stays outside its new size.
#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>

#include <memory>

#include "gm_fixture.h"

namespace ovr::test {
namespace {

class GmScreen : public GmFixture {
protected:
    void SetUp() override {
        GmFixture::SetUp();
        area = std::make_unique<QMdiArea>();
        area->setBackground(behind);
        area->resize(1000, 700);
        Sim().mdi = area.get();
        area->show();
    }
    void TearDown() override {
        GmFixture::TearDown();
        Sim().mdi = nullptr;
        area.reset();
    }

    static void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    QImage screenImage() const { return area->screen()->grabWindow(area->winId()).toImage(); }

    // Pixels of the client area that no child control covers and that are
    // not the menu colour; pixels in `outside` (area coordinates) that are
    // not the area's own background.
    void expectPainted(GmWin_ORG* w, const QRect& outside, const char* step) {
        settle();
        const QImage img = screenImage();
        const QRgb menu = VbColor(0x80000004).rgb();
        const QPoint origin = w->mapTo(area.get(), QPoint(0, 0));
        QRegion controls;
        for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (c->isVisible()) controls += c->geometry();
        int wrong = 0;
        QPoint first;
        for (int y = 0; y < w->height(); ++y)
            for (int x = 0; x < w->width(); ++x) {
                if (controls.contains(QPoint(x, y))) continue;
                if (img.pixel(origin + QPoint(x, y)) != menu && wrong++ == 0) first = QPoint(x, y);
            }
        EXPECT_EQ(wrong, 0) << step << ": client area not painted, first at " << first.x() << "," << first.y();
        int stale = 0;
        for (int y = outside.top(); y <= outside.bottom(); ++y)
            for (int x = outside.left(); x <= outside.right(); ++x)
                if (img.pixel(x, y) != behind.rgb()) ++stale;
        EXPECT_EQ(stale, 0) << step << ": window drawing left outside it";
    }

    QColor behind{255, 0, 0};
    std::unique_ptr<QMdiArea> area;
};

TEST_F(GmScreen, EveryWidthAndViewChangePaintsTheWholeClientArea) {
    GmWin_ORG* w = open(1, 0);
    w->setTopLeft(10, 10);
    w->showForm();
    expectPainted(w, QRect(), "first show, double word");

    auto sub = [&] { return w->subWindow()->geometry(); };
    struct Step {
        const char* button;
        const char* name;
    };
    const Step steps[] = {{"ByteSw", "double word to byte"}, {"WordSw", "byte to word"},
                          {"DWordSw", "word to double word"}, {"ByteSw", "double word to byte again"}};
    for (const Step& s : steps) {
        const QRect before = sub();
        child<QPushButton>(w, s.button)->click();
        const QRect after = sub();
        // What the old size covered right of the new one.
        const QRect uncovered = after.width() < before.width()
                                    ? QRect(after.right() + 1, before.top(), before.width() - after.width(), before.height())
                                    : QRect();
        expectPainted(w, uncovered, s.name);
    }

    // A CPU change rebuilds the window in the new bus width and byte order.
    net().CpuBusWidth[1] = 1;
    net().CpuBigEndian[1] = VbTrue;
    const QRect before = sub();
    w->Form_Setup();
    const QRect after = sub();
    expectPainted(w, QRect(after.right() + 1, before.top(), before.width() - after.width(), before.height()),
                  "byte view to big-endian word view");
}

}  // namespace
}  // namespace ovr::test
