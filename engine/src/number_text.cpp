#include "pitwell/engine.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace pitwell {
namespace {

// One code point of a UTF-8 text and the bytes it took; nullopt on a
// malformed sequence, which ends the number like any other stray character.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};

std::optional<CodePoint> DecodeUtf8(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return CodePoint{lead, 1};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size())
        return std::nullopt;
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    return CodePoint{value, length};
}

// What a text pasted from a document often starts with: blanks, and
// characters that show as nothing or as a blank (no-break and ideographic
// spaces, zero-width space, byte-order mark, direction marks). U+3000 is
// also the blank a Chinese input method types in full-width mode. They are
// skipped at the start only; inside a number they end it.
bool IsLeadingBlank(char32_t c)
{
    switch (c) {
    case U' ':
    case U'\t':
    case U'\u00A0':
    case U'\u3000':
    case U'\u200B':
    case U'\uFEFF':
    case U'\u200E':
    case U'\u200F': return true;
    default: return (c >= U'\u202A' && c <= U'\u202E') || (c >= U'\u2066' && c <= U'\u2069');
    }
}

// Chinese input methods often type full-width digits, full stop, signs and
// e; each reads as its half-width form. Returns 0 for a character that
// cannot be part of a number. A comma is never a decimal separator.
char NumberCharacter(char32_t c)
{
    if (c >= U'\uFF01' && c <= U'\uFF5E')
        c = c - U'\uFF01' + U'!';
    const bool digit = c >= U'0' && c <= U'9';
    if (digit || c == U'.' || c == U'+' || c == U'-' || c == U'e' || c == U'E')
        return static_cast<char>(c);
    return 0;
}

// The number-like run at the start of the text, in ASCII, leading blanks
// skipped. Blanks inside a number end it: "1 2" reads as 1.
std::string NumberCandidate(std::string_view text)
{
    std::string candidate;
    std::size_t at = 0;
    bool leading = true;
    while (at < text.size()) {
        const auto point = DecodeUtf8(text, at);
        if (!point)
            break;
        at += point->length;
        if (leading && IsLeadingBlank(point->value))
            continue;
        leading = false;
        const char c = NumberCharacter(point->value);
        if (c == 0)
            break;
        candidate += c;
    }
    return candidate;
}

std::int64_t ExponentOf(std::string_view digits)
{
    std::int64_t exponent = 0;
    const char* begin = digits.data();
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, digits.data() + digits.size(), exponent);
    // Any exponent this large decides alone; capping it keeps the sum with
    // the digits' own power of ten from overflowing.
    constexpr std::int64_t kCap = std::numeric_limits<std::int32_t>::max();
    if (ec == std::errc::result_out_of_range || exponent > kCap)
        exponent = kCap;
    return negative ? -exponent : exponent;
}

// For a number out of the range of a double: the power of ten of its leading
// digit is positive for an overflow and negative for an underflow.
bool IsTooLarge(std::string_view number)
{
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    const std::int64_t exponent = e == std::string_view::npos ? 0 : ExponentOf(number.substr(e + 1));
    const std::size_t point = mantissa.find('.');
    const std::size_t first = mantissa.find_first_of("123456789");
    const std::size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
    std::int64_t magnitude = 0;
    if (first != std::string_view::npos && first < integerDigits)
        magnitude = static_cast<std::int64_t>(integerDigits - first);
    else if (first != std::string_view::npos)
        magnitude = -static_cast<std::int64_t>(first - integerDigits - 1);
    return magnitude + exponent > 0;
}

}  // namespace

// Reads the number at the start of the text and ignores the rest: "12.5m"
// gives 12.5, "1,5" gives 1, a text without a number gives nothing. Beyond
// the range of a double a number reads as an infinity (the design then
// rejects it as an overflow); below it, as 0. There are no hexadecimal or
// octal prefixes and no exponent letter but e and E.
std::optional<double> LeadingNumber(std::string_view text)
{
    const std::string candidate = NumberCandidate(text);
    std::string_view rest = candidate;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // from_chars takes no sign of its own here: "+-5" is no number.
    if (rest.empty() || !(rest.front() == '.' || (rest.front() >= '0' && rest.front() <= '9')))
        return std::nullopt;
    double value = 0;
    const auto [end, ec] =
        std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    if (ec == std::errc::invalid_argument)
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        const std::string_view number(rest.data(), static_cast<std::size_t>(end - rest.data()));
        value = IsTooLarge(number) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (value == 0)
        return 0.0;  // never -0
    return negative ? -value : value;
}

double ParseNumber(std::string_view text)
{
    return LeadingNumber(text).value_or(0);
}

// Up to 15 significant digits, trailing zeros dropped, whole numbers as bare
// digits. The exponent form ("1e+15", "1e-05") starts at a magnitude of 1e15
// and below 1e-4, as in the C "%.15g" form. The separator is always a period.
std::string FormatNumber(double value)
{
    return FormatSignificant(value, 15);
}

std::string FormatSignificant(double value, int digits)
{
    if (value == 0)
        return "0";  // never "-0"
    char buffer[40];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    if (ec != std::errc())
        return "0";
    return std::string(buffer, end);
}

}  // namespace pitwell
