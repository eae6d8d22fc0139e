// The memory windows' view switch: clicks and double-clicks as the forms
// know them, the left-button-only switch, and the picture it shows.
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "VbColor.h"
#include "ViewSwitch.h"

namespace ovr {
namespace {

void Send(QWidget& w, QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(5, 5);
    QMouseEvent e(type, at, w.mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

struct Counts {
    int clicks = 0, doubles = 0;
};

TEST(ViewSwitchTest, ADoubleClickGivesOneClickThenTheDoubleClickAlone) {
    struct Case {
        bool leftOnly;
        Qt::MouseButton button;
        int clicks, doubles;
    } const cases[] = {
        {false, Qt::LeftButton, 1, 1},
        {false, Qt::RightButton, 1, 1},
        {true, Qt::LeftButton, 1, 1},
        // A right double-click on a left-only switch: its release is a click.
        {true, Qt::RightButton, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftOnly << " " << c.button);
        ViewSwitch sw(nullptr);
        sw.setLeftButtonOnly(c.leftOnly);
        Counts n;
        QObject::connect(&sw, &ViewSwitch::clicked, [&] { ++n.clicks; });
        QObject::connect(&sw, &ViewSwitch::doubleClicked, [&] { ++n.doubles; });
        Send(sw, QEvent::MouseButtonPress, c.button);
        Send(sw, QEvent::MouseButtonRelease, c.button);
        Send(sw, QEvent::MouseButtonDblClick, c.button);
        Send(sw, QEvent::MouseButtonRelease, c.button);
        EXPECT_EQ(n.clicks, c.clicks);
        EXPECT_EQ(n.doubles, c.doubles);
    }
}

TEST(ViewSwitchTest, ShowsItsBackColourTextAndFrame) {
    for (const ViewSwitch::Frame frame : {ViewSwitch::Frame::None, ViewSwitch::Frame::Box, ViewSwitch::Frame::Sunken}) {
        ViewSwitch sw(nullptr, frame);
        sw.resize(120, 24);
        sw.setPicture(0x8080FF, QStringLiteral("Big"), QPoint(30, 3));
        EXPECT_EQ(sw.text(), QStringLiteral("Big"));
        EXPECT_EQ(sw.backColour(), 0x8080FFu);
        const QImage img = sw.grab().toImage();
        const int f = sw.frameWidth();
        EXPECT_EQ(f, frame == ViewSwitch::Frame::None ? 0 : frame == ViewSwitch::Frame::Box ? 1 : 2);
        // Back colour inside the frame, text ink right of the text's left edge
        // and none left of it.
        EXPECT_EQ(img.pixelColor(f + 2, 12), VbColor(0x8080FF));
        bool inkLeft = false, inkRight = false;
        for (int y = f; y < 24 - f; ++y)
            for (int x = f; x < 120 - f; ++x)
                if (img.pixelColor(x, y) != VbColor(0x8080FF)) (x < f + 30 ? inkLeft : inkRight) = true;
        EXPECT_FALSE(inkLeft);
        EXPECT_TRUE(inkRight);
        if (f > 0) {
            EXPECT_NE(img.pixelColor(0, 12), VbColor(0x8080FF)) << "the frame";
        }
    }
}

}  // namespace
}  // namespace ovr
