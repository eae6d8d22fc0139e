// The dialogs' own border and title bar (FixedFrameDialog), the message box
// built on it (its text has tests of its own), and the window glyph.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "FixedFrameDialog.h"
#include "FixedMessageBox.h"
#include "WindowGlyph.h"

namespace ovr {
namespace {

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A left-button press at one point and its release at another.
void PressRelease(QWidget* w, QPoint down, QPoint up) {
    Send(w, QEvent::MouseButtonPress, down, Qt::LeftButton);
    if (up != down) Send(w, QEvent::MouseMove, up, Qt::LeftButton);
    Send(w, QEvent::MouseButtonRelease, up, Qt::NoButton);
}

void KeyClick(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

struct TitleCase {
    const char* name;
    bool close, minimise;
};

TEST(FixedFrameDialogTest, TitleBarButtonsLieInTheTitleBarApart) {
    const TitleCase cases[] = {
        {"none", false, false}, {"close", true, false}, {"minimise", false, true}, {"both", true, true}};
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixedFrameDialog d;
        d.setCaption(QStringLiteral("caption"));
        d.setClientSize(240, 80);
        d.setCloseBox(c.close);
        d.setMinimiseButton(c.minimise);
        const QRect bar = d.titleBarRect();
        EXPECT_EQ(d.closeBoxRect().isEmpty(), !c.close);
        EXPECT_EQ(d.minimiseButtonRect().isEmpty(), !c.minimise);
        for (const QRect& r : {d.closeBoxRect(), d.minimiseButtonRect()}) {
            if (r.isEmpty()) continue;
            EXPECT_TRUE(bar.contains(r)) << r.x() << "," << r.y();
        }
        if (c.close && c.minimise) {
            EXPECT_FALSE(d.closeBoxRect().intersects(d.minimiseButtonRect()));
            EXPECT_LT(d.minimiseButtonRect().right(), d.closeBoxRect().left());
        }
        // The close box sits at the bar's right end.
        if (c.close) {
            EXPECT_LE(bar.right() - d.closeBoxRect().right(), FixedFrameDialog::ButtonMargin);
        }
    }
}

TEST(FixedFrameDialogTest, CloseBoxClosesOnlyWhenReleasedOnIt) {
    FixedFrameDialog d;
    d.setClientSize(240, 80);
    d.setCloseBox(true);
    int closes = 0;
    QObject::connect(&d, &QDialog::rejected, [&] { ++closes; });
    d.show();
    const QPoint box = d.closeBoxRect().center();
    // Pressed on the box, released beside it: nothing.
    PressRelease(&d, box, d.titleBarRect().center());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(closes, 0);
    // Pressed in the caption, released on the box: nothing either.
    PressRelease(&d, d.titleBarRect().center(), box);
    EXPECT_TRUE(d.isVisible());
    // A click on the box closes the dialog as a close request does.
    PressRelease(&d, box, box);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(closes, 1);
}

TEST(FixedFrameDialogTest, MinimiseButtonMinimises) {
    FixedFrameDialog d;
    d.setClientSize(240, 80);
    d.setMinimiseButton(true);
    d.setCloseBox(true);
    d.show();
    const QPoint button = d.minimiseButtonRect().center();
    PressRelease(&d, button, button);
    EXPECT_TRUE(d.windowState() & Qt::WindowMinimized);
}

TEST(FixedFrameDialogTest, TitleBarWithoutButtonsOnlyDrags) {
    // The close box's place in a dialog without one is part of the caption.
    FixedFrameDialog d;
    d.setClientSize(240, 80);
    d.show();
    const QRect bar = d.titleBarRect();
    const QPoint right(bar.right() - 5, bar.center().y());
    PressRelease(&d, right, right);
    EXPECT_TRUE(d.isVisible());
}

TEST(FixedFrameDialogTest, FixedInPlaceIgnoresDrags) {
    for (bool movable : {true, false}) {
        SCOPED_TRACE(movable ? "movable" : "fixed");
        FixedFrameDialog d;
        d.setClientSize(240, 80);
        d.setMovable(movable);
        d.placeAt(100, 100);
        d.show();
        const QPoint from = d.titleBarRect().center();
        const QPoint to = from + QPoint(30, 20);
        // The window moves under the pointer, so each event is given where
        // the pointer then is in the window.
        Send(&d, QEvent::MouseButtonPress, from, Qt::LeftButton);
        const QPoint before = d.pos();
        {
            QMouseEvent e(QEvent::MouseMove, QPointF(to), QPointF(d.mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(&d, &e);
        }
        Send(&d, QEvent::MouseButtonRelease, d.mapFromGlobal(before + to), Qt::NoButton);
        if (movable) EXPECT_EQ(d.pos(), before + QPoint(30, 20));
        else EXPECT_EQ(d.pos(), before);
    }
}

// A drag moves the window by exactly the pointer's movement from where the
// window stands on the screen as the press tells it, also when the toolkit's
// own copy of the window's place is stale (as after a window manager reported
// a window shown again at the screen's corner).
TEST(FixedFrameDialogTest, DragStartsWhereThePressSaysTheWindowIs) {
    FixedFrameDialog d;
    d.setClientSize(240, 80);
    d.placeAt(0, 0);
    d.show();
    const QPoint truePlace(519, 167);
    const QPoint grip = d.titleBarRect().center();
    const auto send = [&d](QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
                           Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &e);
    };
    send(QEvent::MouseButtonPress, grip, truePlace + grip, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 2; ++step)
        send(QEvent::MouseMove, grip, truePlace + grip + QPoint(5 * step, 3 * step), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip, truePlace + grip + QPoint(10, 6), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(d.pos(), truePlace + QPoint(10, 6));
}

// Shown again, the dialog stands where it was placed while hidden, with its
// controls working as before.
TEST(FixedFrameDialogTest, ShownAgainWhereItWasPlaced) {
    FixedFrameDialog d;
    d.setClientSize(240, 80);
    auto* button = new QPushButton(QStringLiteral("OK"), d.client());
    button->setGeometry(10, 10, 60, 24);
    for (const QPoint place : {QPoint(519, 167), QPoint(40, 362), QPoint(519, 167)}) {
        d.placeAt(place.y(), place.x());
        d.show();
        EXPECT_EQ(d.pos(), place);
        EXPECT_EQ(button->mapToGlobal(QPoint(0, 0)), place + d.client()->pos() + QPoint(10, 10));
        d.hide();
    }
}

// ---- The message box ----------------------------------------------------------------

struct BoxCase {
    const char* name;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    std::vector<QMessageBox::StandardButton> order;
    QMessageBox::StandardButton escape;
};

TEST(FixedMessageBoxTest, ButtonsCloseBoxAndLayout) {
    const QString longText = QString::fromUtf8(
        "設定ファイルまたは設定ファイルが保存されているフォルダーに異常があります。\n"
        "オリジナルディスクから　OvrinVDef.txt　をプログラムの入っているフォルダーにコピーしてください。");
    const BoxCase cases[] = {
        {"question", QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, {QMessageBox::Yes, QMessageBox::No},
         QMessageBox::NoButton},
        {"ok", QMessageBox::NoIcon, QMessageBox::Ok, {QMessageBox::Ok}, QMessageBox::Ok},
        {"warning", QMessageBox::Warning, QMessageBox::Ok, {QMessageBox::Ok}, QMessageBox::Ok},
        {"ok cancel", QMessageBox::Information, QMessageBox::Cancel | QMessageBox::Ok,
         {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel},
    };
    for (const BoxCase& c : cases) {
        for (const QString& text : {QStringLiteral("short"), longText}) {
            SCOPED_TRACE(std::string(c.name) + " / " + text.left(5).toStdString());
            FixedMessageBox box(c.icon, QStringLiteral("title"), text, c.buttons);
            EXPECT_EQ(box.caption(), QStringLiteral("title"));
            EXPECT_EQ(box.escapeAnswer(), c.escape);
            // A close box exactly when a close request has an answer.
            EXPECT_EQ(box.hasCloseBox(), c.escape != QMessageBox::NoButton);
            EXPECT_FALSE(box.hasMinimiseButton());
            // The buttons in their order, side by side, the first the default.
            int left = -1;
            for (QMessageBox::StandardButton b : c.order) {
                QPushButton* pb = box.button(b);
                ASSERT_NE(pb, nullptr);
                EXPECT_GT(pb->x(), left);
                left = pb->geometry().right();
                EXPECT_TRUE(box.client()->rect().contains(pb->geometry()));
                EXPECT_FALSE(pb->geometry().intersects(box.textArea()->geometry()));
            }
            EXPECT_TRUE(box.button(c.order.front())->isDefault());
            // The text, whole, and the icon inside the client area, apart.
            const QRect textRect = box.textArea()->geometry();
            EXPECT_TRUE(box.client()->rect().contains(textRect));
            EXPECT_GE(textRect.width(), box.textArea()->sizeHint().width());
            EXPECT_EQ(box.iconRect().isValid(), c.icon != QMessageBox::NoIcon);
            if (box.iconRect().isValid()) {
                EXPECT_TRUE(box.client()->rect().contains(box.iconRect()));
                EXPECT_FALSE(box.iconRect().intersects(textRect));
            }
        }
    }
}

TEST(FixedMessageBoxTest, EmptyCaptionShowsTheProgramName) {
    FixedMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("t"), QMessageBox::Ok);
    EXPECT_FALSE(box.caption().isEmpty());
    EXPECT_EQ(box.caption(), QGuiApplication::applicationDisplayName());
}

// Runs the box's modal showing; act plays the user.
QMessageBox::StandardButton AskWith(QMessageBox::StandardButtons buttons,
                                    const std::function<void(FixedMessageBox&)>& act) {
    FixedMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"), buttons);
    QTimer::singleShot(0, &box, [&] {
        act(box);
        // Whatever the user did, the showing ends here at the latest.
        if (box.isVisible()) box.done(0);
    });
    return box.ask();
}

TEST(FixedMessageBoxTest, Answers) {
    using B = QMessageBox;
    EXPECT_EQ(AskWith(B::Yes | B::No, [](FixedMessageBox& b) { b.button(B::Yes)->click(); }), B::Yes);
    EXPECT_EQ(AskWith(B::Yes | B::No, [](FixedMessageBox& b) { b.button(B::No)->click(); }), B::No);
    EXPECT_EQ(AskWith(B::Ok, [](FixedMessageBox& b) { b.button(B::Ok)->click(); }), B::Ok);
    // Escape and a close request give OK in an OK box ...
    EXPECT_EQ(AskWith(B::Ok, [](FixedMessageBox& b) { KeyClick(&b, Qt::Key_Escape); }), B::Ok);
    EXPECT_EQ(AskWith(B::Ok, [](FixedMessageBox& b) { b.close(); }), B::Ok);
    // ... and leave a Yes/No question open.
    bool open = false;
    EXPECT_EQ(AskWith(B::Yes | B::No,
                      [&](FixedMessageBox& b) {
                          KeyClick(&b, Qt::Key_Escape);
                          b.close();
                          open = b.isVisible();
                      }),
              B::NoButton);
    EXPECT_TRUE(open);
    // Enter presses the default button.
    EXPECT_EQ(AskWith(B::Yes | B::No, [](FixedMessageBox& b) { KeyClick(b.button(B::Yes), Qt::Key_Return); }),
              B::Yes);
    // A button's underlined letter alone presses it, as on the desktop's
    // message boxes; another letter does nothing.
    const struct {
        Qt::Key key;
        QMessageBox::StandardButton answer;
    } letters[] = {{Qt::Key_N, B::No}, {Qt::Key_Y, B::Yes}, {Qt::Key_X, B::NoButton}};
    for (const auto& l : letters) {
        SCOPED_TRACE(QKeySequence(l.key).toString().toStdString());
        EXPECT_EQ(AskWith(B::Yes | B::No, [&](FixedMessageBox& b) { KeyClick(b.button(B::Yes), l.key); }), l.answer);
    }
}

TEST(FixedMessageBoxTest, CentredOnItsWindow) {
    QWidget owner;
    owner.setGeometry(100, 80, 600, 400);
    owner.show();
    FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("q"), QMessageBox::Ok, &owner);
    const QRect over = owner.frameGeometry();
    EXPECT_NEAR(box.x() + box.outerWidth() / 2.0, over.x() + over.width() / 2.0, 1);
    EXPECT_NEAR(box.y() + box.outerHeight() / 2.0, over.y() + over.height() / 2.0, 1);
}

// Every icon draws something, and no two look the same.
TEST(FixedMessageBoxTest, IconsAreDrawn) {
    const QMessageBox::Icon icons[] = {QMessageBox::Question, QMessageBox::Warning, QMessageBox::Information,
                                       QMessageBox::Critical};
    std::vector<QImage> images;
    for (QMessageBox::Icon icon : icons) {
        const QImage img = FixedMessageBox::IconPixmap(icon, 32).toImage();
        int opaque = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) opaque += qAlpha(img.pixel(x, y)) > 128;
        EXPECT_GT(opaque, 32 * 32 / 3) << int(icon);
        for (const QImage& other : images) EXPECT_NE(img, other) << int(icon);
        images.push_back(img);
    }
    const QImage none = FixedMessageBox::IconPixmap(QMessageBox::NoIcon, 32).toImage();
    for (int y = 0; y < none.height(); ++y)
        for (int x = 0; x < none.width(); ++x) ASSERT_EQ(qAlpha(none.pixel(x, y)), 0);
}

// ---- The window glyph -------------------------------------------------------------------

TEST(WindowGlyphTest, DrawnAtEverySizeWithATransparentMargin) {
    const QIcon icon = WindowGlyphIcon();
    for (int side : {16, 24, 32, 48}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(icon.pixmap(side, side).size(), QSize(side, side));
        const QImage img = WindowGlyphPixmap(side).toImage();
        int opaque = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) opaque += qAlpha(img.pixel(x, y)) == 255;
        // Most of the square is the window, the corners are clear.
        EXPECT_GT(opaque, side * side / 2);
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(img.pixel(side - 1, side - 1)), 0);
    }
}

}  // namespace
}  // namespace ovr
