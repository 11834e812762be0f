#include "command_line.h"
#include "form1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The arguments as Qt decodes them on each system (on Windows from the
// wide command line), before any window system is needed: --help and
// --version work without a display.
QStringList Arguments(int argc, char* argv[])
{
    const QCoreApplication core(argc, argv);
    return QCoreApplication::arguments();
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

}  // namespace

int main(int argc, char* argv[])
{
    using Action = pitwell::app::CommandLine::Action;
    const pitwell::app::CommandLine line = pitwell::app::ParseCommandLine(Arguments(argc, argv));
    switch (line.action) {
    case Action::Help: Print(stdout, pitwell::app::UsageText()); return 0;
    case Action::Version: Print(stdout, pitwell::app::VersionText()); return 0;
    case Action::Error:
        Print(stderr, QStringLiteral("pitwell：%1\n\n").arg(line.error) + pitwell::app::UsageText());
        return 2;
    case Action::Window: break;
    }

    QApplication app(argc, argv);
    QTranslator qtTexts;
    InstallChineseQtTexts(qtTexts);

    pitwell::ui::Form1 window;
    window.show();
    // Opened once the window shows, so that a bad file's report stands over it.
    if (!line.designFile.isEmpty())
        QTimer::singleShot(0, &window, [&window, &line] { window.OpenDesign(line.designFile); });
    return QApplication::exec();
}
