// Fonts of the register windows and the write dialogs by text height: the
// size from the frame's FontSizes(h), or, while that entry is 0 (not
// measured, or no size fits), the largest pixel size whose line is at most h
// pixels high.
#pragma once

#include <QFont>
#include <QString>

namespace ovr::regwin {

QFont HeightFont(const QString& face, int h, bool bold = false);

}  // namespace ovr::regwin
