#include "check_dialog.h"

#include "check_words.h"
#include "drawdown_map_widget.h"
#include "number_format.h"
#include "vocabulary.h"

#include <QAbstractTextDocumentLayout>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace pitwell::check {
namespace {

QString CheckNumber(double value)
{
    return vocabulary::NumberText(value, vocabulary::kStepPrecision);
}

// A heading's markup, beside its plain text (which screen readers read).
constexpr int kMarkupRole = Qt::UserRole + 1;

// Column headings set as the sheet sets them, symbols in italics and their
// subscripts lowered: each section's markup laid out as rich text on the
// style's own section.
class MarkupHeader : public QHeaderView {
public:
    explicit MarkupHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        // As the table's own header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        option.text.clear();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        QTextDocument document;
        Prepare(document, logicalIndex);
        const QSizeF size = document.size();
        painter->save();
        painter->setClipRect(rect);
        painter->translate(rect.left() + (rect.width() - size.width()) / 2,
                           rect.top() + (rect.height() - size.height()) / 2);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, option.palette.color(QPalette::ButtonText));
        document.documentLayout()->draw(painter, context);
        painter->restore();
    }

    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        QTextDocument document;
        Prepare(document, logicalIndex);
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        const QSize text = document.size().toSize();
        return {std::max(size.width(), text.width() + 2 * margin),
                std::max(size.height(), text.height() + margin)};
    }

private:
    void Prepare(QTextDocument& document, int logicalIndex) const
    {
        document.setDefaultFont(font());
        document.setDocumentMargin(0);
        document.setHtml(model()->headerData(logicalIndex, orientation(), kMarkupRole).toString());
    }
};

const VariantCheck& Design(const DesignCheck& check)
{
    return check.Of(CheckVariant::Design);
}

// A verdict inside a sentence: its words, bold, in its colour.
QString VerdictHtml(Verdict verdict)
{
    return QStringLiteral("<b style=\"color:%1\">%2</b>")
        .arg(VerdictColour(verdict).name(), VerdictWords(verdict));
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidgetItem* VerdictCell(Verdict verdict)
{
    QTableWidgetItem* item = Cell(VerdictWords(verdict), Qt::AlignCenter);
    item->setForeground(VerdictColour(verdict));
    QFont font = item->font();
    font.setBold(verdict == Verdict::NotSatisfied);
    item->setFont(font);
    return item;
}

// A table whose headings are markup.
QTableWidget* MakeTable(const QStringList& headings, int rows, const QString& name)
{
    auto* table = new QTableWidget(rows, static_cast<int>(headings.size()));
    table->setHorizontalHeader(new MarkupHeader(table));
    for (int column = 0; column < static_cast<int>(headings.size()); ++column) {
        const QString& markup = headings[column];
        auto* item = new QTableWidgetItem(QTextDocumentFragment::fromHtml(markup).toPlainText());
        item->setData(kMarkupRole, markup);
        table->setHorizontalHeaderItem(column, item);
    }
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control, as everywhere else;
    // the arrow keys move between its cells.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setAccessibleName(name);
    return table;
}

// Tall enough for every row, so that no table scrolls.
void FitRows(QTableWidget* table)
{
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setMinimumHeight(height);
    table->setMaximumHeight(height);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QLabel* Heading(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setBuddy(buddy);
    return label;
}

// A screen reader reads a label's text as its name; what the paragraph is
// goes into its description, so that the text itself is still read.
QLabel* Paragraph(const QString& html, const QString& description)
{
    auto* label = new QLabel(html);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAccessibleDescription(description);
    return label;
}

}  // namespace

QString VerdictWords(Verdict verdict)
{
    return vocabulary::VerdictWords(verdict);
}

QColor VerdictColour(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Satisfied: return {0, 120, 0};
    case Verdict::NotSatisfied: return {190, 0, 0};
    case Verdict::NotComputed: break;
    }
    return {100, 100, 100};
}

CheckDialog::CheckDialog(const DesignSteps& steps, std::shared_ptr<const DesignCheck> check, QWidget* parent)
    : QDialog(parent), check_(std::move(check))
{
    setObjectName(QStringLiteral("CheckDialog"));
    setWindowTitle(QStringLiteral("设计验算"));
    setSizeGripEnabled(true);

    const VariantCheck& design = Design(*check_);
    auto* conclusion = Paragraph(
        QStringLiteral(
            "<span style=\"font-size:large\">本设计验算结论：%1</span>　%2，基坑 %3 m × %4 m，要求降深 "
            "%5 = %6 m，%7 %8 = %9 m，")
                .arg(VerdictHtml(design.Overall), vocabulary::PaperTerm(check_->Type),
                     CheckNumber(check_->PitLength), CheckNumber(check_->PitWidth),
                     vocabulary::SymbolMarkup(Quantity::Drawdown), CheckNumber(check_->RequiredDrawdown),
                     vocabulary::PaperTerm(Quantity::InfluenceRadius),
                     vocabulary::SymbolMarkup(Quantity::InfluenceRadius),
                     CheckNumber(check_->InfluenceRadius)) +
            QStringLiteral("%1 口井。").arg(CheckNumber(design.WellCount)),
        QStringLiteral("验算结论"));
    conclusion->setObjectName(QStringLiteral("Conclusion"));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(MapPanel());
    splitter->addWidget(PointsPanel());
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(conclusion);
    layout->addWidget(splitter, 1);
    layout->addWidget(VariantsPanel());
    layout->addWidget(FindingsLabel(steps));
    layout->addWidget(NotesLabel());
    layout->addWidget(buttons);

    setTabOrder(map_, points_);
    setTabOrder(points_, variants_);
    setTabOrder(variants_, buttons->button(QDialogButtonBox::Close));
    map_->setFocus();

    QSize size(1000, 760);
    if (parent != nullptr && parent->screen() != nullptr)
        size = size.boundedTo(parent->screen()->availableSize() * 0.95);
    resize(size);
}

QWidget* CheckDialog::MapPanel()
{
    auto* panel = new QWidget;
    map_ = new DrawdownMapWidget(check_);
    map_->setObjectName(QStringLiteral("DrawdownMap"));
    readout_ = new QLabel(DrawdownMapWidget::ReadoutHint());
    readout_->setObjectName(QStringLiteral("Readout"));
    readout_->setAccessibleDescription(QStringLiteral("读数点降深"));
    readout_->setTextFormat(Qt::PlainText);
    connect(map_, &DrawdownMapWidget::ReadoutChanged, readout_, &QLabel::setText);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Heading(vocabulary::DrawdownMapCaption(), map_));
    layout->addWidget(map_, 1);
    layout->addWidget(readout_);
    return panel;
}

QWidget* CheckDialog::PointsPanel()
{
    const VariantCheck& design = Design(*check_);
    points_ = MakeTable(vocabulary::PointColumnHeadings(), static_cast<int>(kPitPointCount) + 1,
                        QStringLiteral("各点降深"));
    points_->setObjectName(QStringLiteral("PointsTable"));
    auto setRow = [&](int row, const QString& name, const std::optional<DrawdownPoint>& point) {
        points_->setItem(row, 0, Cell(name, Qt::AlignLeft | Qt::AlignVCenter));
        if (!point) {
            for (int column = 1; column < 4; ++column)
                points_->setItem(row, column, Cell(VerdictWords(Verdict::NotComputed), Qt::AlignCenter));
            return;
        }
        points_->setItem(row, 1, Cell(CheckNumber(point->X)));
        points_->setItem(row, 2, Cell(CheckNumber(point->Y)));
        points_->setItem(row, 3, Cell(vocabulary::PointDrawdown(*point)));
    };
    for (std::size_t i = 0; i < kPitPointCount; ++i) {
        const auto point = design.Points ? std::optional((*design.Points)[i]) : std::nullopt;
        setRow(static_cast<int>(i), vocabulary::PitPointCaption(static_cast<PitPoint>(i)), point);
    }
    const int leastRow = static_cast<int>(kPitPointCount);
    setRow(leastRow, vocabulary::LeastPointCaption(), design.Least);
    if (design.Least && design.Drawdown != Verdict::NotComputed) {
        QTableWidgetItem* least = points_->item(leastRow, 3);
        least->setForeground(VerdictColour(design.Drawdown));
        least->setToolTip(QStringLiteral("要求降深 %1 m，%2")
                              .arg(CheckNumber(check_->RequiredDrawdown), VerdictWords(design.Drawdown)));
    }
    FitRows(points_);

    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Heading(vocabulary::PointsTableCaption(), points_));
    layout->addWidget(points_);
    layout->addStretch(1);
    return panel;
}

void CheckDialog::FillVariantRow(int row, const vocabulary::VariantRow& texts)
{
    const auto number = [](const std::optional<double>& value) {
        return value ? Cell(CheckNumber(*value)) : Cell(VerdictWords(Verdict::NotComputed), Qt::AlignCenter);
    };
    variants_->setItem(row, 0, Cell(texts.caption, Qt::AlignLeft | Qt::AlignVCenter));
    variants_->setItem(row, 1, number(texts.totalInflow));
    variants_->setItem(row, 2, number(texts.totalFlow));
    variants_->setItem(row, 3, number(texts.wellCount));
    variants_->setItem(row, 4, number(texts.flowPerWell));
    variants_->setItem(row, 5, number(texts.leastDrawdown));
    variants_->setItem(row, 6, VerdictCell(texts.capacity));
    variants_->setItem(row, 7, VerdictCell(texts.yield));
    variants_->setItem(row, 8, VerdictCell(texts.drawdown));
    variants_->setItem(row, 9, VerdictCell(texts.overall));
    if (!texts.omitted.isEmpty()) {
        for (int column = 0; column < variants_->columnCount(); ++column)
            variants_->item(row, column)->setToolTip(texts.omitted);
    }
}

QWidget* CheckDialog::VariantsPanel()
{
    variants_ = MakeTable(vocabulary::VariantColumnHeadings(), static_cast<int>(kCheckVariantCount),
                          vocabulary::VariantsTableCaption());
    variants_->setObjectName(QStringLiteral("VariantsTable"));
    for (int row = 0; row < static_cast<int>(kCheckVariantCount); ++row)
        FillVariantRow(row, vocabulary::VariantRowOf(check_->Variants[static_cast<std::size_t>(row)]));
    FitRows(variants_);
    variants_->horizontalHeader()->setStretchLastSection(true);

    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Heading(vocabulary::VariantsTableCaption(), variants_));
    layout->addWidget(variants_);
    return panel;
}

QLabel* CheckDialog::FindingsLabel(const DesignSteps& steps)
{
    const QStringList lines = {vocabulary::CapacityLine(*check_, VerdictHtml),
                               vocabulary::YieldLine(*check_, steps, VerdictHtml),
                               vocabulary::DrawdownLine(*check_, VerdictHtml)};
    QLabel* label = Paragraph(QStringLiteral("<b>本设计</b><br>") + lines.join(QStringLiteral("<br>")),
                              QStringLiteral("本设计的验算"));
    label->setObjectName(QStringLiteral("Findings"));
    return label;
}

QLabel* CheckDialog::NotesLabel()
{
    QStringList items;
    // The design's own omission is told in its drawdown line.
    for (const QString& item : vocabulary::NoteItems(*check_, false))
        items << QStringLiteral("・") + item;
    const QString heading = vocabulary::NotesHeading();
    QLabel* label =
        Paragraph(heading + (items.isEmpty() ? QStringLiteral("：无。")
                                             : QStringLiteral("<br>") + items.join(QStringLiteral("<br>"))),
                  QStringLiteral("提示"));
    label->setObjectName(QStringLiteral("Notes"));
    return label;
}

CheckDialog* OpenCheckDialog(const files::Design& design, QWidget* parent)
{
    // Some ten thousand wells take the better part of a second.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    const DesignSteps steps = ComputeDesignSteps(files::InputsOf(design), design.type);
    auto check = std::make_shared<const DesignCheck>(CheckDesign(steps));
    auto* dialog = new CheckDialog(steps, std::move(check), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

}  // namespace pitwell::check
