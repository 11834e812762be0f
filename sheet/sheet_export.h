// The calculation sheet on paper or in a file: A4 pages with the page
// number at the foot of each, as PDF (vector), ODT or a Word document
// (.docx, made by sheet_docx.h).
#pragma once

#include "calculation_sheet.h"
#include "file_messages.h"
#include "vocabulary.h"

#include <QString>

class QPagedPaintDevice;
class QTextDocument;

namespace pitwell::sheet {

// A sheet's format goes by its file's suffix, which the command line checks too.
using vocabulary::SheetFormat;
using vocabulary::SheetFormatOf;

// Moves each section heading that a page of `pageHeight` would end with to
// the next page, with the section it heads, each caption whose table or
// figure would not end on its page to the next, with the whole of it, and
// each paragraph that would run onto the next page to that page, whole.
// The document is laid out in pages of that height.
void KeepHeadingsWithTheirSections(QTextDocument& document, double pageHeight);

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
