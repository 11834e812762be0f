/*
 * Turns the argument list into one CommandLine and supplies the usage and version texts.
 * ParseCommandLine neither prints nor exits: a usage mistake comes back as Action::Error with a
 * message, and main prints it and chooses the exit code. The order of the tests sets precedence:
 * parse failure, help, version, too many files, check, sheet. If none applies, the action keeps
 * its default, Window.
 */
#include "command_line.h"

#include "vocabulary.h"

#include <QCommandLineParser>

namespace pitwell::app {
namespace {

// QCommandLineParser's own help text is English; the usage is written here.
const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")}, QString());
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")}, QString());
// The non-empty value name is what makes this option take an argument; the other three are plain
// flags.
const QCommandLineOption kSheet(QStringLiteral("sheet"), QString(), QStringLiteral("OUT"));
const QCommandLineOption kCheck(QStringLiteral("check"), QString());

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Makes -sheet mean --sheet instead of a bundle of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(kHelp);
    parser.addOption(kVersion);
    parser.addOption(kSheet);
    parser.addOption(kCheck);
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());

    CommandLine line;
    // Unlike process(), parse() returns false on bad options instead of ending the program. This
    // comes before the help test, so --help beside an unknown option is still an error.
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
    if (parser.isSet(kCheck)) {
        // Error holds unless the last branch below replaces it.
        line.action = CommandLine::Action::Error;
        if (parser.isSet(kSheet))
            line.error = QStringLiteral("--check 与 --sheet 不能同时使用。");
        else if (line.designFile.isEmpty())
            line.error = QStringLiteral("--check 需要设计文件：pitwell --check 设计.pitwell");
        else
            line.action = CommandLine::Action::Check;
        return line;
    }
    if (parser.isSet(kSheet)) {
        line.sheetFile = parser.value(kSheet);
        // With "--sheet a.pdf" alone, a.pdf becomes OUT and no design file is left; "--sheet="
        // leaves OUT empty.
        if (line.designFile.isEmpty() || line.sheetFile.isEmpty()) {
            line.action = CommandLine::Action::Error;
            line.error =
                QStringLiteral("--sheet 需要输出文件和设计文件：pitwell --sheet 计算书.pdf 设计.pitwell");
        } else if (!vocabulary::SheetFormatOf(line.sheetFile)) {
            line.action = CommandLine::Action::Error;
            line.error =
                QStringLiteral("计算书的文件名应以 .pdf、.odt 或 .docx 结尾：%1").arg(line.sheetFile);
        } else {
            line.action = CommandLine::Action::Sheet;
        }
    }
    return line;
}

// Repeats the suffixes and exit codes by hand, so a change to either must be made here too.
QString UsageText()
{
    return QStringLiteral(
        "用法：pitwell [设计文件]\n"
        "      pitwell --sheet 输出文件 设计文件\n"
        "      pitwell --check 设计文件\n"
        "\n"
        "基坑管井降水计算（大井法）。给出设计文件（*.pitwell）时，打开窗口并载入该设计。\n"
        "\n"
        "选项：\n"
        "  --sheet 输出文件  不打开窗口，把设计文件的计算书写入输出文件（.pdf、.odt 或 .docx）\n"
        "  --check           不打开窗口，对设计文件做设计验算，把验算报告（JSON）写到标准输出\n"
        "  -h, --help        显示本帮助并退出\n"
        "  -v, --version     显示版本号并退出\n"
        "\n"
        "退出码：0 成功；1 设计计算失败或计算书无法写入；2 选项或设计文件有误。\n"
        "--check 的退出码：0 三项验算均满足；3 有一项不满足；4 无不满足项，但有部分未计算\n"
        "（井数过多）；1 设计计算失败；2 选项或设计文件有误。\n");
}

QString VersionText()
{
    // PITWELL_VERSION must expand to a quoted string, because QStringLiteral accepts only a
    // literal.
    return QStringLiteral("pitwell %1\n").arg(QStringLiteral(PITWELL_VERSION));
}

}  // namespace pitwell::app
