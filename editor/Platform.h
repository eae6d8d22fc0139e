// What the editor takes from the desktop besides its own windows: the
// standard message box of its fatal exits, the ending of the process and the
// modal showing of a dialog. Tests replace each through its hook.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QDialog;

namespace ovb {

// The program's name, which begins every line it writes to standard error.
inline constexpr const char* ProgramName = "oveditor";

// The standard message box: the text under a title with one OK button,
// returning when the user has pressed it. The text also goes to standard
// error as "oveditor: title: text", or "oveditor: text" when the title is
// the program's name itself. On a platform without a screen (offscreen,
// minimal) nobody could press the button, so only the standard-error line
// remains. With StdMsgBoxHook set (tests), the hook runs instead.
void StdMsgBox_OK(const QString& title, const QString& text);
// The same for a text that comes from outside as bytes (the loader's report,
// a path): standard error gets the bytes as they are, which no QString can
// carry when they are not UTF-8 (a folder name with the byte 0xFF), and the
// box (or the hook) the text decoded, such a byte shown as U+FFFD.
void StdMsgBox_OK_Bytes(const QString& title, const std::string& text);
extern std::function<void(const QString& title, const QString& text)> StdMsgBoxHook;

// Ends the process at once with this exit status. With EndProgramHook set
// (tests), the hook runs and ProgramEnded is thrown instead.
[[noreturn]] void EndProgram(int status);
extern std::function<void(int status)> EndProgramHook;
struct ProgramEnded {
    int status;
};

// Shows a dialog modally; returns when it hides. With ModalHook set
// (tests), the dialog is shown and the hook acts in the user's place.
void ShowModal(QDialog& dialog);
extern std::function<void(QDialog&)> ModalHook;

}  // namespace ovb
