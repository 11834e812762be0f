// The plan of the wells: what it draws, recorded as a paint engine sees it.
#include "pitwell/engine.h"
#include "plan_figure.h"

#include <QPaintEngine>
#include <QPaintEngineState>
#include <QPainter>
#include <QTextItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace pitwell::sheet {
namespace {

// What reaches the device: each text with its box on the device and
// whether it runs upright, the rectangles, and how many circles.
struct Drawing {
    struct Text {
        QString text;
        QRectF box;
        bool upright = true;
    };
    std::vector<Text> texts;
    std::vector<QRectF> rects;
    int circles = 0;

    // All the texts, one after the other: a text in two fonts (Chinese and
    // Latin letters) reaches the device in pieces.
    QString AllText() const
    {
        QString all;
        for (const Text& text : texts)
            all += text.text;
        return all;
    }

    const Text& Starting(const QString& start) const
    {
        const auto text =
            std::find_if(texts.begin(), texts.end(), [&](const Text& t) { return t.text.startsWith(start); });
        if (text == texts.end())
            throw std::runtime_error("no text starting " + start.toStdString());
        return *text;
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
        drawing_.texts.push_back({item.text(), transform_.mapRect(box), !transform_.isRotating()});
    }
    void drawEllipse(const QRectF&) override { ++drawing_.circles; }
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

// The first rectangle drawn is the pit.
QRectF Pit(const Drawing& drawn)
{
    return drawn.rects.at(0);
}

TEST(PlanFigure, SidesLongEnoughHoldTheirDimensionsInTheLine)
{
    const Drawing drawn = Draw({60, 40, 5, 40});
    EXPECT_TRUE(drawn.Starting(QStringLiteral("L = 60 m")).upright);
    EXPECT_FALSE(drawn.Starting(QStringLiteral("B = 40 m")).upright);
    EXPECT_EQ(drawn.circles, 5);
    EXPECT_TRUE(drawn.AllText().contains(
        QStringLiteral("井数 n = 5 口，井间距 a = 40 m，自左上角起沿基坑周边等距布置")))
        << drawn.AllText().toStdString();
}

// A pit too narrow for the B label inside its dimension line has it beside
// the line, upright, left of the pit and inside the figure.
TEST(PlanFigure, ANarrowPitHasItsWidthBesideTheLine)
{
    const Drawing drawn = Draw({500, 2, 37, 27.1});
    const Drawing::Text& width = drawn.Starting(QStringLiteral("B = 2 m"));
    EXPECT_TRUE(width.upright);
    EXPECT_LT(width.box.right(), Pit(drawn).left() - 16);  // left of the dimension line
    EXPECT_GE(width.box.left(), kArea.left());
}

// A pit too short for the L label has it below its dimension line.
TEST(PlanFigure, AShortPitHasItsLengthBelowTheLine)
{
    const Drawing drawn = Draw({2, 500, 37, 27.1});
    const Drawing::Text& length = drawn.Starting(QStringLiteral("L = 2 m"));
    EXPECT_TRUE(length.upright);
    EXPECT_GT(length.box.top(), Pit(drawn).bottom() + 16);  // below the dimension line
    EXPECT_LE(length.box.bottom(), kArea.bottom());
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
