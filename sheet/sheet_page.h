// The sheet's page, shared by every format it is written in: A4 with these
// margins, and a footer line at the foot of the text.
#pragma once

#include <QMarginsF>

namespace pitwell::sheet {

// Left, top, right and bottom, in millimetres; the left one leaves room to bind.
inline constexpr QMarginsF kSheetMarginsMm(25, 20, 20, 15);
// The footer's height, taken from the bottom of the text area.
inline constexpr double kSheetFooterPoints = 24;

}  // namespace pitwell::sheet
