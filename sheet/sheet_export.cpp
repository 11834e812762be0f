#include "sheet_export.h"

#include "file_messages.h"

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
#include <QTextTable>

namespace pitwell::sheet {
namespace {

const QMarginsF kMarginsMm(25, 20, 20, 15);
constexpr double kFooterPoints = 24;

QString Saving(const QString& path)
{
    return QStringLiteral("无法导出计算书%1：").arg(files::QuotedPath(path));
}

bool KeptWithNext(const QTextBlock& block)
{
    return block.userState() == kSectionHeadingState || block.userState() == kCaptionState;
}

// The bottom of what a heading or a caption keeps with it: the next block,
// or the whole table that follows; through a run of headings and captions
// to what the last of them heads. Sets `last` to the group's last block.
double GroupBottom(QAbstractTextDocumentLayout& layout, QTextBlock block, QTextBlock& last)
{
    double bottom = layout.blockBoundingRect(block).bottom();
    while (KeptWithNext(block) && block.next().isValid()) {
        block = block.next();
        if (QTextTable* table = QTextCursor(block).currentTable()) {
            const QTextBlock end = table->lastCursorPosition().block();
            layout.blockBoundingRect(end);  // lays the table out
            last = end;
            return layout.frameBoundingRect(table).bottom();
        }
        bottom = layout.blockBoundingRect(block).bottom();
    }
    last = block;
    return bottom;
}

}  // namespace

void KeepHeadingsWithTheirSections(QTextDocument& document, double pageHeight)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const auto pageOf = [pageHeight](double y) { return static_cast<int>(y / pageHeight); };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!KeptWithNext(block) || !block.next().isValid())
            continue;
        QTextBlock last;
        const double top = layout->blockBoundingRect(block).top();
        const double bottom = GroupBottom(*layout, block, last);
        // A group taller than a page breaks anyway; moving it would only
        // leave a gap.
        if (pageOf(top) != pageOf(bottom - 1) && bottom - top <= pageHeight) {
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
        }
        block = last;
    }
}

namespace {

void PaintFooter(QPainter& painter, const QRectF& footer, int page, int pages)
{
    painter.save();
    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(font);
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("第 %1 页 共 %2 页").arg(page).arg(pages));
    painter.restore();
}

QString WritePdf(QSaveFile& file, const Sheet& sheet)
{
    QPdfWriter writer(&file);
    writer.setTitle(QStringLiteral("基坑管井降水计算书"));
    writer.setCreator(QStringLiteral("Pitwell"));
    writer.setResolution(300);
    if (!PaintSheet(sheet, writer))
        return QStringLiteral("无法生成 PDF。");
    return {};
}

QString WriteOdt(QSaveFile& file, const Sheet& sheet)
{
    const std::unique_ptr<QTextDocument> document = BuildSheetDocument(sheet, Figure::Picture);
    // The ODF writer closes its device when done, which a QSaveFile must
    // not be: the document is made in memory and written whole.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(document.get()))
        return QStringLiteral("无法生成 ODT 文档。");
    if (file.write(buffer.data()) != buffer.data().size())
        return files::WriteFailureCause(file.fileName(), file);
    return {};
}

}  // namespace

bool PaintSheet(const Sheet& sheet, QPagedPaintDevice& device)
{
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm, QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double unit = device.logicalDpiY() / 72.0;
    const QSizeF body(device.width(), device.height() - kFooterPoints * unit);

    const std::unique_ptr<QTextDocument> document = BuildSheetDocument(sheet, Figure::Vector, &device);
    document->setPageSize(body);
    KeepHeadingsWithTheirSections(*document, body.height());
    // The layout takes the changed breaks in lazily; lay it all out again
    // before counting the pages.
    document->markContentsDirty(0, document->characterCount());
    const int pages = document->pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        painter.save();
        painter.translate(0, -page * body.height());
        const QRectF clip(QPointF(0, page * body.height()), body);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        painter.setClipRect(clip);
        document->documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(document->defaultFont());
        PaintFooter(painter, QRectF(0, body.height(), body.width(), kFooterPoints * unit), page + 1, pages);
    }
    return painter.end();
}

QString ExportSheet(const QString& path, const Sheet& sheet)
{
    const std::optional<SheetFormat> format = SheetFormatOf(path);
    if (!format)
        return Saving(path) + QStringLiteral("文件名应以 .pdf 或 .odt 结尾。");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Saving(path) + files::WriteFailureCause(path, file);
    const QString error = *format == SheetFormat::Pdf ? WritePdf(file, sheet) : WriteOdt(file, sheet);
    if (!error.isEmpty()) {
        file.cancelWriting();
        return Saving(path) + error;
    }
    if (!file.commit())
        return Saving(path) + files::WriteFailureCause(path, file);
    return {};
}

}  // namespace pitwell::sheet
