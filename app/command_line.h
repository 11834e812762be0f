// The program's command line:
//   pitwell [FILE]              the window, with the design FILE opened
//   pitwell --help | --version
#pragma once

#include <QString>
#include <QStringList>

namespace pitwell::app {

struct CommandLine {
    enum class Action { Window, Help, Version, Error };
    Action action = Action::Window;
    QString designFile;  // may be empty
    QString error;       // for Action::Error
};

CommandLine ParseCommandLine(const QStringList& arguments);

QString UsageText();
QString VersionText();

}  // namespace pitwell::app
