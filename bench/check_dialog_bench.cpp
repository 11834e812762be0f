// The design check on screen and on paper: painting the drawdown map on a
// screen-sized picture and on a 1200 dpi PDF, one readout under the mouse
// with its text, and 设计验算… from the click to the dialog painted. The
// worked example has 5 wells; a shorter and narrower filter gives about
// 1,000 and 10,000 in the same pit.
#include "check_dialog.h"
#include "drawdown_map_figure.h"
#include "drawdown_map_widget.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace pitwell;

// The worked example's texts with another filter length and well
// diameter: 6 and 0.4 give its 5 wells, 0.11 and 0.11 give 998, 0.0348
// and 0.0348 give 9,981.
files::Design DesignWithFilter(const char* length, const char* diameter)
{
    files::Design design;
    design.type = WellType::ConfinedComplete;
    const char* const texts[] = {"60", "40", "10", "6", length, diameter, "4", "2", "20"};
    for (std::size_t i = 0; i < kInputCount; ++i)
        design.texts[i] = QString::fromLatin1(texts[i]);
    return design;
}

files::Design DesignOf(benchmark::State& state)
{
    switch (state.range(0)) {
    case 1000: return DesignWithFilter("0.11", "0.11");
    case 10000: return DesignWithFilter("0.0348", "0.0348");
    default: return DesignWithFilter("6", "0.4");
    }
}

std::shared_ptr<const DesignCheck> CheckOf(const files::Design& design, benchmark::State& state)
{
    const DesignSteps steps = ComputeDesignSteps(files::InputsOf(design), design.type);
    state.counters["wells"] = pitwell::ResultsOf(steps).WellCount;
    return std::make_shared<const DesignCheck>(CheckDesign(steps));
}

void BM_PaintMapOnScreen(benchmark::State& state)
{
    const auto check = CheckOf(DesignOf(state), state);
    QImage image(560, 400, QImage::Format_ARGB32_Premultiplied);
    const double unit = 96.0 / 72;
    for ([[maybe_unused]] auto _ : state) {
        QPainter painter(&image);
        sheet::DrawDrawdownMap(painter, QRectF(image.rect()), *check, unit);
    }
}
BENCHMARK(BM_PaintMapOnScreen)->Arg(5)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PaintMapOnPdf(benchmark::State& state)
{
    const auto check = CheckOf(DesignOf(state), state);
    for ([[maybe_unused]] auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            pdf.setResolution(1200);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&pdf);
            const double unit = pdf.resolution() / 72.0;
            sheet::DrawDrawdownMap(
                painter,
                QRectF(0, 0, sheet::kDrawdownMapWidthPoints * unit, sheet::kDrawdownMapHeightPoints * unit),
                *check, unit);
        }
        state.counters["bytes"] = static_cast<double>(buffer.size());
    }
}
BENCHMARK(BM_PaintMapOnPdf)->Arg(5)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What one mouse move over the map costs: the plan point, the sum over all
// wells and the line of text.
void BM_ReadoutUnderTheMouse(benchmark::State& state)
{
    const auto check = CheckOf(DesignOf(state), state);
    check::DrawdownMapWidget map(check);
    map.resize(560, 400);
    const sheet::DrawdownMapGeometry geometry = map.Geometry();
    const QPointF at = geometry.ToDevice({17.3, 11.9});
    for ([[maybe_unused]] auto _ : state) {
        const std::optional<PlanPoint> point = map.Geometry().ToPlan(at);
        benchmark::DoNotOptimize(map.ReadoutAt(*point));
    }
}
BENCHMARK(BM_ReadoutUnderTheMouse)->Arg(5)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 设计验算…: the design computed again, checked with its map, the dialog
// built and painted once.
void BM_OpenCheckDialog(benchmark::State& state)
{
    const files::Design design = DesignOf(state);
    for ([[maybe_unused]] auto _ : state) {
        const DesignSteps steps = ComputeDesignSteps(files::InputsOf(design), design.type);
        check::CheckDialog dialog(design, steps, std::make_shared<const DesignCheck>(CheckDesign(steps)));
        benchmark::DoNotOptimize(dialog.grab());
    }
}
BENCHMARK(BM_OpenCheckDialog)->Arg(5)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same, painted once the dialog shows its recommended design (solved
// on a worker, with its map) and the design's wells with their levels:
// what opening it costs until it is complete, to hold against the dialog
// that had no recommended design.
void BM_OpenCheckDialogWithRecommended(benchmark::State& state)
{
    const files::Design design = DesignOf(state);
    for ([[maybe_unused]] auto _ : state) {
        const DesignSteps steps = ComputeDesignSteps(files::InputsOf(design), design.type);
        check::CheckDialog dialog(design, steps, std::make_shared<const DesignCheck>(CheckDesign(steps)));
        while (dialog.Solving() || !dialog.DesignWellsKnown())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(dialog.grab());
        state.counters["recommended"] = static_cast<double>(dialog.Recommended()->WellCount);
    }
}
BENCHMARK(BM_OpenCheckDialogWithRecommended)->Arg(5)->Arg(1000)->Unit(benchmark::kMillisecond);

// One change of wells placed by hand, as the engineer waits for it: an
// arrow key moves a well, the layout is checked again with its map (on
// the GUI thread up to kWellsCheckedAtOnce wells), and the map is painted.
// The wells stand on a ring a metre outside the worked example's pit.
void BM_EditOneWell(benchmark::State& state)
{
    files::Design design = DesignOf(state);
    const auto count = static_cast<std::size_t>(state.range(0));
    design.check.wells = RingPositions(60, 40, 1, Arrangement::CornersFirst, count);
    const DesignSteps steps = ComputeDesignSteps(files::InputsOf(design), design.type);
    check::CheckDialog dialog(design, steps, std::make_shared<const DesignCheck>(CheckDesign(steps)));
    dialog.resize(1100, 900);
    dialog.show();
    while (dialog.Solving() || dialog.CheckingCustom())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    auto* map = dialog.findChild<check::DrawdownMapWidget*>();
    dialog.findChild<QPushButton*>(QStringLiteral("EditWells"))->click();
    map->SelectWell(0);
    int key = Qt::Key_Right;
    for ([[maybe_unused]] auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(map, &press);
        while (dialog.CheckingCustom())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(map->grab());
        key = key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
    }
    state.counters["wells"] = static_cast<double>(dialog.CustomWells().size());
}
BENCHMARK(BM_EditOneWell)->Arg(100)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
