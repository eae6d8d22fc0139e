/*
 * Keeps a fixed-length row of hex digits and a cursor, and reports each change to the host for
 * redrawing. Typing overwrites and advances; focus starts and stops the blink timer. The closing
 * procedures hide the dialog before anything else ends.
 */
#include "WriteEdit.h"

#include <cstdio>
#include <cstdlib>

#include "Beep.h"

namespace ovr {

std::function<void()> ProgramEndHook;

WriteEdit::WriteEdit(WriteEditHost& host) : host_(host) {
    Timer1.setInterval(200);
}

void WriteEdit::Digit_Input(int code) {
    // EditPos counts from 1, so position 3 writes index 2.
    if (EditPos >= 1 && EditPos <= EditText.size()) EditText[EditPos - 1] = QChar(code);
    Cursor_Next();
    // On the last digit Cursor_Next does not redraw, so this call shows the new digit.
    host_.Data_Redraw();
}

void WriteEdit::Cursor_Left() {
    if (EditPos < 2) {
        Beep();
        return;
    }
    --EditPos;
    host_.Data_Redraw();
}

void WriteEdit::Cursor_Next() {
    if (EditPos < EditLen) {
        ++EditPos;
        host_.Data_Redraw();
    }
}

void WriteEdit::Cursor_Right() {
    if (EditPos < EditLen) {
        ++EditPos;
        host_.Data_Redraw();
    } else {
        Beep();
    }
}

void WriteEdit::Picture1_GotFocus() { Timer1.start(); }

void WriteEdit::Picture1_LostFocus() {
    Timer1.stop();
    // Prints the cursor digit again if the blink had hidden it.
    host_.Data_Redraw();
}

void WriteDialog_CancelSw_Click(QDialog& dialog, bool& WriteGo) {
    WriteGo = false;
    dialog.hide();
}

void WriteDialog_System_End(QDialog& dialog) { dialog.hide(); }

void WriteDialog_System_End_Program(QDialog& dialog) { WriteDialog_System_End_Program(dialog, {}); }

void WriteDialog_System_End_Program(QDialog& dialog, const std::function<void()>& end) {
    dialog.hide();
    if (end) {
        end();
        return;
    }
    if (ProgramEndHook) {
        ProgramEndHook();
        return;
    }
    // At once: no code after the call runs, no window's close handler.
    std::fflush(nullptr);
    // _Exit skips destructors and stdio flushing, hence the fflush first.
    std::_Exit(0);
}

}  // namespace ovr
