// The plan of the wells: what it draws, recorded as a paint engine sees it.
#include "pitwell/engine.h"
#include "pitwell/recommended_design.h"
#include "plan_figure.h"

#include <QPaintEngine>
#include <QPaintEngineState>
#include <QPainter>
#include <QTextItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace pitwell::sheet {
namespace {

// What reaches the device: each text with its box on the device and
// whether it runs upright, the rectangles, and the circles' centres.
struct Drawing {
    struct Text {
        QString text;
        QRectF box;
        bool upright = true;
        bool italic = false;
    };
    std::vector<Text> texts;
    std::vector<QRectF> rects;
    int circles = 0;
    std::vector<QPointF> centres;

    // All the texts, one after the other: a text in two fonts (Chinese and
    // Latin letters) reaches the device in pieces.
    QString AllText() const
    {
        QString all;
        for (const Text& text : texts)
            all += text.text;
        return all;
    }

    std::size_t Find(const QString& wanted) const
    {
        const auto text =
            std::find_if(texts.begin(), texts.end(), [&](const Text& t) { return t.text == wanted; });
        if (text == texts.end())
            throw std::runtime_error("no text " + wanted.toStdString());
        return static_cast<std::size_t>(text - texts.begin());
    }
};

class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(Drawing& drawing) : QPaintEngine(AllFeatures), drawing_(drawing) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        drawing_.texts.push_back(
            {item.text(), transform_.mapRect(box), !transform_.isRotating(), item.font().italic()});
    }
    void drawEllipse(const QRectF& rect) override
    {
        ++drawing_.circles;
        drawing_.centres.push_back(transform_.map(rect.center()));
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawing_.rects.push_back(transform_.mapRect(rects[i]));
    }

private:
    Drawing& drawing_;
    QTransform transform_;
};

// A page of 600 by 400 points, one device pixel to the point.
class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(Drawing& drawing) : engine_(drawing) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 600;
        case PdmHeight: return 400;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 72;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    mutable RecordingEngine engine_;
};

const QRectF kArea(0, 0, kPlanWidthPoints, kPlanHeightPoints);

Drawing Draw(const PlanData& plan)
{
    Drawing drawing;
    RecordingDevice device(drawing);
    QPainter painter(&device);
    DrawPlan(painter, kArea, plan, 1);
    painter.end();
    return drawing;
}

QStringList Texts(const std::vector<PlanText>& texts)
{
    QStringList all;
    for (const PlanText& text : texts)
        all << text.Text();
    return all;
}

// A plan of a few wells, as drawn: every well numbered from the top-left
// corner, one spacing dimensioned, the symbols of L and B in italic with
// their values and units upright, B's text turned along its line.
TEST(PlanFigure, AFewWellsAreNumberedAndDimensioned)
{
    const PlanData plan{60, 40, 5, 40};
    const PlanLayout layout = LayOutPlan(plan, kArea, 1);
    EXPECT_EQ(Texts(layout.wellLabels), QStringLiteral("J1 J2 J3 J4 J5").split(QLatin1Char(' ')));
    EXPECT_EQ(layout.labelStep, 1);
    EXPECT_LT(layout.wellLabels[0].box.bottom(), layout.pit.top());  // J1 above-left of its corner
    EXPECT_LT(layout.wellLabels[0].box.right(), layout.pit.left());
    ASSERT_TRUE(layout.spacing.has_value());
    EXPECT_EQ(layout.spacing->text.Text(), QStringLiteral("a = 40 m"));
    EXPECT_NEAR(layout.spacing->line.length(), 40 * layout.scale, 1e-9);
    EXPECT_LT(layout.spacing->line.y1(), layout.wellLabels[1].box.top());  // beyond J2's number

    const Drawing drawn = Draw(plan);
    const std::size_t length = drawn.Find(QStringLiteral("L"));
    EXPECT_TRUE(drawn.texts[length].italic);
    EXPECT_EQ(drawn.texts.at(length + 1).text, QStringLiteral(" = 60 m"));
    EXPECT_FALSE(drawn.texts[length + 1].italic);
    EXPECT_FALSE(drawn.texts[drawn.Find(QStringLiteral("B"))].upright);
    EXPECT_EQ(drawn.circles, 5 + 1);  // and the legend's
    EXPECT_TRUE(drawn.AllText().contains(
        QStringLiteral("井数 n = 5 口，井间距 a = 40 m，自左上角 J1 起顺时针沿基坑周边等距布置")))
        << drawn.AllText().toStdString();
    EXPECT_TRUE(drawn.AllText().contains(QStringLiteral("基坑边线")));
}

// Whatever the pit's proportions and the count: no two well numbers meet,
// none stands on the pit, the circles stay within a third of the pit's
// narrow side, the dimensions' texts keep clear of the pit and the numbers
// and stay in the figure at the label size, and the scale bar has a round
// length.
TEST(PlanFigure, EveryProportionReads)
{
    struct Case {
        double length, width, count;
    };
    const Case cases[] = {{60, 40, 5},    {60, 40, 60}, {60, 40, 600},  {500, 12, 7},
                          {500, 12, 300}, {12, 500, 7}, {12, 500, 300}, {1, 1, 4},
                          {10000, 1, 40}, {500, 2, 37}, {2, 500, 37},   {60, 40, 9999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " x " << c.width << ", n = " << c.count);
        const PlanData plan{c.length, c.width, c.count, 2 * (c.length + c.width) / c.count};
        const PlanLayout layout = LayOutPlan(plan, kArea, 1);
        ASSERT_GT(layout.scale, 0);
        EXPECT_LE(2 * layout.wellRadius, std::min(layout.pit.width(), layout.pit.height()) / 3);
        const QRectF inside = layout.pit.adjusted(1, 1, -1, -1);

        const std::vector<PlanText>& labels = layout.wellLabels;
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front().Text(), QStringLiteral("J1"));
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const int number = labels[i].Text().mid(1).toInt();
            EXPECT_TRUE(number == 1 || number % layout.labelStep == 0) << number;
            EXPECT_FALSE(labels[i].box.intersects(inside)) << number;
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].box.intersects(labels[j].box))
                    << number << " meets " << labels[j].Text().toStdString();
        }
        for (const PlanDimension* dimension : {&layout.length, &layout.width}) {
            const QRectF text = dimension->text.Bounds();
            EXPECT_TRUE(kArea.contains(text)) << dimension->text.Text().toStdString();
            EXPECT_FALSE(text.intersects(inside)) << dimension->text.Text().toStdString();
            EXPECT_GE(dimension->text.box.height(), 9);  // the label size: never squeezed
            for (const PlanText& label : labels)
                EXPECT_FALSE(text.intersects(label.box)) << label.Text().toStdString();
        }

        const double metres = layout.scaleBar.metres;
        const double mantissa = metres / std::pow(10.0, std::floor(std::log10(metres) + 1e-9));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                    std::abs(mantissa - 5) < 1e-9)
            << metres;
        EXPECT_NEAR(layout.scaleBar.bar.width(), metres * layout.scale, 1e-9);
    }
}

// Wells too close for every number are numbered every 5th, 10th, ...,
// J1 always, and the legend says so.
TEST(PlanFigure, ManyWellsAreNumberedAtAStep)
{
    const PlanLayout layout = LayOutPlan({60, 40, 600, 200.0 / 600}, kArea, 1);
    EXPECT_GT(layout.labelStep, 1);
    const QString step = QString::number(layout.labelStep);
    EXPECT_EQ(layout.wellLabels.at(1).Text(), QStringLiteral("J") + step);
    ASSERT_EQ(layout.legend.size(), 2U);
    EXPECT_EQ(layout.legend[1].text.Text(), QStringLiteral("降水井（井号每 %1 口标注一个）").arg(step));
}

// A pit too narrow for the B label inside its dimension line has it beside
// the line, upright, left of it and inside the figure.
TEST(PlanFigure, ANarrowPitHasItsWidthBesideTheLine)
{
    const PlanLayout layout = LayOutPlan({500, 2, 37, 27.1}, kArea, 1);
    const PlanText& width = layout.width.text;
    EXPECT_EQ(width.Text(), QStringLiteral("B = 2 m"));
    EXPECT_FALSE(width.rotated);
    EXPECT_LT(width.box.right(), layout.width.line.x1());
    EXPECT_GE(width.box.left(), kArea.left());
}

// A pit too short for the L label has it below its dimension line.
TEST(PlanFigure, AShortPitHasItsLengthBelowTheLine)
{
    const PlanLayout layout = LayOutPlan({2, 500, 37, 27.1}, kArea, 1);
    const PlanText& length = layout.length.text;
    EXPECT_EQ(length.Text(), QStringLiteral("L = 2 m"));
    EXPECT_GT(length.box.top(), layout.length.line.y1());
    EXPECT_LE(length.box.bottom(), kArea.bottom());
}

// The recommended design's wells on a ring 1.5 m off the pit, drawn where
// RingPositions puts them (corners first, J1 at the ring's top-left
// corner), numbered outside the ring; the ring dashed around the pit at
// its offset, which is dimensioned across the left side with its text in
// the pit; one spacing along the top dimensioned with its length.
TEST(PlanFigure, ARingStandsAtItsOffsetWithItsWellsNumbered)
{
    const double e = 1.5;
    const std::vector<PlanPoint> ring = RingPositions(60, 40, e, Arrangement::CornersFirst, 10);
    ASSERT_EQ(ring.size(), 10U);
    const PlanData plan{60, 40, 10, 0, PlanRing{e, Arrangement::CornersFirst, ring}};
    const PlanLayout layout = LayOutPlan(plan, kArea, 1);
    ASSERT_GT(layout.scale, 0);
    const double s = layout.scale;
    EXPECT_NEAR(layout.pit.width(), 60 * s, 1e-9);

    const Drawing drawn = Draw(plan);
    ASSERT_EQ(drawn.circles, 10 + 1);  // and the legend's
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const QPointF expected = layout.pit.topLeft() + QPointF(ring[i].X * s, ring[i].Y * s);
        EXPECT_NEAR(drawn.centres[i].x(), expected.x(), 1e-6) << "J" << i + 1;
        EXPECT_NEAR(drawn.centres[i].y(), expected.y(), 1e-6) << "J" << i + 1;
    }
    // J1 at the ring's top-left corner, e up and left of the pit's; J6 at
    // the bottom-right one.
    EXPECT_NEAR(drawn.centres[0].x(), layout.pit.left() - e * s, 1e-6);
    EXPECT_NEAR(drawn.centres[0].y(), layout.pit.top() - e * s, 1e-6);
    EXPECT_NEAR(drawn.centres[5].x(), layout.pit.right() + e * s, 1e-6);
    EXPECT_NEAR(drawn.centres[5].y(), layout.pit.bottom() + e * s, 1e-6);

    ASSERT_TRUE(layout.ring.has_value());
    EXPECT_EQ(*layout.ring, layout.pit.adjusted(-e * s, -e * s, e * s, e * s));
    EXPECT_NE(std::find(drawn.rects.begin(), drawn.rects.end(), *layout.ring), drawn.rects.end());
    ASSERT_TRUE(layout.offset.has_value());
    EXPECT_NEAR(layout.offset->line.length(), e * s, 1e-9);
    EXPECT_EQ(layout.offset->line.x2(), layout.pit.left());
    EXPECT_EQ(layout.offset->text.Text(), QStringLiteral("e = 1.5 m"));
    EXPECT_TRUE(layout.pit.contains(layout.offset->text.box)) << "the offset's text in the pit";

    const std::vector<PlanText>& labels = layout.wellLabels;
    EXPECT_EQ(Texts(labels), QStringLiteral("J1 J2 J3 J4 J5 J6 J7 J8 J9 J10").split(QLatin1Char(' ')));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_FALSE(labels[i].box.intersects(*layout.ring)) << labels[i].Text().toStdString();
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].box.intersects(labels[j].box)) << i << " meets " << j;
    }
    ASSERT_TRUE(layout.spacing.has_value());
    EXPECT_EQ(layout.spacing->text.Text(), QStringLiteral("21 m"));  // (60 + 2e) / 3 on the top
    EXPECT_NEAR(layout.spacing->line.length(), 21 * s, 1e-9);
    for (const PlanDimension* dimension : {&layout.length, &layout.width})
        EXPECT_FALSE(dimension->text.Bounds().intersects(*layout.ring))
            << dimension->text.Text().toStdString();

    EXPECT_TRUE(drawn.AllText().contains(QStringLiteral(
        "井数 n = 10 口，四角优先，布置在基坑边线外 e = 1.5 m 的布井线上，自左上角 J1 起顺时针编号")))
        << drawn.AllText().toStdString();
    ASSERT_EQ(layout.legend.size(), 3U);
    EXPECT_EQ(layout.legend[1].text.Text(), QStringLiteral("布井线"));
}

// A ring on the pit's edge (e = 0) has no line or offset of its own; fewer
// than four wells stand evenly whatever the arrangement, and the note says
// so.
TEST(PlanFigure, ARingOnThePitsEdgeHasNoOffset)
{
    {
        const std::vector<PlanPoint> ring = RingPositions(60, 40, 0, Arrangement::CornersFirst, 9);
        const PlanData plan{60, 40, 9, 0, PlanRing{0, Arrangement::CornersFirst, ring}};
        const PlanLayout layout = LayOutPlan(plan, kArea, 1);
        EXPECT_FALSE(layout.ring.has_value());
        EXPECT_FALSE(layout.offset.has_value());
        EXPECT_EQ(layout.wells.front(), layout.pit.topLeft());
        EXPECT_EQ(layout.legend.size(), 2U);
        EXPECT_EQ(layout.note.Text(),
                  QStringLiteral("井数 n = 9 口，四角优先，布置在基坑边线上，自左上角 J1 起顺时针编号"));
    }
    const std::vector<PlanPoint> ring = RingPositions(60, 40, 2, Arrangement::CornersFirst, 3);
    const PlanLayout layout =
        LayOutPlan({60, 40, 3, 0, PlanRing{2, Arrangement::CornersFirst, ring}}, kArea, 1);
    EXPECT_TRUE(layout.note.Text().startsWith(QStringLiteral("井数 n = 3 口，沿周边等距，")))
        << layout.note.Text().toStdString();
    EXPECT_EQ(layout.wellLabels.size(), 3U);
}

// Rings of every proportion read: no two well numbers meet, none stands
// inside the ring, the offset's text is in the figure.
TEST(PlanFigure, EveryRingReads)
{
    struct Case {
        double length, width, offset;
        std::size_t count;
        Arrangement arrangement;
    };
    const Case cases[] = {
        {60, 40, 1, 9, Arrangement::CornersFirst},    {60, 40, 10, 40, Arrangement::Even},
        {500, 12, 2, 60, Arrangement::CornersFirst},  {12, 500, 2, 60, Arrangement::Even},
        {60, 40, 200, 12, Arrangement::CornersFirst}, {170, 110, 1, 970, Arrangement::CornersFirst}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.length << " x " << c.width << ", e = " << c.offset << ", n = " << c.count);
        const std::vector<PlanPoint> ring =
            RingPositions(c.length, c.width, c.offset, c.arrangement, c.count);
        const PlanLayout layout = LayOutPlan(
            {c.length, c.width, static_cast<double>(c.count), 0, PlanRing{c.offset, c.arrangement, ring}},
            kArea, 1);
        ASSERT_GT(layout.scale, 0);
        ASSERT_TRUE(layout.ring.has_value());
        ASSERT_EQ(layout.wells.size(), c.count);
        EXPECT_TRUE(kArea.contains(*layout.ring));
        const QRectF inside = layout.ring->adjusted(1, 1, -1, -1);
        const std::vector<PlanText>& labels = layout.wellLabels;
        ASSERT_FALSE(labels.empty());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_FALSE(labels[i].box.intersects(inside)) << labels[i].Text().toStdString();
            EXPECT_TRUE(kArea.contains(labels[i].box)) << labels[i].Text().toStdString();
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].box.intersects(labels[j].box))
                    << labels[i].Text().toStdString() << " meets " << labels[j].Text().toStdString();
        }
        ASSERT_TRUE(layout.offset.has_value());
        EXPECT_TRUE(kArea.contains(layout.offset->text.box));
    }
}

// Wells placed by hand stand where they were placed, inside the pit or out
// from it, numbered in the list's order: one inside has its number above to
// its right, one outside widens the figure so that it and the dimension
// beyond it stay in it. They stand on no one line: no spacing, no ring.
TEST(PlanFigure, WellsPlacedByHandStandWhereTheyWerePlaced)
{
    const std::vector<PlanPoint> wells = {{0, 0}, {40, 0}, {40, 40}, {20, 20}, {-10, 20}};
    const PlanData plan{40, 40, 5, 0, std::nullopt, wells};
    const PlanLayout layout = LayOutPlan(plan, kArea, 1);
    ASSERT_GT(layout.scale, 0);
    const double s = layout.scale;
    const Drawing drawn = Draw(plan);
    ASSERT_EQ(drawn.circles, 5 + 1);  // and the legend's
    for (std::size_t i = 0; i < wells.size(); ++i) {
        const QPointF expected = layout.pit.topLeft() + QPointF(wells[i].X * s, wells[i].Y * s);
        EXPECT_NEAR(drawn.centres[i].x(), expected.x(), 1e-6) << "J" << i + 1;
        EXPECT_NEAR(drawn.centres[i].y(), expected.y(), 1e-6) << "J" << i + 1;
    }
    EXPECT_FALSE(layout.spacing.has_value());
    EXPECT_FALSE(layout.ring.has_value());
    EXPECT_FALSE(layout.offset.has_value());

    const std::vector<PlanText>& labels = layout.wellLabels;
    ASSERT_EQ(Texts(labels), QStringLiteral("J1 J2 J3 J4 J5").split(QLatin1Char(' ')));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(kArea.contains(labels[i].box)) << labels[i].Text().toStdString();
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].box.intersects(labels[j].box)) << i << " meets " << j;
    }
    EXPECT_GT(labels[3].box.left(), layout.wells[3].x());  // J4 above right of the centre
    EXPECT_LT(labels[3].box.bottom(), layout.wells[3].y());
    EXPECT_TRUE(layout.pit.contains(labels[3].box));
    EXPECT_LT(labels[4].box.right(), layout.wells[4].x());  // J5 left of its well, 10 m out
    EXPECT_NEAR(layout.pit.left() - layout.wells[4].x(), 10 * s, 1e-9);
    EXPECT_LT(layout.width.text.Bounds().right(), labels[4].box.left());
    EXPECT_TRUE(kArea.contains(layout.width.text.Bounds()));

    EXPECT_EQ(layout.note.Text(),
              QStringLiteral("井数 n = 5 口，自定义布井，按井位表的坐标布置，J1 ~ J5 按表中顺序编号"));
    EXPECT_EQ(layout.legend.size(), 2U);
}

// Twenty wells on the ring and two more just off two corners, close to
// wells there: the numbers that would meet another number or well are
// left out, the others all stand (not one in ten, as a ring of that
// spacing would), and the legend says so.
TEST(PlanFigure, WellsPlacedCloseTogetherLeaveOutOnlyTheNumbersThatMeet)
{
    std::vector<PlanPoint> wells;
    for (int i = 0; i < 20; ++i) {
        const double along = 200.0 * i / 20;
        wells.push_back(along < 60    ? PlanPoint{along, 0}
                        : along < 100 ? PlanPoint{60, along - 60}
                        : along < 160 ? PlanPoint{160 - along, 40}
                                      : PlanPoint{0, 200 - along});
    }
    wells.push_back({-0.6, -0.6});
    wells.push_back({60.6, 40.6});
    const PlanData plan{60, 40, static_cast<double>(wells.size()), 0, std::nullopt, wells};
    const PlanLayout layout = LayOutPlan(plan, kArea, 1);
    ASSERT_GT(layout.scale, 0);
    EXPECT_TRUE(layout.labelsOmitted);
    EXPECT_EQ(layout.labelStep, 1);
    const std::vector<PlanText>& labels = layout.wellLabels;
    EXPECT_GE(labels.size(), wells.size() - 2);
    EXPECT_LT(labels.size(), wells.size());
    for (const PlanText& label : labels) {
        const std::size_t own = static_cast<std::size_t>(label.Text().mid(1).toInt() - 1);
        for (std::size_t j = 0; j < layout.wells.size(); ++j) {
            if (j == own)
                continue;
            const QRectF circle(layout.wells[j] - QPointF(layout.wellRadius, layout.wellRadius),
                                QSizeF(2 * layout.wellRadius, 2 * layout.wellRadius));
            EXPECT_FALSE(label.box.intersects(circle.adjusted(1, 1, -1, -1)))
                << label.Text().toStdString() << " on J" << j + 1;
        }
        for (const PlanText& other : labels) {
            if (&other != &label)
                EXPECT_FALSE(label.box.intersects(other.box)) << label.Text().toStdString();
        }
    }
    ASSERT_EQ(layout.legend.size(), 2U);
    EXPECT_EQ(layout.legend[1].text.Text(), QStringLiteral("降水井（井号重叠处从略，见井位表）"));
}

// More wells than can be told apart are not drawn; the note says so.
TEST(PlanFigure, TooManyWellsAreCountedNotDrawn)
{
    const Drawing drawn = Draw({60, 40, kMaxPlottedWells + 1, 200 / (kMaxPlottedWells + 1)});
    EXPECT_EQ(drawn.circles, 0);
    EXPECT_TRUE(drawn.AllText().contains(
        QStringLiteral("井数 n = 10001 口，井间距 a = 0.019998 m（井数过多，图中未逐一绘出）")))
        << drawn.AllText().toStdString();
}

}  // namespace
}  // namespace pitwell::sheet
