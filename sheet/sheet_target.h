// Where a calculation sheet may be written: never over the design file it
// is made from, whatever name leads there. The command line and the window
// both ask here before they export.
#pragma once

#include "file_messages.h"

#include <QString>

#include <optional>

namespace pitwell::sheet {

// IsTheDesign when writing the sheet at `sheetPath` would replace the design
// file at `designPath` (empty for a design that has no file): the same name,
// a link to it, or the same file through another mount of its folder.
[[nodiscard]] std::optional<files::FileError> SheetTargetProblem(const QString& sheetPath,
                                                                 const QString& designPath);

}  // namespace pitwell::sheet
