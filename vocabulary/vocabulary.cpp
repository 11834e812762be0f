#include "vocabulary.h"

#include <QFileInfo>

namespace pitwell::vocabulary {

QString Caption(Quantity quantity)
{
    if (IsInput(quantity))
        return QString::fromUtf8(InputNameOf(quantity).caption);
    if (static_cast<std::size_t>(quantity) >= detail::kFirstResult)
        return QString::fromUtf8(ResultNameOf(quantity).caption);
    return {};
}

QString WellTypeKey(WellType type)
{
    return QString::fromLatin1(WellTypeNameOf(type).key);
}

std::optional<WellType> WellTypeFromKey(const QString& key)
{
    for (const WellTypeName& name : kWellTypeNames) {
        if (key == QLatin1String(name.key))
            return name.type;
    }
    return std::nullopt;
}

QString Caption(WellType type)
{
    return QString::fromUtf8(WellTypeNameOf(type).name);
}

QStringList SongFonts()
{
    return {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("NSimSun"),
            QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW")};
}

QStringList WindowFonts()
{
    return SongFonts() << QStringLiteral("Noto Sans Mono CJK SC");
}

std::optional<SheetFormat> SheetFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return SheetFormat::Pdf;
    if (suffix == QLatin1String("odt"))
        return SheetFormat::Odt;
    if (suffix == QLatin1String("docx"))
        return SheetFormat::Docx;
    return std::nullopt;
}

}  // namespace pitwell::vocabulary
