#include "sheet_export.h"

#include "file_io.h"
#include "sheet_docx.h"
#include "sheet_style.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextLayout>
#include <QTextTable>

namespace pitwell::sheet {
namespace {

// Less than any line's height or margin, more than the layout's rounding.
constexpr double kLayoutSlack = 0.01;

bool KeptWithNext(const QTextBlock& block)
{
    const int state = block.userState();
    return state == kSectionHeadingState || state == kCaptionState || state == kKeptWithNextState;
}

// The bottom of the group a block kept with the next starts: through each
// block and whole table that follows while the one before is kept with it.
// Sets `last` to the group's last block.
double GroupBottom(QAbstractTextDocumentLayout& layout, QTextBlock block, QTextBlock& last)
{
    double bottom = layout.blockBoundingRect(block).bottom();
    while (KeptWithNext(block) && block.next().isValid()) {
        block = block.next();
        if (QTextTable* table = QTextCursor(block).currentTable()) {
            block = table->lastCursorPosition().block();
            layout.blockBoundingRect(block);  // lays the table out
            bottom = layout.frameBoundingRect(table).bottom();
            continue;
        }
        bottom = layout.blockBoundingRect(block).bottom();
    }
    last = block;
    return bottom;
}

// Moves each block that LayOutOnPages keeps whole, or with what follows,
// to the next page where a page of `pageHeight` would part it. The
// document is laid out in pages of that height.
void KeepHeadingsWithTheirSections(QTextDocument& document, double pageHeight)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const auto pageOf = [pageHeight](double y) { return static_cast<int>(y / pageHeight); };
    const auto startPage = [](const QTextBlock& block) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
    };
    // A paragraph's lines on two pages would be painted on both, each page
    // showing only its own: it starts the next page whole, unless it is
    // taller than a page. A table breaks between its rows.
    const auto keepLinesTogether = [&](const QTextBlock& block) {
        if (QTextCursor(block).currentTable() != nullptr)
            return;
        layout->blockBoundingRect(block);  // lays the block out
        const QTextLayout* lines = block.layout();
        if (lines == nullptr || lines->lineCount() < 2)
            return;
        const double top = lines->position().y() + lines->lineAt(0).y();
        const QTextLine end = lines->lineAt(lines->lineCount() - 1);
        const double bottom = lines->position().y() + end.y() + end.height();
        if (pageOf(top) != pageOf(bottom - kLayoutSlack) && bottom - top <= pageHeight)
            startPage(block);
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!KeptWithNext(block) || !block.next().isValid()) {
            keepLinesTogether(block);
            continue;
        }
        QTextBlock last;
        const double top = layout->blockBoundingRect(block).top();
        const double bottom = GroupBottom(*layout, block, last);
        // The layout moves a line to the next page when it would reach
        // past the page's end by any amount: a group whose bottom lies any
        // way beyond the end is moved whole.
        if (bottom - top <= pageHeight) {
            if (pageOf(top) != pageOf(bottom - kLayoutSlack))
                startPage(block);
            block = last;
            continue;
        }
        // A group taller than a page breaks anyway; moving it would only
        // leave a gap. Its paragraphs are kept whole, each on its own.
        for (; block != last; block = block.next())
            keepLinesTogether(block);
        keepLinesTogether(last);
    }
}

}  // namespace

void LayOutOnPages(QTextDocument& document, const QSizeF& page)
{
    document.setPageSize(page);
    KeepHeadingsWithTheirSections(document, page.height());
    // The layout takes the changed breaks in lazily; lay it all out again
    // before counting the pages.
    document.markContentsDirty(0, document.characterCount());
}

namespace {

// The footer: the program that made the sheet at the left, the page
// numbers in the middle.
void PaintFooter(QPainter& painter, const QRectF& footer, const QString& creator, int page, int pages)
{
    painter.save();
    QFont font = painter.font();
    font.setPointSizeF(style::kFooterTextPoints);
    painter.setFont(font);
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignBottom, style::FooterPages().arg(page).arg(pages));
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, creator);
    painter.restore();
}

// QPdfWriter takes no notice of a write that fails or falls short: the
// PDF is made in memory and written whole, and checked, by the caller.
std::optional<QByteArray> PdfBytes(const Sheet& sheet)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const doc::Document model = SheetModel(sheet);
    writer.setTitle(model.title);
    writer.setCreator(model.creator);
    writer.setResolution(style::kPdfDpi);
    if (PaintSheet(sheet, writer).has_value())
        return std::nullopt;
    return buffer.data();
}

// Made in memory too: the ODF writer closes its device when done, which a
// file being saved must not be.
std::optional<QByteArray> OdtBytes(const Sheet& sheet)
{
    const std::unique_ptr<QTextDocument> document = BuildSheetDocument(sheet, Figure::Picture);
    if (!document)
        return std::nullopt;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(document.get()))
        return std::nullopt;
    return buffer.data();
}

}  // namespace

std::optional<files::FileProblem> PaintSheet(const Sheet& sheet, QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, style::kMarginsMm,
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return files::FileProblem::CannotRender;
    const double unit = device.logicalDpiY() / 72.0;
    const QSizeF body(device.width(), device.height() - style::kFooterPoints * unit);

    const doc::Document model = SheetModel(sheet);
    const std::unique_ptr<QTextDocument> document = RenderTextDocument(model, Figure::Vector, &device);
    if (!document)
        return files::FileProblem::CannotRender;
    LayOutOnPages(*document, body);
    const int pages = document->pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        painter.save();
        painter.translate(0, -page * body.height());
        const QRectF clip(QPointF(0, page * body.height()), body);
        // The layout paints every block that touches the area it is given,
        // the edges included: a block that starts the next page, or ends
        // the one before, would be painted here too, outside the clip,
        // where a reader of the PDF's text finds it twice.
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip.adjusted(0, kLayoutSlack, 0, -kLayoutSlack);
        painter.setClipRect(clip);
        document->documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(document->defaultFont());
        PaintFooter(painter, QRectF(0, body.height(), body.width(), style::kFooterPoints * unit),
                    model.creator, page + 1, pages);
    }
    if (!painter.end())
        return files::FileProblem::WriteFailed;
    return std::nullopt;
}

std::optional<files::FileError> ExportSheet(const QString& path, const Sheet& sheet)
{
    using files::FileError;
    using files::FileProblem;
    using files::FileTask;
    const std::optional<SheetFormat> format = SheetFormatOf(path);
    if (!format)
        return FileError{FileTask::ExportSheet, FileProblem::WrongSuffix, path, {}, {}};
    std::optional<QByteArray> bytes;
    switch (*format) {
    case SheetFormat::Pdf: bytes = PdfBytes(sheet); break;
    case SheetFormat::Odt: bytes = OdtBytes(sheet); break;
    case SheetFormat::Docx: bytes = DocxBytes(SheetModel(sheet)); break;
    }
    if (!bytes || bytes->isEmpty())
        return FileError{FileTask::ExportSheet, FileProblem::CannotRender, path, {}, {}};
    return files::WriteWholeFile(FileTask::ExportSheet, path, *bytes);
}

}  // namespace pitwell::sheet
