/*
 * Writes doubles as the text the engineer reads. NumberText chooses between significant digits and
 * fixed decimals, falls back to two significant digits where the decimals would hide a nonzero
 * value, and gives each result its true minus. MeasureText and UnequalTexts build on it, the
 * latter by raising the digits until two texts differ.
 */
#include "number_format.h"

#include "pitwell/engine.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace pitwell::vocabulary {
namespace {

// Beyond 17 significant digits two doubles always differ; beyond 1100
// decimals every double is written exactly.
constexpr int kMostSignificant = 17;
constexpr int kMostDecimals = 1100;
// Room for the largest double's 309 digits and the most decimals.
constexpr std::size_t kLongestFixed = 1500;

QString WithTrueMinus(const std::string& text)
{
    return QString::fromStdString(text).replace(QLatin1Char('-'), QChar(0x2212));
}

std::string Fixed(double value, int places)
{
    std::string text(kLongestFixed, '\0');
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, places);
    if (error != std::errc())
        return FormatNumber(value);
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

bool ReadsAsZero(const std::string& text)
{
    // Sign and point are ignored, so "-0.00" reads as zero too.
    return text.find_first_of("123456789") == std::string::npos;
}

int Most(Precision precision)
{
    return precision.kind == Precision::Kind::Significant ? kMostSignificant : kMostDecimals;
}

}  // namespace

Precision HundredthsWhereExact(double value)
{
    // 580.25 passes and shows two decimals; 580.123 rounds to 580.12, differs, and keeps six
    // significant digits.
    return std::round(value * 100) / 100 == value ? kConclusionLength : kStepPrecision;
}

QString NumberText(double value, Precision precision)
{
    if (precision.kind == Precision::Kind::Significant || !std::isfinite(value))
        return WithTrueMinus(FormatSignificant(value, precision.digits));
    // A negative zero becomes plain zero here, so it gets no minus sign.
    const std::string fixed = Fixed(value == 0 ? 0.0 : value, precision.digits);
    if (value != 0 && ReadsAsZero(fixed))
        return WithTrueMinus(FormatSignificant(value, 2));
    return WithTrueMinus(fixed);
}

QString MeasureText(double value, Precision precision, QStringView unit, UnitSpace space)
{
    const QChar gap = space == UnitSpace::NonBreaking ? QChar(QChar::Nbsp) : QChar(u' ');
    return NumberText(value, precision) + gap + unit.toString();
}

std::pair<QString, QString> UnequalTexts(double a, double b, Precision precision)
{
    std::pair<QString, QString> texts{NumberText(a, precision), NumberText(b, precision)};
    // The cap on digits also ends the loop for two NaNs, which compare unequal yet read the same.
    while (a != b && texts.first == texts.second && precision.digits < Most(precision)) {
        ++precision.digits;
        texts = {NumberText(a, precision), NumberText(b, precision)};
    }
    return texts;
}

}  // namespace pitwell::vocabulary
