/*
 * Wraps button captions and fills both panes with lock marks in a single batch.
 */
#include "GmWindowParts.h"

namespace ovr {

QString GmWrappedCaption(const QString& caption) {
    // Runs of spaces are collapsed first, so they leave no empty lines.
    return caption.simplified().replace(QLatin1Char(' '), QLatin1Char('\n'));
}

void GmShowLockCells(GmPane& hex, GmPane& asc) {
    static const char16_t lockHex[2] = {u'?', u'?'};
    static const char16_t lockAsc[1] = {u'?'};
    GmPaneBatch batch(hex, asc);
    for (int i = 0; i < 512; ++i) {
        hex.setCell(i, lockHex, hex.cellColor(i));
        asc.setCell(i, lockAsc, asc.cellColor(i));
    }
}

}  // namespace ovr
