#include "check_report.h"
#include "command_line.h"
#include "design_file.h"
#include "error_messages.h"
#include "form1.h"
#include "sheet_export.h"
#include "sheet_target.h"

#include <QApplication>
#include <QByteArrayView>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// A Windows program with a window has no console of its own: what it
// prints goes to the console it was started from, unless redirected. The
// console build (pitwell.com) has its console already.
void AttachToParentConsole()
{
#if defined(_WIN32) && !defined(PITWELL_CONSOLE)
    if (GetStdHandle(STD_OUTPUT_HANDLE) == nullptr && AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::FILE* ignored = nullptr;
        freopen_s(&ignored, "CONOUT$", "w", stdout);
        freopen_s(&ignored, "CONOUT$", "w", stderr);
    }
#endif
}

// To a console as Unicode, so that Chinese shows whatever its code page;
// to a file or a pipe as UTF-8 (on Linux, the system's encoding).
void Print(std::FILE* stream, const QString& text)
{
#ifdef _WIN32
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        std::fflush(stream);
        DWORD written = 0;
        WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16()), static_cast<DWORD>(text.size()),
                      &written, nullptr);
        return;
    }
    std::fputs(text.toUtf8().constData(), stream);
#else
    std::fputs(text.toLocal8Bit().constData(), stream);
#endif
}

// The arguments as Qt decodes them on each system (on Windows from the
// wide command line), before any window system is needed: --help and
// --version work without a display.
QStringList Arguments(int argc, char* argv[])
{
    const QCoreApplication core(argc, argv);
    return QCoreApplication::arguments();
}

// On Linux a file's name is bytes, and Qt reads the command line as UTF-8:
// bytes that are not (a GBK name unpacked from a Chinese archive) come out
// as U+FFFD, the name of another file or of none. A name is used only when
// the command line gave exactly its bytes, alone or after "--sheet=". On
// Windows Qt reads the command line in UTF-16, and names come whole.
bool GivenExactly(const QString& name, int argc, char* argv[])
{
#ifdef _WIN32
    Q_UNUSED(name);
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#else
    const QByteArray bytes = QFile::encodeName(name);
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == bytes || argument.endsWith('=' + bytes))
            return true;
    }
    return false;
#endif
}

// The refusals of the names the command line gave that Qt could not read
// exactly: the design file's and the sheet's.
struct LostNames {
    std::optional<pitwell::files::FileError> design;
    std::optional<pitwell::files::FileError> sheet;
};

LostNames FindLostNames(const pitwell::app::CommandLine& line, int argc, char* argv[])
{
    using pitwell::files::FileError;
    using pitwell::files::FileProblem;
    using pitwell::files::FileTask;
    LostNames lost;
    if (!line.designFile.isEmpty() && !GivenExactly(line.designFile, argc, argv))
        lost.design = FileError{FileTask::OpenDesign, FileProblem::NameUndecodable, line.designFile, {}, {}};
    if (!line.sheetFile.isEmpty() && !GivenExactly(line.sheetFile, argc, argv))
        lost.sheet = FileError{FileTask::ExportSheet, FileProblem::NameUndecodable, line.sheetFile, {}, {}};
    return lost;
}

// Qt's own texts (the file and print dialogs, a text box's menu) in
// Simplified Chinese, whatever the system's language: from Qt's translations
// folder, or from translations/ beside the program in the Windows build.
void InstallChineseQtTexts(QTranslator& translator)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                  QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(&translator);
            return;
        }
    }
}

// Without a window, what is printed is the program's own: Qt's notes for
// developers (such as that XDG_RUNTIME_DIR is not set) are left out; its
// critical and fatal messages still show.
void PrintOnlySeriousQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(stderr, qFormatLogMessage(type, context, message) + QLatin1Char('\n'));
}

// pitwell --sheet OUT FILE: the sheet of a design file, with no window.
// Exits 1 when the design fails (with the window's message) or the sheet
// cannot be written, 2 when the design file cannot be read.
int WriteSheet(int argc, char* argv[], const pitwell::app::CommandLine& line, const LostNames& lost)
{
    qInstallMessageHandler(PrintOnlySeriousQtMessages);
    // A platform that opens no window but knows the system's fonts: on
    // Windows "minimal" uses the system's font database, where "offscreen"
    // would find no font at all and write a sheet without text.
#ifdef _WIN32
    qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    const QGuiApplication app(argc, argv);
    const pitwell::files::LoadedDesign loaded = lost.design
                                                    ? pitwell::files::LoadedDesign{std::nullopt, lost.design}
                                                    : pitwell::files::ReadDesignFile(line.designFile);
    if (loaded.error) {
        Print(stderr, pitwell::files::FileErrorMessage(*loaded.error) + QLatin1Char('\n'));
        return 2;
    }
    if (const auto error =
            lost.sheet ? lost.sheet : pitwell::sheet::SheetTargetProblem(line.sheetFile, line.designFile)) {
        Print(stderr, pitwell::files::FileErrorMessage(*error) + QLatin1Char('\n'));
        return 1;
    }
    try {
        const pitwell::sheet::Sheet sheet = pitwell::sheet::MakeSheet(
            *loaded.design, QFileInfo(line.designFile).completeBaseName(), QDate::currentDate());
        if (const auto error = pitwell::sheet::ExportSheet(line.sheetFile, sheet)) {
            Print(stderr, pitwell::files::FileErrorMessage(*error) + QLatin1Char('\n'));
            return 1;
        }
    } catch (const pitwell::CalculationError& error) {
        Print(stderr, pitwell::vocabulary::CalculationErrorTitle() + QStringLiteral("：") +
                          pitwell::vocabulary::CalculationErrorMessage(
                              error, loaded.design->type, pitwell::files::InputsOf(*loaded.design)) +
                          QLatin1Char('\n'));
        return 1;
    }
    return 0;
}

// pitwell --check FILE: the design check of a design file, with its
// recommended design, as JSON on stdout. Nothing in it draws, so it needs
// no window system at all, only Qt Core. Exits 0, 3 or 4 by the design's
// own verdicts (the recommended design's never change it), 1 when the design fails
// (the window's message on stderr, nothing on stdout) or the report cannot
// be written, 2 when the design file cannot be read.
int CheckDesignFile(int argc, char* argv[], const pitwell::app::CommandLine& line, const LostNames& lost)
{
    const QCoreApplication app(argc, argv);
    const pitwell::files::LoadedDesign loaded = lost.design
                                                    ? pitwell::files::LoadedDesign{std::nullopt, lost.design}
                                                    : pitwell::files::ReadDesignFile(line.designFile);
    if (!loaded.design) {
        Print(stderr, pitwell::files::FileErrorMessage(*loaded.error) + QLatin1Char('\n'));
        return 2;
    }
    const pitwell::DesignInputs inputs = pitwell::files::InputsOf(*loaded.design);
    try {
        const pitwell::DesignSteps steps = pitwell::ComputeDesignSteps(inputs, loaded.design->type);
        const pitwell::DesignCheck check =
            pitwell::CheckDesign(steps, pitwell::CheckOptions{.WithMap = false});
        // The file opened, so its settings and its typed flow are usable.
        const pitwell::files::ReadCheckSettings settings = pitwell::files::CheckSettingsOf(*loaded.design);
        const pitwell::RecommendedDesign recommended =
            pitwell::SolveRecommendedDesign(steps, settings.settings);
        const std::optional<pitwell::LayoutCheck> custom =
            pitwell::files::CheckPlacedWells(*loaded.design, steps);
        Print(stdout, QString::fromUtf8(pitwell::check::CheckReportJson(
                          check, pitwell::ResultsOf(steps), recommended, custom ? &*custom : nullptr)));
        if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
            Print(stderr, QStringLiteral("无法写出验算报告：标准输出不能写入。\n"));
            return 1;
        }
        return pitwell::check::CheckExitCode(check);
    } catch (const pitwell::CalculationError& error) {
        Print(stderr, pitwell::vocabulary::CalculationErrorTitle() + QStringLiteral("：") +
                          pitwell::vocabulary::CalculationErrorMessage(error, loaded.design->type, inputs) +
                          QLatin1Char('\n'));
        return 1;
    }
}

}  // namespace

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // Over a file-size limit (ulimit -f) a write fails and is reported, as
    // on a full disk, instead of the signal ending the program with the
    // file cut short: a sheet, a saved design, the check's report on stdout.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    using Action = pitwell::app::CommandLine::Action;
    const pitwell::app::CommandLine line = pitwell::app::ParseCommandLine(Arguments(argc, argv));
    // Before Qt's application objects take their own options out of argv.
    const LostNames lost = FindLostNames(line, argc, argv);
    if (line.action != Action::Window)
        AttachToParentConsole();
    switch (line.action) {
    case Action::Help: Print(stdout, pitwell::app::UsageText()); return 0;
    case Action::Version: Print(stdout, pitwell::app::VersionText()); return 0;
    case Action::Error:
        Print(stderr, QStringLiteral("pitwell：%1\n\n").arg(line.error) + pitwell::app::UsageText());
        return 2;
    case Action::Sheet: return WriteSheet(argc, argv, line, lost);
    case Action::Check: return CheckDesignFile(argc, argv, line, lost);
    case Action::Window: break;
    }

    QApplication app(argc, argv);
    QTranslator qtTexts;
    InstallChineseQtTexts(qtTexts);

    pitwell::ui::Form1 window;
    window.show();
    // Opened once the window shows, so that a bad file's report stands over it.
    if (!line.designFile.isEmpty())
        QTimer::singleShot(0, &window, [&window, &line, &lost] {
            if (lost.design)
                window.ReportFileError(*lost.design);
            else
                window.OpenDesign(line.designFile);
        });
    return QApplication::exec();
}
