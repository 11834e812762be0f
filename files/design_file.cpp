#include "design_file.h"

#include "file_io.h"
#include "file_messages.h"
#include "recommended_words.h"
#include "vocabulary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

namespace pitwell::files {
namespace {

const QString kFormat = QStringLiteral("pitwell-design");

using vocabulary::WellTypeFromKey;
using vocabulary::WellTypeKey;
// The keys and captions of the inputs, in the order of InputQuantities().
constexpr const auto& kInputKeys = vocabulary::kInputNames;
// The keys and captions of the project's texts, in the order of kProjectFields.
constexpr const auto& kProjectKeys = vocabulary::kProjectFieldNames;

const QString kProjectKey = QStringLiteral("project");
const QString kCheckKey = QStringLiteral("check");

// The top-level keys this version reads; any other is kept as it stands.
bool IsKnownKey(const QString& key)
{
    return key == QLatin1String("format") || key == QLatin1String("version") ||
           key == QLatin1String("wellType") || key == QLatin1String("inputs") || key == kProjectKey ||
           key == kCheckKey;
}

// The text members of the "check" object, in the order of
// kCheckSettingFields, with the captions the dialog shows them under.
struct CheckTextName {
    const char* key;
    const char* caption;
};
constexpr std::array<CheckTextName, kCheckSettingFields.size()> kCheckTextNames = {{
    {"wellOffset", vocabulary::CheckSettingNameOf(CheckSetting::WellOffset).caption},
    {"arrangement", "布井方式"},
    {"excavationDepth", vocabulary::CheckSettingNameOf(CheckSetting::ExcavationDepth).caption},
    {"levelBelowBottom", vocabulary::CheckSettingNameOf(CheckSetting::LevelBelowBottom).caption},
}};
constexpr std::size_t kArrangementText = 1;

// The index in kCheckTextNames of a setting that takes a number.
constexpr std::size_t CheckTextIndex(CheckSetting setting)
{
    switch (setting) {
    case CheckSetting::WellOffset: return 0;
    case CheckSetting::ExcavationDepth: return 2;
    case CheckSetting::LevelBelowBottom: break;
    }
    return 3;
}

const QString kWellsKey = QStringLiteral("wells");
const QString kFlowPerWellKey = QStringLiteral("flowPerWell");

// The members of "check" this version reads; any other is kept as it stands.
bool IsCheckKey(const QString& key)
{
    if (key == kWellsKey || key == kFlowPerWellKey)
        return true;
    return std::any_of(kCheckTextNames.begin(), kCheckTextNames.end(),
                       [&key](const CheckTextName& name) { return key == QLatin1String(name.key); });
}

// "unconfined-incomplete、unconfined-complete、confined-incomplete 或 confined-complete".
QString WellTypeKeysText()
{
    QStringList keys;
    for (const vocabulary::WellTypeName& name : vocabulary::kWellTypeNames)
        keys << QString::fromLatin1(name.key);
    const QString last = keys.takeLast();
    return keys.join(QStringLiteral("、")) + QStringLiteral(" 或 ") + last;
}

// The shortest text that reads back as the same double: 60 gives "60",
// 0.4 gives "0.4".
QString NumberText(double value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QString();
}

// Line and column (both from 1) of the character at which the JSON parser
// stopped; its offset points just past that character.
QString PlaceOf(const QByteArray& json, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset - 1, 0, json.size());
    const QByteArray before = json.left(offset);
    const qsizetype line = before.count('\n') + 1;
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const qsizetype column = QString::fromUtf8(before.mid(lineStart)).size() + 1;
    return QStringLiteral("第 %1 行第 %2 列").arg(line).arg(column);
}

QString JsonProblem(QJsonParseError::ParseError error)
{
    using E = QJsonParseError;
    switch (error) {
    case E::UnterminatedObject: return QStringLiteral("缺少逗号“,”或右括号“}”");
    case E::MissingNameSeparator: return QStringLiteral("名称后缺少冒号“:”");
    case E::UnterminatedArray: return QStringLiteral("缺少逗号“,”或右括号“]”");
    case E::MissingValueSeparator: return QStringLiteral("缺少逗号“,”");
    case E::IllegalValue: return QStringLiteral("无法识别的内容");
    case E::TerminationByNumber: return QStringLiteral("数字不完整");
    case E::IllegalNumber: return QStringLiteral("数字格式错误");
    case E::IllegalEscapeSequence: return QStringLiteral("转义字符错误");
    case E::IllegalUTF8String: return QStringLiteral("含有无效的 UTF-8 字符");
    case E::UnterminatedString: return QStringLiteral("文字没有结束，缺少引号");
    case E::MissingObject: return QStringLiteral("缺少 JSON 对象");
    case E::DeepNesting: return QStringLiteral("嵌套层数过多");
    case E::DocumentTooLarge: return QStringLiteral("内容过多");
    case E::GarbageAtEnd: return QStringLiteral("结尾有多余的内容");
    case E::NoError: break;
    }
    return QStringLiteral("格式错误");
}

DesignContents Failure(const QString& problem)
{
    return {std::nullopt, problem};
}

std::optional<QString> InputText(const QJsonValue& value)
{
    if (value.isUndefined())
        return QString();
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return NumberText(value.toDouble());
    return std::nullopt;
}

bool IsProjectFieldKey(const QString& key)
{
    return std::any_of(
        kProjectKeys.begin(), kProjectKeys.end(),
        [&key](const vocabulary::ProjectFieldName& name) { return key == QLatin1String(name.key); });
}

// Each well as {"x": X, "y": Y}; Qt writes a double in its shortest form
// that reads back as the same double. Minus zero, which Qt would read back
// as plus zero, is written as the same place: 0.
QJsonArray WellsArray(const std::vector<PlanPoint>& wells)
{
    const auto coordinate = [](double value) { return value == 0 ? 0.0 : value; };
    QJsonArray array;
    for (const PlanPoint& well : wells)
        array.append(QJsonObject{{QStringLiteral("x"), coordinate(well.X)},
                                 {QStringLiteral("y"), coordinate(well.Y)}});
    return array;
}

// "“自定义布井”（\"check\" 中的 \"wells\"）"
QString WellsNamed()
{
    return QStringLiteral("“%1”（\"check\" 中的 \"wells\"）").arg(vocabulary::CustomLayoutCaption());
}

// "“单井设计流量”（\"check\" 中的 \"flowPerWell\"）"
QString FlowPerWellNamed()
{
    return QStringLiteral("“%1”（\"check\" 中的 \"flowPerWell\"）").arg(vocabulary::TypedFlowCaption());
}

// A placed well: an object of exactly two finite numbers, x and y.
std::optional<PlanPoint> WellOf(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue x = object.value(QStringLiteral("x"));
    const QJsonValue y = object.value(QStringLiteral("y"));
    if (object.size() != 2 || !x.isDouble() || !y.isDouble())
        return std::nullopt;
    const PlanPoint well{x.toDouble(), y.toDouble()};
    if (!std::isfinite(well.X) || !std::isfinite(well.Y))
        return std::nullopt;
    return well;
}

// The placed wells as the file gives them, or what is wrong with them.
std::variant<std::vector<PlanPoint>, QString> ReadWells(const QJsonValue& value)
{
    if (value.isUndefined())
        return std::vector<PlanPoint>{};
    if (!value.isArray())
        return QStringLiteral("设计文件中%1不是一组井位。").arg(WellsNamed());
    const QJsonArray array = value.toArray();
    if (static_cast<std::size_t>(array.size()) > kMaxPlacedWells)
        return QStringLiteral("设计文件中%1有 %2 口井，超过 %3 口。")
            .arg(WellsNamed())
            .arg(array.size())
            .arg(kMaxPlacedWells);
    std::vector<PlanPoint> wells;
    wells.reserve(static_cast<std::size_t>(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        const std::optional<PlanPoint> well = WellOf(array.at(i));
        if (!well)
            return QStringLiteral("设计文件中%1的第 %2 口井（J%2）不是由两个有限数 x、y 组成的井位。")
                .arg(WellsNamed())
                .arg(i + 1);
        wells.push_back(*well);
    }
    return wells;
}

// The texts that are filled or that the file gave, and a later version's
// members; none at all when there is nothing of them, as for a design
// without project information.
std::optional<QJsonObject> ProjectObject(const ProjectInfo& project)
{
    QJsonObject object = project.unknownKeys;
    for (std::size_t i = 0; i < kProjectFields.size(); ++i) {
        const QString& text = project.*kProjectFields[i];
        if (!text.isEmpty() || project.inFile[i])
            object.insert(QLatin1String(kProjectKeys[i].key), text);
    }
    if (object.isEmpty())
        return std::nullopt;
    return object;
}

// "“工程地点”（\"project\" 中的 \"location\"）"
QString ProjectFieldNamed(std::size_t i)
{
    return QStringLiteral("“%1”（\"project\" 中的 \"%2\"）")
        .arg(QString::fromUtf8(kProjectKeys[i].caption), QLatin1String(kProjectKeys[i].key));
}

// The project's information from the "project" object, or what is wrong
// with it. Unlike an input, a text given as a number is refused: no reader
// expects a name or a date to be one.
std::variant<ProjectInfo, QString> ReadProject(const QJsonValue& value)
{
    if (value.isUndefined())
        return ProjectInfo{};
    if (!value.isObject())
        return QStringLiteral("设计文件中的工程信息（\"project\"）不是一组键值。");
    const QJsonObject object = value.toObject();
    ProjectInfo project;
    for (std::size_t i = 0; i < kProjectFields.size(); ++i) {
        const QJsonValue text = object.value(QLatin1String(kProjectKeys[i].key));
        if (text.isUndefined())
            continue;
        if (!text.isString())
            return QStringLiteral("设计文件中%1的值不是文字。").arg(ProjectFieldNamed(i));
        if (text.toString().size() > kMaxInputTextLength)
            return QStringLiteral("设计文件中%1的文字超过 %2 个字符。")
                .arg(ProjectFieldNamed(i))
                .arg(kMaxInputTextLength);
        project.*kProjectFields[i] = text.toString();
        project.inFile[i] = true;
    }
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        if (!IsProjectFieldKey(member.key()))
            project.unknownKeys.insert(member.key(), member.value());
    }
    return project;
}

// "“井位外移距离”（\"check\" 中的 \"wellOffset\"）"
QString CheckFieldNamed(std::size_t i)
{
    return QStringLiteral("“%1”（\"check\" 中的 \"%2\"）")
        .arg(QString::fromUtf8(kCheckTextNames[i].caption), QLatin1String(kCheckTextNames[i].key));
}

// The texts that are filled or that the file gave, and a later version's
// members; none at all when the settings are all at their defaults and the
// file gave none of them.
std::optional<QJsonObject> CheckObject(const CheckSettingsTexts& check)
{
    QJsonObject object = check.unknownKeys;
    for (std::size_t i = 0; i < kCheckSettingFields.size(); ++i) {
        const QString& text = check.*kCheckSettingFields[i];
        if (!text.isEmpty() || check.inFile[i])
            object.insert(QLatin1String(kCheckTextNames[i].key), text);
    }
    if (!check.wells.empty())
        object.insert(kWellsKey, WellsArray(check.wells));
    if (!check.flowPerWell.isEmpty())
        object.insert(kFlowPerWellKey, check.flowPerWell);
    if (object.isEmpty())
        return std::nullopt;
    return object;
}

// The check's settings from the "check" object as the file gives them, or
// what is wrong with its shape: the rules of "project". Each member is
// read by its own kind, so that one of another kind (a list of numbers)
// takes its own reader beside the texts'.
std::variant<CheckSettingsTexts, QString> ReadCheck(const QJsonValue& value)
{
    if (value.isUndefined())
        return CheckSettingsTexts{};
    if (!value.isObject())
        return QStringLiteral("设计文件中的设计验算参数（\"check\"）不是一组键值。");
    const QJsonObject object = value.toObject();
    CheckSettingsTexts check;
    for (std::size_t i = 0; i < kCheckSettingFields.size(); ++i) {
        const QJsonValue text = object.value(QLatin1String(kCheckTextNames[i].key));
        if (text.isUndefined())
            continue;
        if (!text.isString())
            return QStringLiteral("设计文件中%1的值不是文字。").arg(CheckFieldNamed(i));
        if (text.toString().size() > kMaxInputTextLength)
            return QStringLiteral("设计文件中%1的文字超过 %2 个字符。")
                .arg(CheckFieldNamed(i))
                .arg(kMaxInputTextLength);
        check.*kCheckSettingFields[i] = text.toString();
        check.inFile[i] = true;
    }
    std::variant<std::vector<PlanPoint>, QString> wells = ReadWells(object.value(kWellsKey));
    if (const QString* problem = std::get_if<QString>(&wells))
        return *problem;
    check.wells = std::get<std::vector<PlanPoint>>(std::move(wells));
    const QJsonValue flow = object.value(kFlowPerWellKey);
    if (!flow.isUndefined()) {
        if (!flow.isString())
            return QStringLiteral("设计文件中%1的值不是文字。").arg(FlowPerWellNamed());
        if (flow.toString().size() > kMaxInputTextLength)
            return QStringLiteral("设计文件中%1的文字超过 %2 个字符。")
                .arg(FlowPerWellNamed())
                .arg(kMaxInputTextLength);
        check.flowPerWell = flow.toString();
    }
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        if (!IsCheckKey(member.key()))
            check.unknownKeys.insert(member.key(), member.value());
    }
    return check;
}

// A typed flow per well: a positive number by the window's rules.
TypedFlow TypedFlowOf(const QString& text)
{
    const double flow = ParseNumber(text.toStdString());
    if (!std::isfinite(flow) || !(flow > 0))
        return std::nullopt;
    return flow;
}

// What is wrong with the check's settings as values, for the design's own
// water table depth: an arrangement of neither name, then the first value
// refused, each named with what it holds. None when they can be used.
std::optional<QString> CheckValueProblem(const Design& design)
{
    const CheckSettingsTexts& check = design.check;
    if (!check.arrangement.isEmpty() && !ArrangementFromName(check.arrangement.toStdString()))
        return QStringLiteral("%1的值“%2”无法识别。应为 %3（%4）或 %5（%6）。")
            .arg(CheckFieldNamed(kArrangementText), Abbreviated(check.arrangement, 40),
                 QString::fromUtf8(ArrangementName(Arrangement::CornersFirst)),
                 vocabulary::ArrangementCaption(Arrangement::CornersFirst),
                 QString::fromUtf8(ArrangementName(Arrangement::Even)),
                 vocabulary::ArrangementCaption(Arrangement::Even));
    if (!check.flowPerWell.isEmpty() && !TypedFlowOf(check.flowPerWell))
        return QStringLiteral("%1的值“%2”不能采用。%3")
            .arg(FlowPerWellNamed(), Abbreviated(check.flowPerWell, 40),
                 vocabulary::TypedFlowProblemSentence());
    const ReadCheckSettings read = CheckSettingsOf(design);
    if (read.problems.empty())
        return std::nullopt;
    const SettingProblem& problem = read.problems.front();
    const std::size_t i = CheckTextIndex(problem.Setting);
    return QStringLiteral("%1的值“%2”不能采用。%3")
        .arg(CheckFieldNamed(i), Abbreviated(check.*kCheckSettingFields[i], 40),
             vocabulary::SettingProblemSentence(problem, vocabulary::TextForm::Plain));
}

QJsonObject UnknownKeysOf(const QJsonObject& root)
{
    QJsonObject unknown;
    for (auto member = root.constBegin(); member != root.constEnd(); ++member) {
        if (!IsKnownKey(member.key()))
            unknown.insert(member.key(), member.value());
    }
    return unknown;
}

// The caption of the first text, an input's or the project's, that is
// longer than a file may give it.
std::optional<QString> TooLongText(const Design& design)
{
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (design.texts[i].size() > kMaxInputTextLength)
            return QString::fromUtf8(kInputKeys[i].caption);
    }
    for (std::size_t i = 0; i < kProjectFields.size(); ++i) {
        if ((design.project.*kProjectFields[i]).size() > kMaxInputTextLength)
            return QString::fromUtf8(kProjectKeys[i].caption);
    }
    for (std::size_t i = 0; i < kCheckSettingFields.size(); ++i) {
        if ((design.check.*kCheckSettingFields[i]).size() > kMaxInputTextLength)
            return QString::fromUtf8(kCheckTextNames[i].caption);
    }
    if (design.check.flowPerWell.size() > kMaxInputTextLength)
        return vocabulary::TypedFlowCaption();
    return std::nullopt;
}

}  // namespace

bool operator==(const ProjectInfo& a, const ProjectInfo& b)
{
    for (std::size_t i = 0; i < kProjectFields.size(); ++i) {
        const QString& text = a.*kProjectFields[i];
        if (text != b.*kProjectFields[i] || (text.isEmpty() && a.inFile[i] != b.inFile[i]))
            return false;
    }
    return a.unknownKeys == b.unknownKeys;
}

bool operator==(const CheckSettingsTexts& a, const CheckSettingsTexts& b)
{
    for (std::size_t i = 0; i < kCheckSettingFields.size(); ++i) {
        const QString& text = a.*kCheckSettingFields[i];
        if (text != b.*kCheckSettingFields[i] || (text.isEmpty() && a.inFile[i] != b.inFile[i]))
            return false;
    }
    // Minus zero is written as zero: the same place.
    const auto sameWell = [](const PlanPoint& u, const PlanPoint& v) { return u.X == v.X && u.Y == v.Y; };
    return std::equal(a.wells.begin(), a.wells.end(), b.wells.begin(), b.wells.end(), sameWell) &&
           a.flowPerWell == b.flowPerWell && a.unknownKeys == b.unknownKeys;
}

ReadCheckSettings CheckSettingsOf(const Design& design)
{
    const CheckSettingsTexts& texts = design.check;
    const auto number = [](const QString& text, double fallback) {
        return text.isEmpty() ? fallback : ParseNumber(text.toStdString());
    };
    ReadCheckSettings read;
    read.settings.WellOffset = number(texts.wellOffset, 0);
    read.settings.Layout =
        ArrangementFromName(texts.arrangement.toStdString()).value_or(Arrangement::CornersFirst);
    if (!texts.excavationDepth.isEmpty())
        read.settings.ExcavationDepth = ParseNumber(texts.excavationDepth.toStdString());
    read.settings.LevelBelowBottom = number(texts.levelBelowBottom, kDefaultLevelBelowBottom);
    read.problems = ValidateCheckSettings(read.settings, InputsOf(design).WaterTableDepth);
    if (!texts.flowPerWell.isEmpty())
        read.typedFlow = TypedFlowOf(texts.flowPerWell);
    return read;
}

std::optional<LayoutCheck> CheckPlacedWells(const Design& design, const DesignSteps& steps)
{
    if (design.check.wells.empty())
        return std::nullopt;
    const ReadCheckSettings read = CheckSettingsOf(design);
    if (!read.problems.empty() || (!design.check.flowPerWell.isEmpty() && !read.typedFlow))
        return std::nullopt;
    return CheckLayout(MakeLayoutBasis(steps, read.settings), design.check.wells, read.typedFlow);
}

DesignInputs InputsOf(const Design& design)
{
    DesignInputs inputs;
    for (std::size_t i = 0; i < kInputCount; ++i)
        inputs.*InputQuantities()[i].input = ParseNumber(design.texts[i].toStdString());
    return inputs;
}

QByteArray DesignToJson(const Design& design)
{
    QJsonObject inputs;
    for (std::size_t i = 0; i < kInputCount; ++i)
        inputs.insert(QLatin1String(kInputKeys[i].key), design.texts[i]);
    // The keys of a later version first, so that none can stand in for ours.
    QJsonObject root = design.unknownKeys;
    root.insert(QStringLiteral("format"), kFormat);
    root.insert(QStringLiteral("version"), kDesignFormatVersion);
    root.insert(QStringLiteral("wellType"), WellTypeKey(design.type));
    root.insert(QStringLiteral("inputs"), inputs);
    if (const std::optional<QJsonObject> project = ProjectObject(design.project))
        root.insert(kProjectKey, *project);
    else
        root.remove(kProjectKey);
    if (const std::optional<QJsonObject> check = CheckObject(design.check))
        root.insert(kCheckKey, *check);
    else
        root.remove(kCheckKey);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

DesignContents DesignFromJson(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Failure(QStringLiteral("文件内容不是有效的 JSON 格式，%1处有误：%2。")
                           .arg(PlaceOf(json, parseError.offset), JsonProblem(parseError.error)));
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")) != QJsonValue(kFormat))
        return Failure(
            QStringLiteral("这不是 Pitwell 设计文件（缺少 \"format\": \"pitwell-design\" 标记）。"));

    const QJsonValue version = root.value(QStringLiteral("version"));
    const double number = version.toDouble(-1);
    if (!version.isDouble() || number < 1 || number != std::floor(number))
        return Failure(QStringLiteral("设计文件的格式版本无法识别。"));
    if (number > kDesignFormatVersion)
        return Failure(QStringLiteral("该文件由更新版本的 Pitwell 保存（格式版本 %1），"
                                      "本程序只能读取版本 %2 的设计文件。请升级 Pitwell 后再打开。")
                           .arg(NumberText(number))
                           .arg(kDesignFormatVersion));

    const QJsonValue typeValue = root.value(QStringLiteral("wellType"));
    if (typeValue.isUndefined())
        return Failure(QStringLiteral("设计文件没有注明管井类型（\"wellType\"）。"));
    const std::optional<WellType> type = WellTypeFromKey(typeValue.toString());
    if (!type)
        return Failure(QStringLiteral("设计文件中的管井类型%1无法识别。应为 %2 之一。")
                           .arg(typeValue.isString()
                                    ? QStringLiteral("“%1”").arg(Abbreviated(typeValue.toString(), 40))
                                    : QString(),
                                WellTypeKeysText()));

    const QJsonValue inputsValue = root.value(QStringLiteral("inputs"));
    if (!inputsValue.isUndefined() && !inputsValue.isObject())
        return Failure(QStringLiteral("设计文件中的参数（\"inputs\"）不是一组键值。"));
    const QJsonObject inputs = inputsValue.toObject();
    Design design;
    design.type = *type;
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const std::optional<QString> text = InputText(inputs.value(QLatin1String(kInputKeys[i].key)));
        if (!text)
            return Failure(
                QStringLiteral("设计文件中“%1”（\"%2\"）的值既不是文字也不是数字。")
                    .arg(QString::fromUtf8(kInputKeys[i].caption), QLatin1String(kInputKeys[i].key)));
        if (text->size() > kMaxInputTextLength)
            return Failure(
                QStringLiteral("设计文件中“%1”（\"%2\"）的文字超过 %3 个字符。")
                    .arg(QString::fromUtf8(kInputKeys[i].caption), QLatin1String(kInputKeys[i].key))
                    .arg(kMaxInputTextLength));
        design.texts[i] = *text;
    }

    std::variant<ProjectInfo, QString> project = ReadProject(root.value(kProjectKey));
    if (const QString* problem = std::get_if<QString>(&project))
        return Failure(*problem);
    design.project = std::get<ProjectInfo>(std::move(project));
    std::variant<CheckSettingsTexts, QString> check = ReadCheck(root.value(kCheckKey));
    if (const QString* problem = std::get_if<QString>(&check))
        return Failure(*problem);
    design.check = std::get<CheckSettingsTexts>(std::move(check));
    // Refused like a misshapen member: a design whose settings cannot be
    // used would open with a check that cannot be made.
    if (const std::optional<QString> problem = CheckValueProblem(design))
        return Failure(QStringLiteral("设计文件中") + *problem);
    design.unknownKeys = UnknownKeysOf(root);
    return {design, {}};
}

LoadedDesign ReadDesignFile(const QString& path)
{
    const FileContents file = ReadRegularFile(FileTask::OpenDesign, path, kMaxDesignFileBytes);
    if (file.error)
        return {std::nullopt, file.error};
    DesignContents contents = DesignFromJson(file.bytes);
    if (!contents.design)
        return {std::nullopt,
                FileError{FileTask::OpenDesign, FileProblem::BadContents, path, {}, contents.problem}};
    return {std::move(contents.design), std::nullopt};
}

std::optional<FileError> WriteDesignFile(const QString& path, const Design& design)
{
    // What is written must open again.
    if (const std::optional<QString> caption = TooLongText(design))
        return FileError{FileTask::SaveDesign, FileProblem::TextTooLong, path, {}, *caption};
    // The water table depth typed after the settings can leave the
    // excavation depth too small for it.
    if (const std::optional<QString> problem = CheckValueProblem(design))
        return FileError{FileTask::SaveDesign,
                         FileProblem::BadContents,
                         path,
                         {},
                         QStringLiteral("设计验算参数中") + *problem +
                             QStringLiteral("这样的设计文件无法再次打开，因此没有保存。")};
    QByteArray json = DesignToJson(design);
    // Only a later version's keys, read compact and written indented, can
    // make a design this large: written compact, it opens again.
    if (json.size() > kMaxDesignFileBytes)
        json = QJsonDocument::fromJson(json).toJson(QJsonDocument::Compact);
    if (json.size() > kMaxDesignFileBytes)
        return FileError{FileTask::SaveDesign, FileProblem::TooLarge, path, {}, {}};
    return WriteWholeFile(FileTask::SaveDesign, path, json);
}

}  // namespace pitwell::files
