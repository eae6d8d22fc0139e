// What both programs set up on their application before the first window:
// the forms' typefaces, the title-bar icon, and the toolkit's own texts (the
// child windows' system menu, the edit boxes' context menus) in Japanese,
// like every other text of the programs.
#pragma once

class QCoreApplication;

namespace ovr {

void SetUpProgram(QCoreApplication& app);

// Installs the toolkit's Japanese translation (qtbase_ja from the toolkit's
// own translations folder) on the application; false, with one line on
// standard error, when it is not installed there.
bool InstallToolkitJapanese(QCoreApplication& app);

}  // namespace ovr
