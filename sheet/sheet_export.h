// The calculation sheet on paper or in a file: A4 pages with the page
// number at the foot of each, as PDF (vector) or ODT.
#pragma once

#include "calculation_sheet.h"
#include "file_messages.h"

#include <QString>

#include <optional>

class QPagedPaintDevice;

namespace pitwell::sheet {

enum class SheetFormat { Pdf, Odt };

// By the file name's suffix, .pdf or .odt in any case.
std::optional<SheetFormat> SheetFormatOf(const QString& path);

// Lays the sheet out on A4 with its margins and paints every page on the
// device (a PDF writer or a printer). Nothing when it is painted, else
// CannotRender when the device would not start, WriteFailed when it did
// not finish.
[[nodiscard]] std::optional<files::FileProblem> PaintSheet(const Sheet& sheet, QPagedPaintDevice& device);

// Writes the sheet to `path` in the format its suffix names. It is made in
// memory and written whole through a temporary file that takes the name
// only when complete: a failed export leaves no file and any earlier file
// as it was.
[[nodiscard]] std::optional<files::FileError> ExportSheet(const QString& path, const Sheet& sheet);

}  // namespace pitwell::sheet
