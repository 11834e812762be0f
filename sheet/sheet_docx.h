// The calculation sheet as a Word document (.docx, Office Open XML): the
// sheet's document model written as WordprocessingML parts in a zip
// package, for Word and WPS to open as their own.
#pragma once

#include "sheet_document.h"

#include <QByteArray>

#include <optional>

namespace pitwell::sheet {

// The whole package of `document` in the sheet's style (sheet_style.h): A4
// pages with its margins, paragraph styles with its sizes and the Chinese
// faces set, headings Word's navigation pane lists, tables, the figures as
// pictures and the page numbers as fields in the footer. Nothing when a
// part, a picture or the package could not be made.
[[nodiscard]] std::optional<QByteArray> DocxBytes(const doc::Document& document);

}  // namespace pitwell::sheet
