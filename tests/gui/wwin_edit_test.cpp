// The shared procedures on their own, as the board editor will use them: the
// write dialogs' edit box through a dialog of its own, the register windows'
// pointer capture and the 16-bit selection reset through a window of its own.
#include <gtest/gtest.h>

#include <QDialog>
#include <map>

#include "Beep.h"
#include "RegCapture.h"
#include "VbColor.h"
#include "WriteEdit.h"

namespace ovr {
namespace {

// A dialog that supplies only what the edit box calls back.
struct EditorDialog : WriteEditHost {
    int redraws = 0;
    WriteEdit edit{*this};
    void Data_Redraw() override { ++redraws; }
};

TEST(SharedWriteEdit, EveryMoveRedrawsThroughTheDialog) {
    ResetBeepCount();
    EditorDialog d;
    d.edit.EditText = QStringLiteral("0000");
    d.edit.EditLen = 4;
    d.edit.EditPos = 1;
    d.edit.Digit_Input('A');   // overwrite, next, redraw
    EXPECT_EQ(d.edit.EditText, QStringLiteral("A000"));
    EXPECT_EQ(d.edit.EditPos, 2);
    EXPECT_EQ(d.redraws, 2);
    d.edit.Cursor_Left();
    EXPECT_EQ(d.edit.EditPos, 1);
    EXPECT_EQ(d.redraws, 3);
    d.edit.Cursor_Left();   // first digit: beep, no redraw
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(d.redraws, 3);
    d.edit.EditPos = 4;
    d.edit.Cursor_Next();   // last digit: nothing at all
    EXPECT_EQ(d.redraws, 3);
    EXPECT_EQ(BeepCount(), 1);
    d.edit.Cursor_Right();  // last digit: beep
    EXPECT_EQ(BeepCount(), 2);
    d.edit.Digit_Input('F');   // stays on the last digit, one redraw
    EXPECT_EQ(d.edit.EditText, QStringLiteral("A00F"));
    EXPECT_EQ(d.edit.EditPos, 4);
    EXPECT_EQ(d.redraws, 4);
    EXPECT_EQ(BeepCount(), 2);
}

TEST(SharedWriteEdit, FocusRunsTheBlinkTimer) {
    EditorDialog d;
    EXPECT_FALSE(d.edit.Timer1.isActive());
    d.edit.Picture1_GotFocus();
    EXPECT_TRUE(d.edit.Timer1.isActive());
    EXPECT_EQ(d.edit.Timer1.interval(), 200);
    d.edit.Picture1_LostFocus();
    EXPECT_FALSE(d.edit.Timer1.isActive());
    EXPECT_EQ(d.redraws, 1);
}

TEST(SharedWriteEdit, CancelAndSystemEnd) {
    QDialog dialog;
    bool writeGo = true;
    dialog.show();
    WriteDialog_CancelSw_Click(dialog, writeGo);
    EXPECT_FALSE(writeGo);
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    WriteDialog_System_End(dialog);
    EXPECT_FALSE(dialog.isVisible());

    int ends = 0;
    ProgramEndHook = [&] { ++ends; };
    dialog.show();
    WriteDialog_System_End_Program(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ends, 1);
    ProgramEndHook = nullptr;
}

TEST(SharedRegCapture, MouseUpKeepsXAndRoundsYHalfToEven) {
    struct {
        float y;
        int rounded;
    } const cases[] = {{26.0f, 26}, {26.4f, 26}, {26.5f, 26}, {27.5f, 28}, {38.6f, 39}, {-0.5f, 0}, {1e6f, 32767}};
    for (const auto& c : cases) {
        RegClick click;
        click.Form_MouseUp(1, 0, 12.75f, c.y);
        EXPECT_FLOAT_EQ(click.ClickX, 12.75f);
        EXPECT_EQ(click.ClickY, c.rounded) << c.y;
    }
}

struct EditorRegWindow : Reg16LabelHost {
    int sel = 0;
    std::map<std::pair<int, int>, std::uint32_t> colors;
    int Reg16_Selected() const override { return sel; }
    void Reg16_SetLabelColor(Reg16Label l, int reg, std::uint32_t c) override {
        colors[{static_cast<int>(l), reg}] = c;
    }
};

TEST(SharedRegCapture, ColorResetTouchesTheSelectedRegistersFiveLabels) {
    EditorRegWindow w;
    w.sel = 17;
    Reg16_ORG_Color_reset(w);
    ASSERT_EQ(w.colors.size(), 5u);
    for (const auto& [key, color] : w.colors) {
        EXPECT_EQ(key.second, 17);
        EXPECT_EQ(color, VbButtonText);
    }
}

}  // namespace
}  // namespace ovr
