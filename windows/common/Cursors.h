// The four custom mouse pointers of the windows, made once in code: the
// standard arrow with "!" (click), "!!" (double-click), "A" (ASCII input) or
// "H" (hexadecimal input) beside it, 32 x 32, hot spot at the arrow's tip in
// the top-left corner. Call only after the QApplication exists.
#pragma once

#include <QCursor>
#include <QPixmap>

namespace ovr {

enum class PointerKind { Click, DblClick, Ascii, Hex };

const QCursor& ClickCursor();
const QCursor& DblClickCursor();
const QCursor& AsciiCursor();
const QCursor& HexCursor();
const QCursor& PointerCursor(PointerKind kind);

// The pointer's picture (32 x 32, transparent outside the shape), for legends.
const QPixmap& PointerPixmap(PointerKind kind);

}  // namespace ovr
