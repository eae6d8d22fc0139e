// The programs' window icon: a small window glyph (a frame, a blue title
// strip and a few rows of data), drawn here at each size the window system
// asks for. Both programs set it as the application's icon before they
// create any window, so top-level windows and child windows show it in their
// title bars.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace ovr {

// The glyph drawn on a square pixmap of the given side.
QPixmap WindowGlyphPixmap(int side);
// The icon, with the glyph at 16, 24, 32 and 48 pixels.
QIcon WindowGlyphIcon();

}  // namespace ovr
