// One calculate click through the real window, from the click to the five
// result texts written, on Qt's offscreen platform.
#include "form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// Fills the nine input boxes once, outside the timed loop, then clicks and reads one result box
// per pass. The passes calculate the same inputs, and the check after the loop reports an error
// where a click that did nothing would otherwise pass for a fast one.
void BM_CalculateClick(benchmark::State& state)
{
    pitwell::ui::Form1 form;
    form.show();
    const char* const boxes[] = {"Text1", "Text2", "Text3",  "Text4", "Text5",
                                 "Text6", "Text7", "Text13", "Text14"};
    const char* const values[] = {"60", "40", "10", "6", "6", "0.4", "4", "2", "20"};
    // Boxes and values pair by index: at i = 7, Text13 gets 2.
    for (int i = 0; i < 9; ++i)
        form.findChild<QLineEdit*>(QString::fromLatin1(boxes[i]))->setText(QString::fromLatin1(values[i]));
    auto* calculate = form.findChild<QPushButton*>(QStringLiteral("Command4"));
    auto* count = form.findChild<QLineEdit*>(QStringLiteral("Text10"));
    for ([[maybe_unused]] auto _ : state) {
        calculate->click();
        benchmark::DoNotOptimize(count->text());
    }
    if (count->text() != QStringLiteral("5"))
        state.SkipWithError("the click did not calculate");
}
BENCHMARK(BM_CalculateClick);

}  // namespace

int main(int argc, char* argv[])
{
    // A platform the caller has chosen is kept; QApplication reads the variable as it is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
