#include "sheet_style.h"

#include "vocabulary.h"

#include <QPainter>

#include <cmath>

namespace pitwell::sheet::style {

QString FooterPages()
{
    return QStringLiteral("第 %1 页 共 %2 页");
}

Face LatinFace()
{
    return {{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
            QStringLiteral("Times New Roman"),
            {}};
}

// The window's Song faces, then Noto's Chinese faces, which a system
// without any Song face may have.
Face SongFace()
{
    return {vocabulary::SongFonts() << QStringLiteral("Noto Serif CJK SC")
                                    << QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("宋体"), QStringLiteral("SimSun")};
}

Face HeiFace()
{
    return {{QStringLiteral("SimHei"), QStringLiteral("黑体"), QStringLiteral("Noto Sans CJK SC")},
            QStringLiteral("黑体"),
            QStringLiteral("SimHei")};
}

QStringList TextFamilies()
{
    return LatinFace().families + SongFace().families;
}

QStringList HeadingFamilies()
{
    return LatinFace().families + HeiFace().families + SongFace().families;
}

namespace {

// More dots on a side than any figure of a page needs (about 85 cm at
// 300 dpi): refused before memory is asked for it.
constexpr double kLargestPictureDots = 10000;

}  // namespace

std::optional<QImage> FigurePicture(const doc::Figure& figure)
{
    const double unit = kPictureDpi / 72;
    const double width = std::round(figure.points.width() * unit);
    const double height = std::round(figure.points.height() * unit);
    // Written so that a size that is not a number is refused too.
    if (!(width >= 1 && height >= 1 && width <= kLargestPictureDots && height <= kLargestPictureDots))
        return std::nullopt;
    QImage picture(QSize(static_cast<int>(width), static_cast<int>(height)), QImage::Format_RGB32);
    if (picture.isNull())
        return std::nullopt;
    picture.fill(Qt::white);
    const int dotsPerMetre = static_cast<int>(std::lround(kPictureDpi / 0.0254));
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (figure.draw)
        figure.draw(painter, QRectF(QPointF(0, 0), QSizeF(picture.size())), unit);
    if (!painter.end())
        return std::nullopt;
    return picture;
}

}  // namespace pitwell::sheet::style
