// Arithmetic steps that stop the calculation instead of giving a non-finite
// number. Each names the quantity it computes, so that the first failing step
// is the one reported, and the reason its caller knows the failure by.
#pragma once

#include "pitwell/engine.h"

#include <cmath>

namespace pitwell::checked {

// A result beyond the range of a double (or a NaN born of one) is an overflow.
inline double Finite(double value, Quantity quantity)
{
    if (!std::isfinite(value))
        throw CalculationError(ErrorKind::Overflow, quantity, FailureReason::OutOfRange);
    return value;
}

inline double Divide(double numerator, double denominator, Quantity quantity, FailureReason whenZero)
{
    if (denominator == 0)
        throw CalculationError(ErrorKind::DivisionByZero, quantity, whenZero);
    return Finite(numerator / denominator, quantity);
}

// -0 passes, as IEEE sqrt(-0) is -0 and raises nothing.
inline double Sqrt(double value, Quantity quantity, FailureReason whenNegative)
{
    if (value < 0)
        throw CalculationError(ErrorKind::InvalidArgument, quantity, whenNegative);
    return std::sqrt(value);
}

inline double Log(double value, Quantity quantity, FailureReason whenNotPositive)
{
    if (!(value > 0))
        throw CalculationError(ErrorKind::InvalidArgument, quantity, whenNotPositive);
    return Finite(std::log(value), quantity);
}

}  // namespace pitwell::checked
