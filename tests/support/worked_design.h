// The worked example as a design file holds it: the well type and the
// texts as typed.
#pragma once

#include "design_file.h"
#include "worked_example.h"

#include <QJsonDocument>
#include <QJsonObject>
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

// The worked example's confined complete design as a design file's text,
// the inputs as typed and `check` as its "check" object.
inline QByteArray WorkedDesignFileText(const QJsonObject& check)
{
    QJsonObject design = QJsonDocument::fromJson(R"({"format": "pitwell-design", "version": 1,
        "wellType": "confined-complete", "inputs": {"pitLength": "60", "pitWidth": "40",
        "permeability": "10", "drawdown": "6", "filterLength": "6", "wellDiameter": "0.4",
        "settlingLength": "4", "waterTableDepth": "2", "aquiferThickness": "20"}})")
                             .object();
    design.insert(QStringLiteral("check"), check);
    return QJsonDocument(design).toJson();
}

// Wells placed by hand, checked by hand: the worked example's confined
// complete design on a 40 m square pit (R = 2 x 6 x sqrt(10 x 20) =
// 169.706 m), wells at three corners and the fourth moved to the centre,
// J1 (0, 0), J2 (40, 0), J3 (40, 40), J4 (20, 20). The least lies at the
// empty corner (0, 40), 40, 56.5685, 40 and 28.2843 m from the wells:
// Σ* = 2 ln(R/40) + ln(R/56.5685) + ln(R/28.2843) = 5.780743515792, and
// q_req = 2 pi k M s / Σ* = 2 pi x 10 x 20 x 6 / Σ* = 1304.29975798, so
// q_d = 1304.30 m³/d, more than a well's q = 576. With 500 m³/d typed the
// least drawdown is 500 Σ* / (2 pi x 200) = 2.30008 m and n q_d = 2000 m³/d,
// short of 1.1 Q = 2458.41.
inline files::Design SquareWithPlacedWells(const QString& flowPerWell = {})
{
    files::Design design = WorkedDesign(WellType::ConfinedComplete);
    design.texts[0] = QStringLiteral("40");
    design.check.wells = {{0, 0}, {40, 0}, {40, 40}, {20, 20}};
    design.check.flowPerWell = flowPerWell;
    return design;
}

}  // namespace pitwell::test_support
