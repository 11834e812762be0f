// The calculation sheet of one design: the inputs as typed, every step of
// the calculation with its formula and its numbers, the results as the
// window shows them, the design check with its drawdown map, the plan of
// the wells, and the facts a reviewer checks.
#pragma once

#include "design_file.h"
#include "pitwell/design_check.h"
#include "pitwell/engine.h"
#include "sheet_document.h"

#include <QDate>
#include <QString>

#include <memory>

class QPaintDevice;
class QTextDocument;

namespace pitwell::sheet {

struct Sheet {
    files::Design design;  // the well type and the nine texts as typed
    QString projectName;   // 工程名称; empty leaves a line to fill in by hand
    QDate date;
    DesignSteps steps;  // with the natural logarithm, as the window computes
    // The design check of `steps`, with its map; every document made from
    // the sheet draws its map from this one.
    std::shared_ptr<const DesignCheck> check;
};

// The sheet of a design; throws CalculationError when the design fails,
// exactly as the window's calculation does.
Sheet MakeSheet(const files::Design& design, const QString& projectName, const QDate& date);

// The user state of a section heading's block (一、 to 七、): the page
// breaks keep it with the section it heads.
inline constexpr int kSectionHeadingState = 1;
// The user state of a table's or a figure's caption: the page breaks keep
// it with the whole table or figure it heads.
inline constexpr int kCaptionState = 2;

// How the plan and the drawdown map are put into the document: drawn with vector strokes when the
// document is painted (PDF, print), or as a picture (ODT).
enum class Figure { Vector, Picture };

// The sheet as a text document, laid out for `device` (a PDF writer, a
// printer), or for the screen when it is null.
std::unique_ptr<QTextDocument> BuildSheetDocument(const Sheet& sheet, Figure figure,
                                                  QPaintDevice* device = nullptr);

// The sheet as a document of its own, for every format to render.
doc::Document SheetModel(const Sheet& sheet);

// The five results with names and units as tab-separated lines, for a
// spreadsheet.
QString ResultsTable(const Sheet& sheet);

}  // namespace pitwell::sheet
