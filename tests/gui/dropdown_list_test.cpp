// Drop-down lists open below their box with at most eight rows, whichever
// item is chosen, instead of a menu over the box as tall as the list.
#include <QAbstractItemView>
#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

#include "DropDownList.h"

namespace ovr {
namespace {

TEST(DropDownListTest, OpensBelowTheBoxWithEightRows) {
    QWidget window;
    window.setGeometry(100, 100, 300, 700);
    auto* list = new QComboBox(&window);
    MakeDropDownList(list);
    for (int k = 0; k < 64; ++k) list->addItem(QStringLiteral(" %1H ").arg(k, 2, 16, QLatin1Char('0')));
    list->setGeometry(20, 300, 65, 24);
    window.show();
    for (int chosen : {0, 32, 63}) {
        SCOPED_TRACE(chosen);
        list->setCurrentIndex(chosen);
        list->showPopup();
        QWidget* popup = list->view()->window();
        ASSERT_TRUE(popup->isVisible());
        const int row = list->view()->sizeHintForRow(0);
        // Eight rows and a frame, not sixty-four.
        EXPECT_LE(popup->height(), 8 * row + 12);
        EXPECT_GE(popup->height(), 8 * row);
        // Right below the box, whatever the choice.
        EXPECT_NEAR(popup->y(), list->mapToGlobal(QPoint(0, list->height())).y(), 1);
        list->hidePopup();
    }
}

}  // namespace
}  // namespace ovr
