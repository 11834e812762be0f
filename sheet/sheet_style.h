// The sheet's look in one table: the page and its footer, the size, face,
// spacing and indent of each style of paragraph, the tables' text, the
// faces, and the resolution of the pictures. The text document behind the
// PDF, the printout and the ODT reads it, so does the Word document and so
// do the figures' labels: the formats cannot drift apart.
#pragma once

#include "sheet_document.h"

#include <QImage>
#include <QMarginsF>
#include <QString>
#include <QStringList>

#include <optional>

namespace pitwell::sheet::style {

// ---- the page ----

// A4, in points.
inline constexpr double kPageWidthPoints = 595.2756;   // 210 mm
inline constexpr double kPageHeightPoints = 841.8898;  // 297 mm
// Left, top, right and bottom, in millimetres; the left one leaves room to bind.
inline constexpr QMarginsF kMarginsMm(25, 20, 20, 15);

inline constexpr double PointsOfMm(double mm)
{
    return mm / 25.4 * 72;
}
// The width between the left and right margins, in points.
inline constexpr double TextWidthPoints()
{
    return kPageWidthPoints - PointsOfMm(kMarginsMm.left() + kMarginsMm.right());
}

// The footer stands on the bottom margin, this high, taken from the text
// area: the program that made the sheet at the left, the page numbers in
// the middle, both on the footer's last line.
inline constexpr double kFooterPoints = 24;
inline constexpr double kFooterTextPoints = 9;
// The page numbers: %1 the page, %2 the count of pages.
QString FooterPages();

// ---- the faces ----

// A face as the sheet asks for it: where it is painted, the families tried
// in turn; in the Word document, the one name Word and WPS look up, with
// an English name for a system that lacks a Chinese one.
struct Face {
    QStringList families;
    QString wordName;
    QString wordAltName;
};

// Latin letters, digits, symbols and formulas: Times New Roman, or
// Liberation Serif, which has its metrics, where it is missing.
Face LatinFace();
// Chinese text: Song (宋体).
Face SongFace();
// Chinese in the title and the section headings: Hei (黑体).
Face HeiFace();

// The families a painted run of text tries: the Latin face first, then
// the Chinese one, then Song's (a Hei face may lack a character).
QStringList TextFamilies();
QStringList HeadingFamilies();

// ---- paragraphs and tables ----

inline constexpr double kBodyPoints = 10.5;  // 五号, a Chinese report's body text
inline constexpr double kSmallPoints = 9;    // 小五: notes, and tables of many columns

// How each style of paragraph looks. The space above and below is in
// points; where two paragraphs meet, the text document keeps the larger
// of the two spaces and Word adds them.
struct ParagraphLook {
    double points = kBodyPoints;
    bool bold = false;
    bool hei = false;  // Chinese in Hei rather than Song
    double above = 0;
    double below = 0;
    double indent = 0;  // from the left margin
};

constexpr ParagraphLook LookOf(doc::Style style)
{
    switch (style) {
    case doc::Style::Title: return {18, true, true, 0, 8};      // 小二
    case doc::Style::Heading1: return {12, true, true, 10, 3};  // 小四
    case doc::Style::Heading2: return {kBodyPoints, true, false, 4, 1};
    case doc::Style::Formula: return {kBodyPoints, false, false, 0.5, 0.5, 20};
    case doc::Style::Caption: return {kBodyPoints, true, false, 6, 3};
    case doc::Style::Note: return {kSmallPoints, false, false, 2, 2};
    case doc::Style::Body: break;
    }
    return {kBodyPoints, false, false, 3, 3};
}

// The text of a table's cells; a table of many columns is set small.
constexpr double TableTextPoints(bool small)
{
    return small ? kSmallPoints : kBodyPoints;
}

// ---- figures ----

// Space above and below a figure, in points.
inline constexpr double kFigureSpacePoints = 6;
// The figures' labels, and the smaller labels of the wells and the contours.
inline constexpr double kFigureTextPoints = 9;
inline constexpr double kFigureLabelPoints = 8;

// A figure written to a file (ODT, Word) is a picture at this resolution;
// where the sheet is painted (PDF, print) it is drawn in vector strokes.
inline constexpr double kPictureDpi = 300;
// The resolution the PDF's pages are laid out at.
inline constexpr int kPdfDpi = 300;

// The figure drawn as a picture at kPictureDpi on white, its size in
// points rounded to whole dots. Nothing for a figure without a size, or
// one too large to be a picture of a page, or when the picture cannot be
// made: a document that needs it must fail, not show an empty picture.
std::optional<QImage> FigurePicture(const doc::Figure& figure);

}  // namespace pitwell::sheet::style
