/*
 * Turns the sheet's model into a QTextDocument. RenderTextDocument walks the sections, groups and
 * blocks in order and hands each block to the Writer, which appends it at the end and marks in its
 * user state whether it stays with the next. In vector mode the Writer leaves a placeholder
 * character holding an index and collects the figure in a list; FigureObject takes over that list
 * and draws from it when the document is painted. In picture mode the figure goes in as an image,
 * and one that cannot be made costs the whole document.
 */
#include "sheet_text_document.h"

#include "sheet_style.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace pitwell::sheet {
namespace {

// The layout takes a block's vertical margins, a table's padding and its
// borders in CSS pixels (1/96 inch) and scales them to the device; an
// indent it takes in the device's own pixels. The sheet gives both in points.
class Units {
public:
    explicit Units(double dpi) : devicePixelsPerPoint_(dpi / 72) {}

    // The same for every device, because the layout does its own scaling: 3 points are 4 CSS
    // pixels.
    static double Css(double points) { return points * 96 / 72; }
    double Device(double points) const { return points * devicePixelsPerPoint_; }
    double dpi() const { return devicePixelsPerPoint_ * 72; }

private:
    double devicePixelsPerPoint_;
};

QTextCharFormat CharFormat(const style::ParagraphLook& look)
{
    QTextCharFormat format;
    format.setFontFamilies(look.hei ? style::HeadingFamilies() : style::TextFamilies());
    format.setFontPointSize(look.points);
    if (look.bold)
        format.setFontWeight(QFont::Bold);
    return format;
}

// The format is a copy, so one run's italics or script do not reach the next. A run can add bold
// but not take it away: in a heading, plain runs stay bold.
QTextCharFormat RunFormat(QTextCharFormat format, const doc::Run& run)
{
    if (run.italic)
        format.setFontItalic(true);
    if (run.bold)
        format.setFontWeight(QFont::Bold);
    if (run.script == doc::Script::Subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    else if (run.script == doc::Script::Superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    return format;
}

Qt::Alignment AlignmentOf(doc::Align align)
{
    switch (align) {
    case doc::Align::Centre: return Qt::AlignHCenter;
    case doc::Align::Right: return Qt::AlignRight;
    case doc::Align::Justify: return Qt::AlignJustify;
    case doc::Align::Left: break;
    }
    return Qt::AlignLeft;
}

// Meant for a block with another after it in its group; the last block gets -1 from
// RenderTextDocument instead. Second-level headings, tables and figures fall through to the
// general state.
int KeptState(const doc::Block& block)
{
    if (const auto* paragraph = std::get_if<doc::Paragraph>(&block)) {
        if (paragraph->style == doc::Style::Heading1)
            return kSectionHeadingState;
        if (paragraph->style == doc::Style::Caption)
            return kCaptionState;
    }
    return kKeptWithNextState;
}

// Writes the blocks of a document one after another at its end. The
// document starts with one empty block, and a table leaves one after it:
// each is filled by the next paragraph rather than left as a gap.
class Writer {
public:
    Writer(QTextDocument& document, Figure figure, double dpi)
        : cursor_(&document), figure_(figure), units_(dpi)
    {}

    void Write(const doc::Paragraph& paragraph, int state)
    {
        const style::ParagraphLook look = style::LookOf(paragraph.style);
        QTextBlockFormat format;
        format.setTopMargin(Units::Css(look.above));
        format.setBottomMargin(Units::Css(look.below));
        format.setAlignment(AlignmentOf(paragraph.align));
        if (look.indent > 0)
            format.setLeftMargin(units_.Device(look.indent));
        if (paragraph.style == doc::Style::Heading1)
            format.setHeadingLevel(1);
        else if (paragraph.style == doc::Style::Heading2)
            format.setHeadingLevel(2);
        StartBlock(format, CharFormat(look));
        // Set after StartBlock, when the cursor stands in the new block; earlier it would mark the
        // block before.
        cursor_.block().setUserState(state);
        InsertRuns(paragraph.runs, CharFormat(look));
    }

    // The widths decide the number of columns: cells past it are dropped, and a shorter row leaves
    // empty cells. The table needs at least one row and one column, as insertTable makes none
    // otherwise.
    void Write(const doc::Table& table, int state)
    {
        const int columns = static_cast<int>(table.columnWidths.size());
        const int rows = static_cast<int>(table.rows.size());
        QTextTableFormat format;
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QList<QTextLength> widths;
        for (double share : table.columnWidths)
            widths << QTextLength(QTextLength::PercentageLength, share * 100);
        format.setColumnWidthConstraints(widths);
        format.setCellSpacing(0);
        format.setCellPadding(Units::Css(table.ruled ? (table.small ? 2 : 3) : 4));
        format.setBorderCollapse(true);
        format.setBorder(table.ruled ? 1 : 0);
        format.setBorderBrush(Qt::black);
        format.setBorderStyle(table.ruled ? QTextFrameFormat::BorderStyle_Solid
                                          : QTextFrameFormat::BorderStyle_None);
        format.setHeaderRowCount(table.ruled ? table.headerRows : 0);
        format.setTopMargin(Units::Css(2));
        format.setBottomMargin(Units::Css(2));
        // Inserted at the end of the block before, the table follows it
        // directly. Into an empty block (after another table), the table
        // leaves that block before it: it holds nothing, and stays with the group.
        if (fresh_) {
            // This also serves a table that opens the document. The zero line height keeps the
            // empty block from showing as a gap.
            QTextBlockFormat gap;
            gap.setLineHeight(0, QTextBlockFormat::FixedHeight);
            cursor_.setBlockFormat(gap);
            cursor_.block().setUserState(kKeptWithNextState);
        }
        // insertTable leaves the cursor in the first cell, which is why it is moved to the end
        // once the cells are filled.
        QTextTable* written = cursor_.insertTable(rows, columns, format);
        for (int row = 0; row < rows; ++row) {
            const bool header = row < table.headerRows && table.ruled;
            int column = 0;
            for (const doc::Cell& cell : table.rows[static_cast<std::size_t>(row)]) {
                if (column >= columns)
                    break;
                // The check above leaves at least one column free, so the bounds of clamp are in
                // order. A span of 3 starting at the last of 4 columns is cut to 4 - 3 = 1.
                const int span = std::clamp(cell.span, 1, columns - column);
                if (span > 1)
                    written->mergeCells(row, column, 1, span);
                WriteCell(*written, table, cell, row, column, header);
                column += span;
            }
        }
        // The state belongs to the block directly before what follows the table, the last one of
        // its last cell.
        QTextBlock last = written->lastCursorPosition().block();
        last.setUserState(state);
        cursor_.movePosition(QTextCursor::End);
        fresh_ = true;
    }

    void Write(const doc::Figure& figure, int state)
    {
        QTextBlockFormat format;
        format.setAlignment(Qt::AlignHCenter);
        format.setTopMargin(Units::Css(style::kFigureSpacePoints));
        format.setBottomMargin(Units::Css(style::kFigureSpacePoints));
        StartBlock(format, QTextCharFormat());
        cursor_.block().setUserState(state);
        if (figure_ == Figure::Vector) {
            QTextCharFormat object;
            object.setObjectType(FigureObject::kFormatType);
            // Taken before the figure is added, so the first gets index 0; FigureObject later
            // looks it up in the same list.
            object.setProperty(FigureObject::kIndexProperty, static_cast<int>(figures_.size()));
            cursor_.insertText(QString(QChar::ObjectReplacementCharacter), object);
            figures_.push_back(figure);
            return;
        }
        InsertPicture(figure);
    }

    // Empties the list, so call it once, after the last Write: a figure written later would start
    // again at index 0.
    std::vector<doc::Figure> TakeFigures() { return std::exchange(figures_, {}); }
    // Whether a figure could not be made into a picture.
    bool Failed() const { return failed_; }

private:
    void StartBlock(const QTextBlockFormat& format, const QTextCharFormat& charFormat)
    {
        if (fresh_) {
            cursor_.setBlockFormat(format);
            cursor_.setBlockCharFormat(charFormat);
            fresh_ = false;
            return;
        }
        cursor_.insertBlock(format, charFormat);
    }

    void InsertRuns(const doc::Runs& runs, const QTextCharFormat& base)
    {
        for (const doc::Run& run : runs)
            cursor_.insertText(run.text, RunFormat(base, run));
    }

    // Writes through a cursor of its own, leaving cursor_ where it was. Of the Body look only the
    // faces count here: size and weight are set below, and its spacing is not applied.
    void WriteCell(QTextTable& table, const doc::Table& model, const doc::Cell& cell, int row, int column,
                   bool header)
    {
        QTextCursor cursor = table.cellAt(row, column).firstCursorPosition();
        QTextBlockFormat format;
        format.setAlignment((header ? Qt::AlignHCenter : AlignmentOf(cell.align)) | Qt::AlignVCenter);
        cursor.setBlockFormat(format);
        style::ParagraphLook look = style::LookOf(doc::Style::Body);
        look.points = style::TableTextPoints(model.small);
        look.bold = header;
        const QTextCharFormat base = CharFormat(look);
        for (const doc::Run& run : cell.runs)
            cursor.insertText(run.text, RunFormat(base, run));
    }

    // A figure as a picture, shown at its size in points: for a document
    // written to a file rather than painted.
    void InsertPicture(const doc::Figure& figure)
    {
        const std::optional<QImage> picture = style::FigurePicture(figure);
        if (!picture) {
            failed_ = true;
            return;
        }
        const QUrl url(QStringLiteral("pitwell://%1.png").arg(figure.name));
        cursor_.document()->addResource(QTextDocument::ImageResource, url, *picture);
        QTextImageFormat image;
        image.setName(url.toString());
        // The size comes from the points, not from the picture's dots: a width of 72 points is 300
        // dots in the picture but 96 pixels on a 96 dpi device.
        image.setWidth(units_.Device(figure.points.width()));
        image.setHeight(units_.Device(figure.points.height()));
        cursor_.insertImage(image);
    }

    QTextCursor cursor_;
    Figure figure_;
    Units units_;
    // True while the cursor stands in an empty block free to be filled: at the start and after a
    // table. StartBlock clears it.
    bool fresh_ = true;
    bool failed_ = false;
    std::vector<doc::Figure> figures_;
};

}  // namespace

FigureObject::FigureObject(std::vector<doc::Figure> figures, QObject* parent)
    : QObject(parent), figures_(std::move(figures))
{}

const doc::Figure* FigureObject::FigureOf(const QTextFormat& format) const
{
    const int index = format.intProperty(kIndexProperty);
    return index >= 0 && index < static_cast<int>(figures_.size()) ? &figures_[index] : nullptr;
}

QSizeF FigureObject::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    const doc::Figure* figure = FigureOf(format);
    if (figure == nullptr)
        return {};
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    // Device pixels in a point, with the same 96 dpi fallback as RenderTextDocument gives the
    // Writer, so indents, pictures and drawn figures agree in scale.
    const double unit = (device != nullptr ? device->logicalDpiX() : 96.0) / 72.0;
    return figure->points * unit;
}

void FigureObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                              const QTextFormat& format)
{
    // The scale is read back from the rectangle: 300 pixels for a figure 72 points wide make about
    // 4.17 pixels to a point.
    if (const doc::Figure* figure = FigureOf(format))
        figure->draw(*painter, rect, rect.width() / figure->points.width());
}

std::unique_ptr<QTextDocument> RenderTextDocument(const doc::Document& model, Figure figure,
                                                  QPaintDevice* device)
{
    auto document = std::make_unique<QTextDocument>();
    // Fonts are measured on the device the pages are painted on.
    if (device != nullptr)
        document->documentLayout()->setPaintDevice(device);
    document->setDocumentMargin(0);
    QFont font;
    font.setFamilies(style::TextFamilies());
    font.setPointSizeF(style::kBodyPoints);
    document->setDefaultFont(font);
    document->setMetaInformation(QTextDocument::DocumentTitle, model.title);
    // No layout while the sheet is put together: a null page size holds it
    // back until the whole is there.
    const QSizeF pageSize = document->pageSize();
    document->setPageSize(QSizeF(0, 0));

    Writer writer(*document, figure, device != nullptr ? device->logicalDpiX() : 96.0);
    for (const doc::Section& section : model.sections) {
        for (const doc::Group& group : section.groups) {
            for (std::size_t i = 0; i < group.blocks.size(); ++i) {
                const doc::Block& block = group.blocks[i];
                // For a group of heading, caption, table and note the states are 1, 2, 3 and -1: a
                // page break may fall after the note but not before it.
                const int state = i + 1 < group.blocks.size() ? KeptState(block) : -1;
                std::visit([&](const auto& content) { writer.Write(content, state); }, block);
            }
        }
    }
    if (writer.Failed())
        return nullptr;
    // Registered before the page size is put back, since the layout then asks this handler for the
    // sizes. The document is the handler's parent and deletes it; registerHandler takes no
    // ownership.
    if (figure == Figure::Vector)
        document->documentLayout()->registerHandler(FigureObject::kFormatType,
                                                    new FigureObject(writer.TakeFigures(), document.get()));
    document->setPageSize(pageSize);
    return document;
}

}  // namespace pitwell::sheet
