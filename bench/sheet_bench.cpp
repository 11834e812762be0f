// Making the worked example's calculation sheet, writing it as PDF, ODT
// and Word, and laying it out alone: what 导出计算书… costs.
#include "sheet_export.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// Times three costs on one fixed design, so that runs compare like with like. WorkedSheet is
// itself the timed work in BM_MakeSheet, while the export and layout benchmarks call it once
// before their loops, which keeps making the sheet out of their times. main has the Qt application
// ready before the benchmarks run.
pitwell::sheet::Sheet WorkedSheet()
{
    pitwell::files::Design design;
    design.type = pitwell::WellType::UnconfinedIncomplete;
    const char* const texts[] = {"60", "40", "10", "6", "6", "0.4", "4", "2", "20"};
    // The list above must hold at least kInputCount texts, in the order of design.texts.
    for (std::size_t i = 0; i < pitwell::kInputCount; ++i)
        design.texts[i] = QString::fromLatin1(texts[i]);
    return pitwell::sheet::MakeSheet(design, QStringLiteral("一号坑"), QDate(2026, 12, 13));
}

// Making the sheet: the design, its check with its map, and the
// recommended design solved with its map.
void BM_MakeSheet(benchmark::State& state)
{
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(WorkedSheet().recommended);
}
BENCHMARK(BM_MakeSheet)->Unit(benchmark::kMillisecond);

void BM_ExportSheet(benchmark::State& state, const char* name)
{
    const QTemporaryDir folder;
    // The name decides the format, since ExportSheet is told of it in no other way; each pass
    // writes to this same path.
    const QString path = folder.filePath(QString::fromLatin1(name));
    const pitwell::sheet::Sheet sheet = WorkedSheet();
    for ([[maybe_unused]] auto _ : state) {
        if (const auto error = pitwell::sheet::ExportSheet(path, sheet))
            state.SkipWithError(pitwell::files::FileErrorMessage(*error).toStdString().c_str());
    }
}
BENCHMARK_CAPTURE(BM_ExportSheet, Pdf, "sheet.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportSheet, Odt, "sheet.odt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportSheet, Docx, "sheet.docx")->Unit(benchmark::kMillisecond);

void BM_BuildSheetDocument(benchmark::State& state)
{
    const pitwell::sheet::Sheet sheet = WorkedSheet();
    for ([[maybe_unused]] auto _ : state) {
        auto document = pitwell::sheet::BuildSheetDocument(sheet, pitwell::sheet::Figure::Picture);
        // Asking for the page count makes Qt lay out the whole document, which it may otherwise
        // put off.
        benchmark::DoNotOptimize(document->pageCount());
    }
}
BENCHMARK(BM_BuildSheetDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    // Set before the application is constructed, which is when Qt picks its platform; a value
    // already there is overwritten.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
