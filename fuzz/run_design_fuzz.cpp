// Nine texts (one a line) and a well type (the first byte) through
// ParseNumber and RunDesign: either a usable design or a CalculationError,
// never a crash, another exception or a non-finite result.
#include "pitwell/engine.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::string_view NextLine(std::string_view& rest)
{
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

bool Usable(const pitwell::DesignResults& r)
{
    const bool finite = std::isfinite(r.TotalInflow) && std::isfinite(r.WellCapacity) &&
                        std::isfinite(r.WellCount) && std::isfinite(r.WellDepth) &&
                        std::isfinite(r.WellSpacing);
    return finite && r.TotalInflow > 0 && r.WellCapacity > 0 && r.WellCount >= 1 &&
           r.WellCount == std::trunc(r.WellCount) && r.WellDepth > 0 && r.WellSpacing > 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto type = static_cast<pitwell::WellType>(data[0] % 4);
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    double values[9];
    for (double& value : values)
        value = pitwell::ParseNumber(NextLine(rest));
    const pitwell::DesignInputs inputs{values[0], values[1], values[2], values[3], values[4],
                                       values[5], values[6], values[7], values[8]};
    try {
        if (!Usable(pitwell::RunDesign(inputs, type)))
            std::abort();
    } catch (const pitwell::CalculationError&) {
    }
    return 0;
}
