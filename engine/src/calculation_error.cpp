/*
 * Composes the message of a CalculationError when it is constructed, from the kind of error and
 * the quantity it struck, and gives the names of both for callers that want them apart.
 */
#include "pitwell/engine.h"

namespace pitwell {
namespace {

std::string Describe(ErrorKind kind, Quantity quantity)
{
    std::string text;
    switch (kind) {
    case ErrorKind::DivisionByZero: text = "division by zero"; break;
    case ErrorKind::InvalidArgument: text = "invalid argument"; break;
    case ErrorKind::Overflow: text = "overflow"; break;
    }
    text += IsInput(quantity) ? " in the input " : " while computing ";
    text += QuantityName(quantity);
    return text;
}

}  // namespace

std::string_view ErrorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::DivisionByZero: return "DivisionByZero";
    case ErrorKind::InvalidArgument: return "InvalidArgument";
    case ErrorKind::Overflow: return "Overflow";
    }
    return "Unknown";
}

std::string_view QuantityName(Quantity quantity)
{
    return Describe(quantity).name;
}

bool IsInput(Quantity quantity)
{
    // The description of an input carries a pointer to its DesignInputs member; null marks a
    // computed quantity, which turns the message to "while computing".
    return Describe(quantity).input != nullptr;
}

CalculationError::CalculationError(ErrorKind kind, Quantity quantity, FailureReason reason)
    : kind_(kind), quantity_(quantity), reason_(reason), message_(Describe(kind, quantity))
{}

}  // namespace pitwell
