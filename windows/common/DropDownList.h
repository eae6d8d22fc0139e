// A drop-down list (a combo box without an edit field) that opens as the
// desktop's drop-down lists do: a list of at most eight rows right below the
// box, with a scroll bar for the rest, rather than a menu laid over the box
// that can fill the whole height of the screen.
#pragma once

class QComboBox;

namespace ovr {

// Call right after creating the list, before its palette and font are set.
void MakeDropDownList(QComboBox* list);

}  // namespace ovr
