// The write dialogs' edit box, shared by the write dialogs of both programs:
// the digits being edited, the cursor and its blink timer, and the
// procedures that type a digit, move the cursor and follow the box's focus.
// Every redraw goes through the dialog's own Data_Redraw, which each program
// supplies (the simulator's also copies the digits back into Wdata).
// The Cancel button and System_End of the dialogs live here too.
#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>
#include <functional>

namespace ovr {

// What a write dialog supplies to its edit box.
class WriteEditHost {
public:
    // Clears the edit box and prints the digits.
    virtual void Data_Redraw() = 0;

protected:
    ~WriteEditHost() = default;
};

// One dialog's edit state and the shared edit-box procedures.
class WriteEdit {
public:
    explicit WriteEdit(WriteEditHost& host);
    WriteEdit(const WriteEdit&) = delete;
    WriteEdit& operator=(const WriteEdit&) = delete;

    QString EditText;   // the hexadecimal digits being edited
    int EditPos = 1;    // the cursor, 1-based digit of EditText
    int EditLen = 2;    // 2, 4 or 8
    QTimer Timer1;      // cursor blink, 200 ms, off at start

    // Overwrites the digit under the cursor with the character code ("0".."9",
    // "A".."F"), then moves on (silently staying on the last digit).
    void Digit_Input(int code);
    // One digit left; beeps on the first digit.
    void Cursor_Left();
    // One digit right; on the last digit nothing happens.
    void Cursor_Next();
    // One digit right; beeps on the last digit.
    void Cursor_Right();
    // The edit box's focus handlers: the blink runs only while it has the focus.
    void Picture1_GotFocus();
    void Picture1_LostFocus();

private:
    WriteEditHost& host_;
};

// The Cancel button: WriteGo := false and the dialog hides, which returns
// control to the opener's modal show.
void WriteDialog_CancelSw_Click(QDialog& dialog, bool& WriteGo);

// System_End of a register write dialog: hides it.
void WriteDialog_System_End(QDialog& dialog);

// System_End of the GM write dialog: hides it and ends the program at once.
// When ProgramEndHook is set (tests), it is called in place of the end and
// the call returns.
void WriteDialog_System_End_Program(QDialog& dialog);
// The same with a program's own end in place of the process end above (the
// board editor ends through its own, which its tests replace).
void WriteDialog_System_End_Program(QDialog& dialog, const std::function<void()>& end);
extern std::function<void()> ProgramEndHook;

}  // namespace ovr
