// The board panel as built: every part's place, size, tooltip and pointer,
// the lists with their items, the window's size and Hard_Hex2.
#include <QCheckBox>
#include <QStyle>

#include <string>
#include <vector>

#include "PanelFixture.h"

using namespace ovr;
using namespace ovr::test;

namespace {

using Layout = PanelFixture;

// One expected widget, found by its object name. The strings are kept as pointers to literals,
// which live as long as the program, so rows can be copied and returned freely. The pointer word
// is what PointerOf gives: "arrow" for a part that takes no click, "click" or "double" for one
// that does.
struct PartRow {
    std::string name;
    QRect rect;  // within the part's parent
    const char* tip;
    const char* pointer;
};

// The per-board parts: x, offset from the board's top, size, the last board
// that has the part, tooltip and pointer.
struct BoardRow {
    const char* name;
    int x, dy, w, h, lastBoard;
    const char* tip;
    const char* pointer;
};

// Each row is written as for board 1, and ExpectedParts repeats it down the panel, so a changed
// number here moves the expectation on every board up to lastBoard. The few parts that leave the
// grid are corrected there and not here.
constexpr BoardRow BoardParts[] = {
    {"B_RWT", 208, 8, 48, 40, 4, " パルストランス（RWT210系） ", "arrow"},
    {"B_TRX", 256, 8, 40, 40, 4, " 差動ドライバ／レシーバ ", "arrow"},
    {"B_FCHK", 296, 8, 80, 16, 4, " 駆動クロック検査端子 ", "arrow"},
    {"B_STB", 384, 8, 56, 16, 3, " サイクル先頭タイミング検出端子 ", "arrow"},
    {"B_RESET", 440, 8, 48, 40, 4, " リセット押しボタン・スイッチ ", "double"},
    {"B_Rt", 184, 24, 24, 40, 4, " ターミネーション抵抗 ", "arrow"},
    {"B_ZRT57", 304, 24, 66, 66, 4, " ボード接続図 ", "double"},
    {"B_INT", 360, 24, 36, 67, 3, " 割込発生をここに表示 ", "arrow"},
    {"B_CPU", 384, 24, 54, 66, 3, " ＣＰＵ接続種別選択 ", "double"},
    {"B_SA", 208, 48, 89, 41, 4, " ステーションアドレス（ＳＡ）設定 ", "double"},
    {"B_PING", 440, 56, 48, 32, 4, " ＰING端子接続　ＬＥＤ（赤） ", "arrow"},
    {"B_MON", 152, 80, 48, 16, 4, " ＭＯＮ端子接続　ＬＥＤ（緑） ", "arrow"},
    {"B_OWN", 208, 88, 89, 41, 3, " 占有幅（ＯＷＮ-Width）設定 ", "double"},
    {"B_OSC", 304, 96, 29, 23, 4, " 発振器（４８ＭＨｚ） ", "arrow"},
    {"B_PO", 344, 96, 129, 33, 3, " 汎用出力ポート接続　ＬＥＤ（緑） ", "arrow"},
    {"B_LCARE", 144, 104, 56, 16, 3, " ＬＣＡＲＥ端子接続　ＬＥＤ（赤） ", "arrow"},
    {"B_MCARE", 144, 128, 56, 16, 3, " ＭＣＡＲＥ端子接続　ＬＥＤ（赤） ", "arrow"},
    {"B_BPS", 304, 136, 48, 32, 4, " 転送レート設定 ", "double"},
    {"OvrinRogo", 392, 138, 65, 17, 3, "", "arrow"},
    {"Rogo", 376, 157, 105, 17, 3, "", "arrow"},
};

// Builds the flat list the layout test walks: the repeated board parts first, then the parts that
// exist once, then the digit and lamp images inside their parts, and last the pins and INV
// switches.
std::vector<PartRow> ExpectedParts() {
    std::vector<PartRow> rows;
    for (const BoardRow& r : BoardParts) {
        for (int b = 1; b <= r.lastBoard; ++b) {
            // Boards stand 192 px apart and the first begins at y 8. B_RESET(3) for example: 8 +
            // 192 * 2 = 392, plus dy 8, gives y 400.
            const int top = 8 + 192 * (b - 1);
            QRect rect(r.x, top + r.dy, r.w, r.h);
            // Board 2's two logos sit a little below the grid: OvrinRogo(2) at 200 + 138 + 1 =
            // 339, Rogo(2) at 200 + 157 + 3 = 360. The name is wrapped in std::string so that ==
            // compares characters and not addresses.
            if (b == 2 && std::string(r.name) == "OvrinRogo") rect.translate(0, 1);
            if (b == 2 && std::string(r.name) == "Rogo") rect.translate(0, 3);
            // On board 4 these two have places of their own, and moveTo keeps their size. By the
            // grid B_BPS(4) would land at y 584 + 136 = 720, on top of PioBase, which begins
            // there.
            if (b == 4 && std::string(r.name) == "B_OSC") rect.moveTo(264, 680);
            if (b == 4 && std::string(r.name) == "B_BPS") rect.moveTo(304, 680);
            rows.push_back({std::string(r.name) + "(" + std::to_string(b) + ")", rect, r.tip, r.pointer});
        }
    }
    // Shared by the jacks and plugs that can be operated. The outermost jacks, B1_Moduler1 and
    // B4_Moduler2, take no cable action, so their rows have the arrow and no tip.
    const char* socket = " コネクタ着脱 ";
    const std::vector<PartRow> fixed = {
        {"WIRE", {24, 40, 112, 576}, " ケーブルの接続・製品紹介 ", "arrow"},
        {"B1_Moduler1", {136, 8, 44, 33}, "", "arrow"},
        {"B1_Moduler2", {136, 40, 44, 33}, socket, "double"},
        {"B2_Moduler1", {136, 200, 44, 33}, socket, "double"},
        {"B2_Moduler2", {136, 232, 44, 33}, socket, "double"},
        {"B3_Moduler1", {136, 392, 44, 33}, socket, "double"},
        {"B3_Moduler2", {136, 424, 44, 33}, socket, "double"},
        {"B4_Moduler1", {136, 584, 44, 33}, socket, "double"},
        {"B4_Moduler2", {136, 616, 44, 33}, "", "arrow"},
        {"B1_P2", {96, 40, 42, 30}, socket, "double"},
        {"B2_P1", {96, 200, 42, 30}, socket, "double"},
        {"B2_P2", {96, 232, 42, 30}, socket, "double"},
        {"B3_P1", {96, 392, 42, 30}, socket, "double"},
        {"B3_P2", {96, 424, 42, 30}, socket, "double"},
        {"B4_P1", {96, 584, 42, 30}, socket, "double"},
        {"NoizeLabel", {0, 208, 49, 33}, " ノイズ侵入概念説明 ", "arrow"},
        {"NOIZE", {0, 240, 32, 32}, " ノイズ侵入概念説明 ", "click"},
        {"JunctionH", {16, 624, 113, 15}, "", "arrow"},
        {"JunctionHS", {16, 643, 105, 15}, "", "arrow"},
        {"B4_DOHL", {384, 592, 48, 32}, " ＤＯＨＬ設定 ", "click"},
        {"B4_DOSA", {368, 616, 64, 56}, " ＤＯＳＡ設定 ", "double"},
        {"B4_DONA", {152, 688, 48, 16}, " ＤＯＮＡ端子接続　ＬＥＤ（緑） ", "arrow"},
        {"B4_LFS", {208, 680, 40, 32}, " ＬＦＳ設定 ", "double"},
        {"B4_IOS", {360, 680, 52, 32}, " ＩＯＳ設定 ", "double"},
        {"B4_IOSWAP", {416, 680, 60, 32}, " ＩＯＳＷＡＰ設定 ", "double"},
        {"B4_STB1", {24, 688, 24, 32}, " STB1 信号検出端子 ", "arrow"},
        {"B4_STB2", {56, 688, 24, 32}, " STB2 信号検出端子 ", "arrow"},
        {"B4_CLRH", {88, 680, 24, 44}, " 出力（Ｐｏ３１－１６）クリア設定 ", "click"},
        {"B4_CLRL", {120, 680, 24, 44}, " 出力（Ｐｏ１５－０）クリア設定 ", "click"},
        {"PioBase", {184, 720, 297, 113}, " ＩＯ端子接続　入力ディップ・スイッチ　出力ＬＥＤ ", "arrow"},
        {"InvBase", {24, 744, 145, 65}, " ＩＮＶ端子設定 ", "arrow"},
        // Inner images, within their part.
        {"B4_DOSAH", {0, 16, 32, 40}, "", "arrow"},
        {"B4_DOSAL", {32, 16, 32, 40}, "", "arrow"},
    };
    rows.insert(rows.end(), fixed.begin(), fixed.end());
    // No board offset is added here: the digits are placed within a parent that already moves with
    // its board, so the same rectangle holds for each one.
    for (int b = 1; b <= 4; ++b) {
        rows.push_back({"B_SAH(" + std::to_string(b) + ")", {27, 0, 32, 40}, "", "arrow"});
        rows.push_back({"B_SAL(" + std::to_string(b) + ")", {59, 0, 32, 40}, "", "arrow"});
    }
    for (int b = 1; b <= 3; ++b) {
        rows.push_back({"B_OWNH(" + std::to_string(b) + ")", {27, 0, 32, 40}, "", "arrow"});
        rows.push_back({"B_OWNL(" + std::to_string(b) + ")", {59, 0, 32, 40}, "", "arrow"});
        for (int k = 0; k < 4; ++k)  // B_PO3 at x 8 ... B_PO0 at x 104
            rows.push_back({"B_PO" + std::to_string(k) + "(" + std::to_string(b) + ")",
                            {8 + 32 * (3 - k), 0, 17, 18}, "", "arrow"});
    }
    // Pins: 31..16 on the upper row, 15..0 on the lower one, highest on the
    // left, in groups of four with 8 px between the groups.
    const int pinX[] = {8, 24, 40, 56, 80, 96, 112, 128, 152, 168, 184, 200, 224, 240, 256, 272};
    // One pass adds a column, an upper pin and the lower pin 16 below it. At k = 4 these are pins
    // 27 and 11 at x 80, which is 24 px after the previous column and not 16, because a new group
    // starts.
    for (int k = 0; k < 16; ++k) {
        rows.push_back({"PIO(" + std::to_string(31 - k) + ")", {pinX[k], 16, 16, 32},
                        " ＩＯ端子接続　入力ディップ・スイッチ ", "click"});
        rows.push_back({"PIO(" + std::to_string(15 - k) + ")", {pinX[k], 64, 16, 32},
                        " ＩＯ端子接続　入力ディップ・スイッチ ", "click"});
    }
    // Numbered from right to left like the pins: INV 0 at x 120, INV 7 at 120 - 112 = 8.
    for (int i = 0; i < 8; ++i)
        rows.push_back({"INV(" + std::to_string(i) + ")", {120 - 16 * i, 16, 16, 32}, " ＩＮＶ端子設定 ", "click"});
    return rows;
}

// Checks the built panel against ExpectedParts by object name alone, so renaming a widget breaks
// this test even when its place is right.
TEST_F(Layout, EveryPartSitsWhereItBelongsWithItsTooltipAndPointer) {
    for (const PartRow& row : ExpectedParts()) {
        // All rows share the same expectation lines below, so the name in the trace is what tells
        // which part failed.
        SCOPED_TRACE(row.name);
        // findChild searches the whole tree below the panel, which is why the images nested inside
        // other parts are found here too.
        const auto* w = panel->findChild<QWidget*>(QString::fromStdString(row.name));
        // The lines below dereference w, so a missing part has to end the test. The rows after it
        // then go unchecked in that run.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), row.rect);
        // The tips contain Japanese text and must be decoded as UTF-8; read as Latin-1, each such
        // character would turn into several wrong ones.
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(row.tip));
        EXPECT_EQ(PointerOf(w), row.pointer);
    }
}

// Looks for absence and for presence. The second loop keeps the first honest: a panel that built
// nothing at all for board 4 would satisfy the first one alone.
TEST_F(Layout, TheIoBoardHasNoneOfTheMemoryBoardsOwnParts) {
    // These are the parts with lastBoard 3 in BoardParts, plus the lists SelOWN and SelCPU. Giving
    // such a part to board 4 means changing both places.
    for (const char* name : {"B_OWN(4)", "B_CPU(4)", "B_INT(4)", "B_STB(4)", "B_PO(4)", "B_LCARE(4)", "B_MCARE(4)",
                             "SelOWN(4)", "SelCPU(4)", "OvrinRogo(4)", "Rogo(4)"})
        EXPECT_EQ(panel->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    for (const char* name : {"B_SA(4)", "SelSA(4)", "B_BPS(4)", "SelBPS(4)", "B_RESET(4)", "B_ZRT57(4)"})
        EXPECT_NE(panel->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
}

TEST_F(Layout, WindowIs506By877AndItsClientAreaHoldsEveryPartAndShadow) {
    EXPECT_EQ(panel->outerWidth(), 506);
    EXPECT_EQ(panel->outerHeight(), 877);
    // The shadows reach x 493 and y 844.
    const QRect client = panel->rect();
    // A width of 494 covers x 0 to 493 and a height of 845 covers y 0 to 844, so the last shadow
    // pixel in each direction is still inside.
    EXPECT_TRUE(client.contains(QRect(0, 0, 494, 845)));
    // Only direct children have their geometry in the panel's coordinates. A nested image counts
    // from its parent's corner, and comparing that with the client area would prove nothing.
    for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A child that is a window of its own, such as a popup, is placed in screen coordinates
        // and does not belong in this comparison.
        if (w->isWindow()) continue;
        EXPECT_TRUE(client.contains(w->geometry())) << w->objectName().toStdString();
    }
    // The shadow itself is on the window: a shadow pixel of board 1 and of
    // the IO board's extension, and the grey beyond it.
    const QImage bg = panel->background().toImage();
    // The shadow's colour itself is not prescribed. It is sampled once, must differ from the grey,
    // and must be the same at the second place.
    const QColor shadow = bg.pixelColor(493, 100);
    EXPECT_NE(shadow, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(bg.pixelColor(493, 100), bg.pixelColor(60, 844));
    EXPECT_EQ(bg.pixelColor(60, 845), QColor(0xC0, 0xC0, 0xC0));
    // A point of bare board: B_OWN(1) ends before x 297 and B_OSC(1) starts at 304, so the board's
    // green is expected between them.
    EXPECT_EQ(bg.pixelColor(300, 100), QColor(0, 0x80, 0));
}

TEST_F(Layout, ListsHoldTheirItemsAndStartHiddenWithNothingSelected) {
    // The count covers the whole list, while items holds only the entries whose text is compared,
    // chosen where the wording could go wrong, such as 0FH to 10H.
    struct ListRow {
        const char* name;
        QPoint at;
        int count;
        std::vector<std::pair<int, const char*>> items;
    };
    // The lists follow the 192 px grid as their switches do: SelSA(1) at y 64 gives SelSA(4) at 64
    // + 576 = 640. SelBPS(4) is the exception. The grid would give 728, but it stands at 688, 40
    // px higher, just as B_BPS(4) does.
    const std::vector<ListRow> lists = {
        {"SelSA(1)", {176, 64}, 64, {{0, " 00H "}, {10, " 0AH "}, {63, " 3FH "}}},
        {"SelSA(4)", {176, 640}, 64, {{10, " 0AH "}, {63, " 3FH "}}},
        {"SelOWN(2)", {176, 296}, 64, {{15, " 0FH "}, {16, " 10H "}}},
        {"SelDOSA", {312, 640}, 64, {{10, " 0AH "}, {63, " 3FH "}}},
        {"SelBPS(3)", {208, 536}, 4, {{0, " 0H Ext-bps"}, {1, " 1H   3Mbps"}, {2, " 2H   6Mbps"}, {3, " 3H  12Mbps"}}},
        {"SelBPS(4)", {208, 688}, 4, {{3, " 3H  12Mbps"}}},
        {"SelCPU(1)",
         {288, 88},
         6,
         {{0, "32bit-Bus Little"},
          {1, "16bit-Bus Little"},
          {2, " 8bit-Bus Little"},
          {3, "32bit-Bus  Big  "},
          {4, "16bit-Bus  Big  "},
          {5, " 8bit-Bus  Big  "}}},
        {"SelIOS",
         {296, 711},
         8,
         {{0, " 0 Pi32 Po 0"},
          {1, " 1 Pi28 Po 4"},
          {2, " 2 Pi24 Po 8"},
          {3, " 3 Pi20 Po12"},
          {4, " 4 Pi16 Po16"},
          {5, " 5 Pi12 Po20"},
          {6, " 6 Pi 8 Po24"},
          {7, " 7 Pi 0 Po32"}}},
    };
    for (const ListRow& l : lists) {
        SCOPED_TRACE(l.name);
        auto* list = panel->findChild<QComboBox*>(QLatin1String(l.name));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->pos(), l.at);
        EXPECT_EQ(list->count(), l.count);
        // isVisibleTo asks whether the list would appear once the panel is shown. Plain isVisible
        // is false for every child of a hidden panel and would hide a list left open.
        EXPECT_FALSE(list->isVisibleTo(panel));
        EXPECT_FALSE(list->isEditable());
        // Qt selects the first item by itself when an empty combo box is filled, so -1 holds only
        // if the selection is cleared after filling.
        EXPECT_EQ(list->currentIndex(), -1);
        // The blanks in the texts count, as they line the columns up.
        for (const auto& [i, text] : l.items) EXPECT_EQ(list->itemText(i), QString::fromLatin1(text)) << i;
    }
    // Wide enough for their longest item.
    const QFontMetrics fm(panel->SelCPU[1]->font());
    // The measured text has one blank more than the real item 0, so the width asked for includes a
    // small margin.
    EXPECT_GE(panel->SelCPU[1]->width(), fm.horizontalAdvance(QStringLiteral(" 32bit-Bus Little")));
}

// The diagram option's check box stands on the panel's grey: its whole box
// and its caption's background are &HC0C0C0, whatever the widget style paints.
TEST_F(Layout, DiagramOptionCheckBoxIsPanelGrey) {
    panel->showForm();
    QCheckBox* box = panel->JunctionH;
    ASSERT_NE(box, nullptr);
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "unticked");
        box->setChecked(ticked);
        // grab paints the widget through the active style into an image, so the pixels checked are
        // those a user would see.
        const QImage image = box->grab().toImage();
        // Every pixel that is neither the caption's ink nor the tick box's
        // is the panel's grey: count the light ones the style would use.
        const int tickRight = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
        // The grey has lightness 192 and the limit is 200: a white or near-white background counts
        // as other, while the caption's dark ink and its softened edges count as neither.
        int grey = 0, other = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = tickRight + 1; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c == QColor(0xC0, 0xC0, 0xC0)) ++grey;
                else if (c.lightness() > 0xC8) ++other;
            }
        // Asks for more than 20 grey pixels per row on average. Without it, the zero below would
        // also pass for an image with nothing but dark pixels or nothing to scan.
        EXPECT_GT(grey, image.height() * 20);
        EXPECT_EQ(other, 0);
        // The two corners check the edges directly; the lower left one lies in the tick box's
        // columns, which the loop skips.
        EXPECT_EQ(image.pixelColor(image.width() - 1, 0), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(image.pixelColor(0, image.height() - 1), QColor(0xC0, 0xC0, 0xC0));
    }
}

// Covers the padding and both letter digits: 15 becomes 0F, and 171 = 10 * 16 + 11 becomes AB. A
// plain TEST is enough because Hard_Hex2 is static and needs no panel.
TEST(PanelHex2, TwoUpperCaseDigits) {
    const std::pair<int, const char*> cases[] = {{0, "00"}, {9, "09"}, {15, "0F"}, {16, "10"},
                                                 {63, "3F"}, {171, "AB"}, {255, "FF"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(Hard::Hard_Hex2(v), QLatin1String(text)) << v;
}

}  // namespace
