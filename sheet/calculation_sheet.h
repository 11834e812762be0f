// The calculation sheet of one design: the inputs as typed, every step of
// the calculation with its formula and its numbers, the results as the
// window shows them, the design check with its drawdown map, the
// recommended design solved from the check with its wells, plan and map
// (or the wells the engineer placed, checked alike), the plan of the
// design's wells, and the facts a reviewer checks.
#pragma once

#include "design_file.h"
#include "drawdown_map_figure.h"
#include "pitwell/design_check.h"
#include "pitwell/engine.h"
#include "pitwell/recommended_design.h"
#include "sheet_document.h"
#include "sheet_text_document.h"

#include <QDate>
#include <QString>

#include <memory>

class QPaintDevice;
class QTextDocument;

namespace pitwell::sheet {

struct Sheet {
    files::Design design;  // the well type and the nine texts as typed
    // 工程名称: the project's own, else the name the caller gives (the
    // file's base name); empty leaves a line to fill in by hand.
    QString projectName;
    QDate date;         // the day the sheet is made
    QString dateText;   // 计算日期: the project's as typed, else `date`
    DesignSteps steps;  // with the natural logarithm, as the window computes
    // The design check of `steps`, with its map; every document made from
    // the sheet draws its map from this one.
    std::shared_ptr<const DesignCheck> check;
    // The design's settings for its check (a design file with settings it
    // cannot use is refused on reading; the window's are checked as typed),
    // and the recommended design solved with them.
    CheckSettings settings;
    std::shared_ptr<const RecommendedDesign> recommended;
    // The recommended design's drawdown map, computed as the check's is;
    // null without a recommended design.
    std::shared_ptr<const DrawdownMapSubject> recommendedMap;
    // The design's own wells (自定义布井, design.check.wells) checked as they
    // stand, and their map: section 七 is then theirs, and the recommended
    // design stays in the variants table for comparison. Null when the
    // design places no wells, or when its settings or its typed flow cannot
    // be used (the sheet then says why).
    std::shared_ptr<const LayoutCheck> custom;
    std::shared_ptr<const DrawdownMapSubject> customMap;
};

// The sheet of a design; throws CalculationError when the design fails,
// exactly as the window's calculation does.
Sheet MakeSheet(const files::Design& design, const QString& projectName, const QDate& date);

// What the sheet says, section by section, for any format to render.
doc::Document SheetModel(const Sheet& sheet);

// The sheet as a text document, laid out for `device` (a PDF writer, a
// printer), or for the screen when it is null.
std::unique_ptr<QTextDocument> BuildSheetDocument(const Sheet& sheet, Figure figure,
                                                  QPaintDevice* device = nullptr);

// The five results with names and units as tab-separated lines, for a
// spreadsheet.
QString ResultsTable(const Sheet& sheet);

}  // namespace pitwell::sheet
