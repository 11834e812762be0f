/*
 * Paints the whole frame itself, without the base class: the teal ground, then the border, then
 * the caption over it, each step covering part of the one before.
 */
#include "teal_frame.h"

#include "form1_layout.h"

#include <QFontMetrics>
#include <QPainter>

namespace pitwell::ui {
namespace {

constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 2;
const QColor kEtchShadow(128, 128, 128);
const QColor kEtchLight(255, 255, 255);

}  // namespace

TealFrame::TealFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{}

void TealFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kTeal);

    const QFontMetrics metrics(font());
    // The top edge runs through the caption's middle; one column and row are cut because drawRect
    // covers a pixel more than its size.
    const QRect border = rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(kEtchShadow);
    painter.drawRect(border.adjusted(0, 0, -1, -1));
    painter.setPen(kEtchLight);
    painter.drawRect(border.adjusted(1, 1, 0, 0));

    const QRect caption(kCaptionIndent, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding,
                        metrics.height());
    // Breaks the border's top edge behind the text.
    painter.fillRect(caption, kTeal);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}

}  // namespace pitwell::ui
