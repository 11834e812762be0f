// The drawdown map figure: where it puts the plan, and which part of the
// pit it shades.
#include "drawdown_map_figure.h"
#include "pdf_text.h"
#include "plan_figure.h"
#include "worked_example.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace pitwell::sheet {
namespace {

// A map a hand can check: the drawdown grows along x, one metre per metre,
// over a pit of `length` by `width` and the engine's margin around it.
DesignCheck RampCheck(double length, double width, double required)
{
    DesignCheck check;
    check.PitLength = length;
    check.PitWidth = width;
    check.RequiredDrawdown = required;
    const double margin = std::min(length, width) / 4;
    DrawdownMap map;
    map.Grid.X0 = -margin;
    map.Grid.Y0 = -margin;
    map.Grid.Columns = 81;
    map.Grid.Rows = 41;
    map.Grid.StepX = (length + 2 * margin) / 80;
    map.Grid.StepY = (width + 2 * margin) / 40;
    for (std::size_t j = 0; j < map.Grid.Rows; ++j) {
        for (std::size_t i = 0; i < map.Grid.Columns; ++i)
            map.Grid.Values.push_back(map.Grid.X0 + static_cast<double>(i) * map.Grid.StepX);
    }
    map.LevelStep = 10;
    check.Map = map;
    return check;
}

// The map keeps the plan's proportions and its whole region, at one scale,
// and reads back the point it drew, for a square pit and for long narrow
// ones, on a screen and on a 1200 dpi PDF. A long pit is cut into panels
// rather than drawn as a hairline; a compact one stays whole.
TEST(DrawdownMapFigureTest, PlanMapsOntoTheFigureAtOneScale)
{
    struct Pit {
        double length, width;
        bool split;
    };
    for (const Pit pit : {Pit{60, 40, false}, Pit{500, 12, true}, Pit{12, 500, true}}) {
        for (const double unit : {96.0 / 72, 1200.0 / 72}) {
            const DesignCheck check = RampCheck(pit.length, pit.width, pit.length / 2);
            QImage device(10, 10, QImage::Format_RGB32);
            const QRectF area(0, 0, kDrawdownMapWidthPoints * unit, kDrawdownMapHeightPoints * unit);
            const DrawdownMapGeometry geometry = LayOutDrawdownMap(area, check, unit, &device);
            SCOPED_TRACE(testing::Message() << pit.length << " x " << pit.width << " at " << unit);
            ASSERT_GT(geometry.scale, 0);
            ASSERT_FALSE(geometry.panels.empty());
            EXPECT_EQ(geometry.panels.size() > 1, pit.split);
            const double margin = std::min(pit.length, pit.width) / 4;
            EXPECT_EQ(geometry.plan,
                      QRectF(-margin, -margin, pit.length + 2 * margin, pit.width + 2 * margin));
            double shown = 0;
            for (const DrawdownMapPanel& panel : geometry.panels) {
                EXPECT_TRUE(area.contains(panel.device));
                EXPECT_NEAR(panel.device.width(), panel.plan.width() * geometry.scale, 1e-9 * area.width());
                EXPECT_NEAR(panel.device.height(), panel.plan.height() * geometry.scale, 1e-9 * area.width());
                shown += panel.plan.width() * panel.plan.height();
            }
            EXPECT_NEAR(shown, geometry.plan.width() * geometry.plan.height(), 1e-9 * shown);
            // The pit's short side stays readable: at least two lines of text.
            EXPECT_GE(std::min(pit.length, pit.width) * geometry.scale, 24 * unit);
            for (const double fraction : {0.0, 0.3, 0.62, 1.0}) {
                const PlanPoint point{pit.length * fraction, pit.width * (1 - fraction)};
                const std::optional<PlanPoint> back = geometry.ToPlan(geometry.ToDevice(point));
                ASSERT_TRUE(back.has_value()) << fraction;
                EXPECT_NEAR(back->X, point.X, 1e-9 * pit.length);
                EXPECT_NEAR(back->Y, point.Y, 1e-9 * pit.width);
            }
        }
    }
}

// Shaded is the part of the pit below the requirement, to the interpolated
// line between grid nodes, and nothing of the margin.
TEST(DrawdownMapFigureTest, ShadesThePartOfThePitBelowTheRequirement)
{
    const double unit = 2;
    const DesignCheck check = RampCheck(60, 40, 30.5);  // the line falls between two nodes
    QImage image(static_cast<int>(kDrawdownMapWidthPoints * unit),
                 static_cast<int>(kDrawdownMapHeightPoints * unit), QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF area(QPointF(0, 0), QSizeF(image.size()));
    {
        QPainter painter(&image);
        DrawDrawdownMap(painter, area, check, unit);
    }
    const DrawdownMapGeometry geometry = LayOutDrawdownMap(area, check, unit, &image);
    auto colourAt = [&](double x, double y) { return image.pixelColor(geometry.ToDevice({x, y}).toPoint()); };
    const QColor shade = colourAt(15, 20);
    EXPECT_NE(shade, PitFill());
    EXPECT_GT(shade.red(), shade.blue());  // warm, not the pit's grey-blue
    EXPECT_EQ(colourAt(30.5 - 2 / geometry.scale * unit, 20), shade);
    EXPECT_EQ(colourAt(30.5 + 2 / geometry.scale * unit, 20), PitFill());
    EXPECT_EQ(colourAt(45, 20), PitFill());
    EXPECT_EQ(colourAt(-5, 20), QColor(Qt::white));  // the margin is never shaded
}

// Two wells placed by hand on one spot leave every well its circle: each
// well's centre is the white of its symbol, not the pit or its shading.
TEST(DrawdownMapFigureTest, WellsOnOneSpotLeaveEveryWellItsCircle)
{
    const LayoutBasis basis = MakeLayoutBasis(
        ComputeDesignSteps(test_support::kWorkedExample, WellType::ConfinedComplete), CheckSettings{});
    const std::vector<PlanPoint> wells{{15, 10}, {45, 10}, {45, 30}, {15, 30}, {30, 20}, {30, 20}};
    const DrawdownMapSubject subject =
        LayoutMapSubject(QStringLiteral("自定义布井"), basis, CheckLayout(basis, wells));
    ASSERT_NE(subject.map, nullptr);
    const double unit = 2;
    QImage image(static_cast<int>(kDrawdownMapWidthPoints * unit),
                 static_cast<int>(kDrawdownMapHeightPoints * unit), QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF area(QPointF(0, 0), QSizeF(image.size()));
    {
        QPainter painter(&image);
        DrawDrawdownMap(painter, area, subject, unit);
    }
    const DrawdownMapGeometry geometry = LayOutDrawdownMap(area, subject, unit, &image);
    for (const PlanPoint& well : wells)
        EXPECT_EQ(image.pixelColor(geometry.ToDevice(well).toPoint()), QColor(Qt::white))
            << well.X << ", " << well.Y;
}

// Paints the map alone on an A4 PDF at `path`, at the writer's own
// resolution unless one is given.
void PaintMapOnPdf(const QString& path, const DesignCheck& check,
                   std::optional<int> resolution = std::nullopt)
{
    QPdfWriter pdf(path);
    if (resolution)
        pdf.setResolution(*resolution);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&pdf);
    const double unit = pdf.resolution() / 72.0;
    DrawDrawdownMap(painter, QRectF(0, 0, kDrawdownMapWidthPoints * unit, kDrawdownMapHeightPoints * unit),
                    check, unit);
}

// On a PDF the map stays vector strokes: no picture of it is embedded.
TEST(DrawdownMapFigureTest, PaintsVectorStrokesOnAPdf)
{
    const DesignCheck check =
        CheckDesign(ComputeDesignSteps(test_support::kWorkedExample, WellType::ConfinedComplete));
    ASSERT_TRUE(check.Map.has_value());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("map.pdf"));
    PaintMapOnPdf(path, check, 1200);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_FALSE(bytes.contains("/Subtype /Image"));
}

// The text a map painted on a PDF shows, as pdftotext reads it; empty
// without pdftotext.
QString PaintedText(const DesignCheck& check)
{
    if (!test_support::CanReadPdfText())
        return {};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("map.pdf"));
    PaintMapOnPdf(path, check);
    return test_support::PdfText(path);
}

// The map's caption and labels: a design flow under one cubic metre per
// day is not 0, a reason stands where no map could be drawn, and the
// extent of a panel left of the pit has a true minus sign.
TEST(DrawdownMapFigureTest, CaptionAndLabelsSayTheNumbersAsTheyAre)
{
    if (!test_support::CanReadPdfText())
        GTEST_SKIP() << "pdftotext is not installed";
    // d = 0.00021 m: 9593 wells of q_d = 0.302408 m³/d (tests/data/check_reference.py).
    DesignCheck tiny = RampCheck(60, 40, 30);
    tiny.InfluenceRadius = 169.7056274847714;
    tiny.Variants[0].WellCount = 9593;
    tiny.Variants[0].FlowPerWell = 0.302407946;
    DesignCheck omitted = tiny;
    omitted.Map.reset();
    omitted.MapOmitted = Omission{OmissionReason::TooManyWellsForMap, 20145, 10000};
    // A 500 m by 12 m pit is drawn in panels, the first from x = -3 m.
    const DesignCheck long_ = RampCheck(500, 12, 250);
    const struct {
        const DesignCheck* check;
        const char* said;
    } cases[] = {
        {&tiny, "本设计 9593 口井，单井设计流量 0.3 m³/d，影响半径 169.71 m"},
        {&omitted, "井数 20145 口，超过 10000 口，未绘制降深等值线图。"},
        {&long_, "x = −3 ~ "},
    };
    for (const auto& c : cases) {
        const QString text = PaintedText(*c.check);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.said))) << c.said << "\nnot in:\n"
                                                              << text.toStdString();
    }
}

}  // namespace
}  // namespace pitwell::sheet
