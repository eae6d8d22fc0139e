// The frames' switch box: clicks and double-clicks as the forms know them,
// and the outline rectangle that a new background colour or Cls wipes.
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "SwBox.h"
#include "VbColor.h"

namespace ovr {
namespace {

void Send(QWidget& w, QEvent::Type type, Qt::MouseButton button, QPointF at = QPointF(5, 5)) {
    QMouseEvent e(type, at, w.mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

TEST(SwBoxTest, ClicksAndDoubleClicksOfTheLeftButton) {
    struct Case {
        const char* name;
        std::vector<std::pair<QEvent::Type, Qt::MouseButton>> events;
        QPointF releaseAt;
        int clicks, doubles;
    } const cases[] = {
        {"a click", {{QEvent::MouseButtonPress, Qt::LeftButton}, {QEvent::MouseButtonRelease, Qt::LeftButton}},
         {5, 5}, 1, 0},
        {"a double-click: one click, then the double-click",
         {{QEvent::MouseButtonPress, Qt::LeftButton},
          {QEvent::MouseButtonRelease, Qt::LeftButton},
          {QEvent::MouseButtonDblClick, Qt::LeftButton},
          {QEvent::MouseButtonRelease, Qt::LeftButton}},
         {5, 5}, 1, 1},
        {"released outside", {{QEvent::MouseButtonPress, Qt::LeftButton}, {QEvent::MouseButtonRelease, Qt::LeftButton}},
         {50, 5}, 0, 0},
        {"the right button",
         {{QEvent::MouseButtonPress, Qt::RightButton},
          {QEvent::MouseButtonRelease, Qt::RightButton},
          {QEvent::MouseButtonDblClick, Qt::RightButton}},
         {5, 5}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwBox box(nullptr);
        box.resize(20, 20);
        int clicks = 0, doubles = 0;
        QObject::connect(&box, &SwBox::clicked, [&] { ++clicks; });
        QObject::connect(&box, &SwBox::doubleClicked, [&] { ++doubles; });
        for (const auto& [type, button] : c.events)
            Send(box, type, button, type == QEvent::MouseButtonRelease ? c.releaseAt : QPointF(5, 5));
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(doubles, c.doubles);
    }
}

TEST(SwBoxTest, TheOutlineIsDrawnInTheTextColourUntilWiped) {
    SwBox box(nullptr);
    box.resize(40, 30);
    box.setBackColor(0xFFFFFF);
    box.setForeColor(0x0000FF);
    const QRect r(QPoint(3, 3), QPoint(35, 25));
    auto outlined = [&] {
        const QImage img = box.grab().toImage();
        const QColor ink = VbColor(0x0000FF);
        return img.pixelColor(r.left(), 10) == ink && img.pixelColor(20, r.top()) == ink &&
               img.pixelColor(r.left() - 1, 10) != ink && img.pixelColor(20, 10) != ink;
    };
    box.setOutline(r);
    EXPECT_TRUE(outlined());
    box.Cls();
    EXPECT_FALSE(outlined());
    EXPECT_TRUE(box.outline().isNull());
    box.setOutline(r);
    box.setBackColor(0xFFFFFF);  // the same colour wipes nothing
    EXPECT_TRUE(outlined());
    box.setBackColor(0xFFFFE8);
    EXPECT_TRUE(box.outline().isNull());
}

TEST(SwBoxTest, TheBarTakesItsNewColourAtAPlaceItWasDrawnAtBefore) {
    SwBox box(nullptr);
    box.resize(60, 20);
    box.setBackColor(0xFFFFFF);
    const QRect a(0, 0, 11, 20), b(30, 0, 11, 20);
    box.setBar(a, 0x0000FF);
    EXPECT_EQ(box.grab().toImage().pixelColor(5, 10), VbColor(0x0000FF));
    box.setBar(b, 0x0000FF);
    box.grab();
    box.setBar(a, 0xFF0000);
    EXPECT_EQ(box.grab().toImage().pixelColor(5, 10), VbColor(0xFF0000));
    EXPECT_EQ(box.grab().toImage().pixelColor(35, 10), VbColor(0xFFFFFF));
}

}  // namespace
}  // namespace ovr
