// The program's command line:
//   pitwell [FILE]              the window, with the design FILE opened
//   pitwell --sheet OUT FILE    the calculation sheet of FILE, no window
//   pitwell --check FILE        the design check of FILE as JSON, no window
//   pitwell --help | --version
#pragma once

#include <QString>
#include <QStringList>

namespace pitwell::app {

struct CommandLine {
    enum class Action { Window, Sheet, Check, Help, Version, Error };
    Action action = Action::Window;
    QString designFile;  // may be empty for the window
    QString sheetFile;   // for Action::Sheet: the PDF, ODT or Word document to write
    QString error;       // for Action::Error
};

CommandLine ParseCommandLine(const QStringList& arguments);

QString UsageText();
QString VersionText();

}  // namespace pitwell::app
