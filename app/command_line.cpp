#include "command_line.h"

#include <QCommandLineParser>

namespace pitwell::app {
namespace {

// QCommandLineParser's own help text is English; the usage is written here.
const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")}, QString());
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")}, QString());

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(kHelp);
    parser.addOption(kVersion);
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Error;
        const QStringList unknown = parser.unknownOptionNames();
        line.error = unknown.isEmpty() ? QStringLiteral("选项缺少参数。")
                                       : QStringLiteral("未知的选项“%1”。").arg(unknown.constFirst());
        return line;
    }
    if (parser.isSet(kHelp)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet(kVersion)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        line.action = CommandLine::Action::Error;
        line.error = QStringLiteral("只能打开一个设计文件。");
        return line;
    }
    if (!files.isEmpty())
        line.designFile = files.constFirst();
    return line;
}

QString UsageText()
{
    return QStringLiteral("用法：pitwell [选项] [设计文件]\n"
                          "\n"
                          "基坑管井降水计算（大井法）。给出设计文件（*.pitwell）时，打开窗口并载入该设计。\n"
                          "\n"
                          "选项：\n"
                          "  -h, --help     显示本帮助并退出\n"
                          "  -v, --version  显示版本号并退出\n");
}

QString VersionText()
{
    return QStringLiteral("pitwell %1\n").arg(QStringLiteral(PITWELL_VERSION));
}

}  // namespace pitwell::app
