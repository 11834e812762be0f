// The sum over the wells for the searches and the map, which evaluate it at
// thousands of points: a few nanoseconds a well instead of a logarithm a
// well. DrawdownAt stays the reference; this agrees with it to about 1e-14.
#pragma once

#include "pitwell/design_check.h"

#include <vector>

namespace pitwell::detail {

// A well field laid out for fast evaluation.
struct FastField {
    std::vector<double> Xs;
    std::vector<double> Ys;
    double WellRadius = 0;      // r_w
    double Radius = 0;          // R
    double WellRadius2 = 0;     // r_w²
    double Radius2 = 0;         // R²
    double InverseRadius2 = 0;  // 1 / R²
    // Wells multiplied into one partial product before it is renormalised;
    // 0 when r_w / R is so small that a product could underflow, and each
    // well then takes its own logarithm.
    std::size_t Block = 0;
    double Coefficient = 0;  // q_d / (2 pi k M) or q_d / (pi k)
    Aquifer Type = Aquifer::Confined;
    double Thickness = 0;  // M or H
};

FastField MakeFastField(const WellField& field);
// The same into `into`, reusing its storage.
void MakeFastField(const WellField& field, FastField& into);

// s at (x, y), the same function as DrawdownAt.
double FastDrawdown(const FastField& field, double x, double y);

// The coefficient of one well's logarithm, in the order the formula writes it.
double WellCoefficient(const WellField& field);

// s from the sum of the wells' terms (coefficient x logarithm): the sum
// itself for a confined aquifer, H - sqrt(H² - sum) for an unconfined one,
// which is drained (s = H) where H² - sum is not positive.
struct SummedDrawdown {
    double Drawdown = 0;
    bool Drained = false;
};
SummedDrawdown DrawdownOfSum(Aquifer type, double thickness, double sum);

}  // namespace pitwell::detail
