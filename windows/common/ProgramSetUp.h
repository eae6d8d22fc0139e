// What both programs set up at their start: the process's standard
// descriptors, SIGPIPE and SIGXFSZ before anything else, then, on their
// application before the first window, the forms' typefaces, the title-bar
// icon, the toolkit's own texts (the child windows' system menu, the
// edit boxes' context menus) in Japanese, like every other text of the
// programs, and the answer to the window manager's close key where it
// comes to the program.
#pragma once

class QCoreApplication;
class QKeyEvent;

namespace ovr {

// What both programs do first of all, before the application or anything
// else opens a file. A standard descriptor (0, 1, 2) that the program was
// started without is opened on /dev/null, standard input for reading and
// the others for writing: otherwise the first file opened after it (the
// display's connection, a log) would take its number and receive what is
// written to standard error. And a line that cannot be written (standard
// error a pipe whose reader has gone, or a file already at the file-size
// limit) is lost there, in place of SIGPIPE or SIGXFSZ ending the program:
// both are ignored. Neither program starts another, so no child inherits
// the ignored signals.
void SetUpProcess();

void SetUpProgram(QCoreApplication& app);

// Installs the toolkit's Japanese translation (qtbase_ja from the toolkit's
// own translations folder) on the application; false, with one line on
// standard error, when it is not installed there.
bool InstallToolkitJapanese(QCoreApplication& app);

// Alt+F4, the window manager's key for closing the window with the focus.
bool IsWindowCloseKey(const QKeyEvent& key);

// The window manager never sees that key while the program holds the
// keyboard: an open menu or drop-down list holds it until the program has
// taken the key that shuts it, so that on a busy machine the keys typed
// right after that one (a menu's Escape, or Move's key and the arrows of
// the move) come to the program too, Alt+F4 among them. Where the window
// system hands Alt+F4 to one of the program's windows with no menu open,
// that window (for a menu gone since, the window it opened from) is asked
// to close, as the window manager asks it.
void AnswerWindowCloseKey(QCoreApplication& app);

}  // namespace ovr
