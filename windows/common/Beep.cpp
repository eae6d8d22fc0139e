/*
 * Sounds the application's beep and counts the calls until the count is reset.
 */
#include "Beep.h"

#include <QApplication>

namespace ovr {

namespace {
int beeps = 0;
}

void Beep() {
    ++beeps;
    QApplication::beep();
}

int BeepCount() { return beeps; }
void ResetBeepCount() { beeps = 0; }

}  // namespace ovr
