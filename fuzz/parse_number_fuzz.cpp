// ParseNumber on any bytes: never crashes, never gives NaN, and what
// FormatNumber writes of a finite result reads back to the same text.
#include "pitwell/engine.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = pitwell::ParseNumber(text);
    if (std::isnan(value))
        std::abort();
    const std::string written = pitwell::FormatNumber(value);
    if (std::isfinite(value) && pitwell::FormatNumber(pitwell::ParseNumber(written)) != written)
        std::abort();
    return 0;
}
