// The worked example as a design file holds it: the well type and the
// texts as typed.
#pragma once

#include "design_file.h"
#include "worked_example.h"

#include <QString>

namespace pitwell::test_support {

inline files::Design WorkedDesign(WellType type)
{
    files::Design design;
    design.type = type;
    for (std::size_t i = 0; i < kInputCount; ++i)
        design.texts[i] = QString::fromLatin1(kWorkedExampleTexts[i]);
    return design;
}

}  // namespace pitwell::test_support
