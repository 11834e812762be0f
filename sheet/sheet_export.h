// The calculation sheet on paper or in a file: A4 pages with the page
// number at the foot of each, as PDF (vector), ODT or a Word document
// (.docx, made by sheet_docx.h).
#pragma once

#include "calculation_sheet.h"
#include "file_messages.h"
#include "vocabulary.h"

#include <QSizeF>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;

namespace pitwell::sheet {

// A sheet's format goes by its file's suffix, which the command line checks too.
using vocabulary::SheetFormat;
using vocabulary::SheetFormatOf;

// Lays the document out on pages of `page`'s size as the sheet goes on
// paper: each section heading that a page would end with starts the next
// page, with the section it heads; each caption whose table or figure
// would not end on its page starts the next, with the whole of it; each
// paragraph that would run onto the next page starts that page, whole.
void LayOutOnPages(QTextDocument& document, const QSizeF& page);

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
