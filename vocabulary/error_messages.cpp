#include "error_messages.h"

#include "number_format.h"
#include "vocabulary.h"

#include <QStringList>

#include <initializer_list>

namespace pitwell::vocabulary {
namespace {

using E = ErrorKind;
using Q = Quantity;

const QString kEmptyReadsAsZero = QStringLiteral("（空白的输入框按0计）");

// Inputs and results by the captions of their boxes, the quantities
// computed on the way by their terms and symbols.
QString QuantityText(Quantity quantity)
{
    return MessageName(quantity);
}

QString Plain(Quantity quantity)
{
    return PlainSymbol(SymbolOf(quantity));
}

// "大井井壁处水位降深 s′ = s + 0.1r0".
QString CorrectedDrawdownText()
{
    return QStringLiteral("%1 = %2 + %3%4")
        .arg(MessageName(Q::CorrectedDrawdown), Plain(Q::Drawdown),
             NumberText(kHydraulicGradient, kAllDigits), Plain(Q::EquivalentRadius));
}

QString Quoted(Quantity input)
{
    return QStringLiteral("“%1”").arg(QuantityText(input));
}

QString GeneralCause(const CalculationError& error)
{
    const QString what = QuantityText(error.Where());
    switch (error.Kind()) {
    case E::DivisionByZero:
        return QStringLiteral("计算%1时除数为零。请检查各项参数%2。").arg(what, kEmptyReadsAsZero);
    case E::InvalidArgument:
        return QStringLiteral("计算%1时出现负数开平方或非正数取对数。请检查各项参数。").arg(what);
    case E::Overflow: return QStringLiteral("计算%1时数值超出了计算范围，请检查输入值是否过大。").arg(what);
    }
    return {};
}

// The inputs among `candidates` that are 0, by their captions: "“渗透系数”或“水位降深”".
QString ZeroInputs(const DesignInputs& inputs, std::initializer_list<Quantity> candidates)
{
    QStringList zero;
    for (Quantity quantity : candidates) {
        if (inputs.*Describe(quantity).input == 0)
            zero << Quoted(quantity);
    }
    return zero.join(QStringLiteral("或"));
}

QString ZeroInputsCause(const QString& consequence, const QString& zero)
{
    return QStringLiteral("%1：%2为0。请填写%3%4。")
        .arg(consequence, zero, zero.contains(QStringLiteral("或")) ? QStringLiteral("这些项") : zero,
             kEmptyReadsAsZero);
}

QString RadiiEqual()
{
    return QStringLiteral("%1 比%2 大得太多，r0 + R 与 r0 在计算精度内相同，"
                          "%3 为0。请检查“基坑长度”和“基坑宽度”是否过大（单位为米）。")
        .arg(MessageName(Q::EquivalentRadius), MessageName(Q::InfluenceRadius), MessageName(Q::LogTerm));
}

// r0 = 0: the inputs that are 0 among L and B; when neither is, their
// product fell below the precision of a double.
QString EquivalentRadiusZeroCause(const DesignInputs& in)
{
    const QString zero = ZeroInputs(in, {Q::PitLength, Q::PitWidth});
    if (!zero.isEmpty())
        return ZeroInputsCause(MessageName(Q::EquivalentRadius) + QStringLiteral(" 为0"), zero);
    return QStringLiteral("“基坑长度”与“基坑宽度”的乘积太小，%1 在计算精度内为0。"
                          "请检查这两项的数值和单位（米）。")
        .arg(MessageName(Q::EquivalentRadius));
}

// R = 0 and so F = 0: the inputs that are 0 among those R is made of (the
// unconfined incomplete well's R takes H0, not M); when none is, R fell
// below the precision of a double beside r0.
QString InfluenceRadiusZeroCause(WellType type, const DesignInputs& in)
{
    const QString zero = type == WellType::UnconfinedIncomplete
                             ? ZeroInputs(in, {Q::Permeability, Q::Drawdown})
                             : ZeroInputs(in, {Q::Permeability, Q::Drawdown, Q::AquiferThickness});
    return zero.isEmpty() ? RadiiEqual()
                          : ZeroInputsCause(MessageName(Q::LogTerm) + QStringLiteral(" 为0"), zero);
}

// q = 0: the inputs that are 0 among l and d; when neither is, the general text.
QString WellCapacityZeroCause(const CalculationError& error, const DesignInputs& in)
{
    const QString zero = ZeroInputs(in, {Q::FilterLength, Q::WellDiameter});
    return zero.isEmpty() ? GeneralCause(error)
                          : ZeroInputsCause(MessageName(Q::WellCapacity) + QStringLiteral("为0"), zero);
}

// The advice follows the reason the failing step gives, and names only the
// inputs that do have the value that makes that step fail; a failure no
// input explains gets the general text.
QString LikelyCause(const CalculationError& error, WellType type, const DesignInputs& in)
{
    using R = FailureReason;
    switch (error.Reason()) {
    case R::NegativeInput:
        return QStringLiteral("%1为负数。各项参数都不能小于0，请改正后重新计算。").arg(Quoted(error.Where()));
    case R::InfiniteInput: return QStringLiteral("%1的数值过大，超出了计算范围。").arg(Quoted(error.Where()));
    case R::DrawdownAndFilterZero:
        return QStringLiteral("“水位降深”与“滤管长度”都为0，无法确定%1。请填写这两项%2。")
            .arg(MessageName(Q::EffectiveDepth), kEmptyReadsAsZero);
    case R::EquivalentRadiusZero: return EquivalentRadiusZeroCause(in);
    case R::InfluenceRadiusZero: return InfluenceRadiusZeroCause(type, in);
    case R::ReachRadiusEqualsEquivalentRadius: return RadiiEqual();
    case R::CorrectedDrawdownEqualsEffectiveDepth:
        return QStringLiteral("%1 恰好等于%2，无法计算无压不完整井的"
                              "部分贯入修正。请调整“水位降深”或“滤管长度”。")
            .arg(CorrectedDrawdownText(), MessageName(Q::EffectiveDepth));
    case R::CorrectedDrawdownExceedsEffectiveDepth:
        return QStringLiteral("%1 大于%2，无压不完整井不适用。"
                              "基坑较大而“水位降深”和“滤管长度”较小时会出现这种情况："
                              "请加大“水位降深”或“滤管长度”，或改选其他井型。")
            .arg(CorrectedDrawdownText(), MessageName(Q::EffectiveDepth));
    case R::AquiferThicknessZero:
        return QStringLiteral("“含水层厚度”为0，无法计算有压不完整井的部分贯入修正。请填写“含水层厚度”%1。")
            .arg(kEmptyReadsAsZero);
    case R::FilterBeyondTwicePartialDepth:
        return QStringLiteral("“滤管长度”大于 2(%1 − %2)，无法计算无压不完整井的部分贯入修正。"
                              "请减小“滤管长度”。")
            .arg(Plain(Q::EffectiveDepth), Plain(Q::CorrectedDrawdown));
    case R::FilterBeyondTwiceAquiferThickness:
        return QStringLiteral("“滤管长度”大于“含水层厚度”的2倍，无法计算有压不完整井的部分贯入修正。"
                              "请减小“滤管长度”或检查“含水层厚度”。");
    case R::NegativeInflow:
        return QStringLiteral("基坑总涌水量为负数：%1 超过了“含水层厚度”的2倍，"
                              "无压完整井不适用。请检查“含水层厚度”和“水位降深”，或改选其他井型。")
            .arg(CorrectedDrawdownText());
    case R::WellCapacityZero: return WellCapacityZeroCause(error, in);
    case R::WellCountZero:
        return QStringLiteral("总井数为0：基坑总涌水量不到单井涌水量的1/%1，按本方法算得的井数"
                              "取整后不足一口，无法计算井间距。请检查各项参数。")
            .arg(NumberText(kInflowMargin, kAllDigits));
    case R::OutOfRange:
    case R::NegativeSquareRoot:
    case R::NonPositiveLogarithm:
    case R::InfluenceRadiusEqualsEquivalentRadius: break;
    }
    return GeneralCause(error);
}

}  // namespace

QString CalculationErrorTitle()
{
    return QStringLiteral("计算错误");
}

QString ErrorKindCaption(ErrorKind kind)
{
    switch (kind) {
    case E::DivisionByZero: return QStringLiteral("除数为零");
    case E::InvalidArgument: return QStringLiteral("参数无效");
    case E::Overflow: return QStringLiteral("数值溢出");
    }
    return QStringLiteral("计算失败");
}

QString CalculationErrorMessage(const CalculationError& error, WellType type, const DesignInputs& inputs)
{
    return QStringLiteral("%1\n\n（%2：%3）")
        .arg(LikelyCause(error, type, inputs), ErrorKindCaption(error.Kind()), QuantityText(error.Where()));
}

QString UnexpectedErrorTitle()
{
    return QStringLiteral("程序错误");
}

QString UnexpectedErrorMessage(const QString& detail)
{
    QString message = QStringLiteral("程序内部出现意外错误，本次操作未能完成。程序可以继续使用。");
    if (!detail.isEmpty())
        message += QStringLiteral("\n\n（%1）").arg(detail);
    return message;
}

}  // namespace pitwell::vocabulary
