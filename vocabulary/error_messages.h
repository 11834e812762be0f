// What the engineer is told when a calculation fails, in the window and on
// the command line alike.
#pragma once

#include "pitwell/engine.h"

#include <QString>

namespace pitwell::vocabulary {

QString CalculationErrorTitle();

// How a step failed, in a few words: "除数为零", "参数无效", "数值溢出".
QString ErrorKindCaption(ErrorKind kind);

// Names the failing input or quantity by its caption in the window, the
// kind of failure, and for the common cases the cause: the reason the
// failing step gives, with the inputs that have the value behind it.
QString CalculationErrorMessage(const CalculationError& error, WellType type, const DesignInputs& inputs);

QString UnexpectedErrorTitle();
QString UnexpectedErrorMessage(const QString& detail);

}  // namespace pitwell::vocabulary
