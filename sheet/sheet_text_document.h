// The sheet's document rendered as a QTextDocument, for the PDF, the
// printout and the ODT.
#pragma once

#include "sheet_document.h"

#include <QTextObjectInterface>

#include <memory>
#include <vector>

class QPaintDevice;
class QTextDocument;

namespace pitwell::sheet {

// The user state of a block kept on one page with the next: a section's
// heading (一、 to 八、), a table's or a figure's caption, any other block of
// a group but its last. The page breaks move a whole group that would
// straddle a page to the next.
inline constexpr int kSectionHeadingState = 1;
inline constexpr int kCaptionState = 2;
inline constexpr int kKeptWithNextState = 3;

// How the figures are put into the document: drawn with vector strokes
// when the document is painted (PDF, print), or as pictures (ODT).
enum class Figure { Vector, Picture };

// The figures of a document drawn with vector strokes where it is painted;
// the object's format holds the figure's index.
class FigureObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    FigureObject(std::vector<doc::Figure> figures, QObject* parent);

    static constexpr int kFormatType = QTextFormat::UserObject + 1;
    static constexpr int kIndexProperty = QTextFormat::UserProperty + 1;

    QSizeF intrinsicSize(QTextDocument* document, int positionInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int positionInDocument,
                    const QTextFormat& format) override;

private:
    const doc::Figure* FigureOf(const QTextFormat& format) const;

    std::vector<doc::Figure> figures_;
};

// The document laid out for `device` (a PDF writer, a printer), or for the
// screen when it is null, in the sheet's style. Null when a figure cannot
// be made into a picture.
std::unique_ptr<QTextDocument> RenderTextDocument(const doc::Document& document, Figure figure,
                                                  QPaintDevice* device = nullptr);

}  // namespace pitwell::sheet
