// The simulator's fonts by text height: the size from the frame's
// FontSizes(h), or, while that entry is 0 (not measured, or no size fits),
// the largest pixel size whose line is at most h pixels high. The memory
// windows, the write dialogs and the board panel all take their fonts so.
#pragma once

#include <QFont>
#include <QString>

namespace ovr {

QFont HeightFont(const QString& face, int h, bool bold = false, bool italic = false);

}  // namespace ovr
