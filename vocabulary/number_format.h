// Numbers as the engineer reads them, on paper and on the screen: the
// sheet's steps, tables and conclusion, the check's words, the plan, the
// drawdown map and its readout all write them here. Whole digits are
// never grouped, the decimal separator is a period whatever the locale,
// and a negative number has a true minus sign (U+2212), not a hyphen.
#pragma once

#include <QString>
#include <QStringView>

#include <utility>

namespace pitwell::vocabulary {

// How far a number is rounded: to a number of significant digits, or to a
// number of decimals.
struct Precision {
    enum class Kind { Significant, Decimals };
    Kind kind = Kind::Significant;
    int digits = 6;
};

constexpr Precision Significant(int digits)
{
    return {Precision::Kind::Significant, digits};
}

constexpr Precision Decimals(int places)
{
    return {Precision::Kind::Decimals, places};
}

// The steps of the calculation, the tables, the figures: six significant
// digits.
inline constexpr Precision kStepPrecision = Significant(6);
// An input as the engine read it, a count, a constant of the method: all
// the digits the window shows.
inline constexpr Precision kAllDigits = Significant(15);
// The conclusion states lengths to the centimetre and flows to the cubic
// metre per day, as an engineer does.
inline constexpr Precision kConclusionLength = Decimals(2);
inline constexpr Precision kConclusionFlow = Decimals(0);
// The map's readout, to the millimetre.
inline constexpr Precision kReadoutDrawdown = Decimals(3);

// Two decimals for a value that is a whole number of hundredths (a flow
// solved on the 0.01 m³/d grid, a drawdown typed in centimetres), six
// significant digits otherwise: such a value never reads as rounded away
// from the one computed, and a solved flow always shows its hundredths.
Precision HundredthsWhereExact(double value);

// `value` rounded to `precision`. With significant digits, the form of the
// window's results (exponent form from 1e15 up and below 1e-4, trailing
// zeros dropped); with decimals, that many always (2.50). A number that is
// not zero never reads as zero: when its decimals would all be 0 it is
// written with two significant digits instead (0.29, not 0).
QString NumberText(double value, Precision precision);

// How the number is kept from its unit: a space, or a space at which a
// line does not break.
enum class UnitSpace { Breaking, NonBreaking };

// The number followed by its unit: "2.08 m", "580 m³/d".
QString MeasureText(double value, Precision precision, QStringView unit,
                    UnitSpace space = UnitSpace::Breaking);

// Two numbers the words call unequal ("小于", "大于"), each as NumberText
// writes it, with as many more digits as it takes for the two texts to
// differ (2900.9 and 2901.0, not 2901 and 2901). Numbers that are equal
// keep the precision given.
std::pair<QString, QString> UnequalTexts(double a, double b, Precision precision);

}  // namespace pitwell::vocabulary
