// What the GM windows of both programs do alike with their two panes (the
// hex pane and the character pane, whose cell i shows GM byte i): showing
// cell changes together, the read lock's "??" cells, the normal colours and
// the red write target, and the captions of their view buttons.
#pragma once

#include <QRgb>
#include <QString>

#include "GmPane.h"

namespace ovr {

// Cell changes of both panes shown on the screen together, when the batch
// ends.
class GmPaneBatch {
public:
    GmPaneBatch(GmPane& hex, GmPane& asc) : hex_(hex), asc_(asc) {
        hex_.beginBatch();
        asc_.beginBatch();
    }
    ~GmPaneBatch() {
        hex_.endBatch();
        asc_.endBatch();
    }
    GmPaneBatch(const GmPaneBatch&) = delete;
    GmPaneBatch& operator=(const GmPaneBatch&) = delete;

private:
    GmPane& hex_;
    GmPane& asc_;
};

// A button caption as the forms show it in a narrow button: one word a line.
QString GmWrappedCaption(const QString& caption);

// Every cell of a read-locked window: "??" and "?", colours kept.
void GmShowLockCells(GmPane& hex, GmPane& asc);

// Every cell in its normal colour, normal(i) for GM byte i.
template <class Normal>
void GmApplyColors(GmPane& hex, GmPane& asc, Normal normal) {
    GmPaneBatch batch(hex, asc);
    for (int i = 0; i < 512; ++i) {
        const QRgb c = normal(i);
        hex.setCellColor(i, c);
        asc.setCellColor(i, c);
    }
}

// Marks the write target of the pointed byte gmpa red for the access width
// (0 8-bit, 1 16-bit, any other value 32-bit), after the rest of its aligned
// dword has taken its normal colour back. A gmpa outside 0..511 marks nothing.
template <class Normal>
void GmMarkWriteTarget(GmPane& hex, GmPane& asc, int gmpa, int width, Normal normal, QRgb red) {
    if (gmpa < 0 || gmpa > 511) return;
    GmPaneBatch batch(hex, asc);
    const int dword = gmpa / 4 * 4;
    for (int i = dword; i < dword + 4; ++i) {
        hex.setCellColor(i, normal(i));
        asc.setCellColor(i, normal(i));
    }
    int from = dword, count = 4;
    if (width == 0) {
        from = gmpa;
        count = 1;
    } else if (width == 1) {
        from = gmpa / 2 * 2;
        count = 2;
    }
    for (int i = from; i < from + count; ++i) {
        hex.setCellColor(i, red);
        asc.setCellColor(i, red);
    }
}

}  // namespace ovr
