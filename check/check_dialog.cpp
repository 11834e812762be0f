#include "check_dialog.h"

#include "check_settings_panel.h"
#include "check_words.h"
#include "drawdown_map_widget.h"
#include "number_format.h"
#include "recommended_solver.h"
#include "recommended_words.h"
#include "vocabulary.h"
#include "well_table_model.h"

#include <QAbstractTextDocumentLayout>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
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
constexpr int kMarkupRole = kHeadingMarkupRole;

// The rows of the variants table: the three checked variants, then the
// recommended design.
constexpr int kRecommendedRow = static_cast<int>(kCheckVariantCount);

// A solve that ends sooner shows no busy indicator: it would only flicker.
constexpr int kBusyDelayMs = 100;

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

// The design's map, its wells numbered as the wells table numbers them.
std::shared_ptr<const sheet::DrawdownMapSubject> NumberedDesignMap(const DesignCheck& check)
{
    return std::make_shared<const sheet::DrawdownMapSubject>(sheet::DesignMapSubject(check));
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
void FitHeight(QTableWidget* table)
{
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setMinimumHeight(height);
    table->setMaximumHeight(height);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void FitRows(QTableWidget* table)
{
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    FitHeight(table);
}

// A row without numbers (the recommended design's, when there is none)
// holds the sentence saying why, in markup, in its second cell; once the
// columns are fitted to the numbers of the other rows, the sentence is laid
// across all but the first, wrapped to their width.
void SpanSentences(QTableWidget* table)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem* item = table->item(row, 1);
        const QString markup = item != nullptr ? item->data(kMarkupRole).toString() : QString();
        if (markup.isEmpty())
            continue;
        const int columns = table->columnCount() - 1;
        table->setSpan(row, 1, 1, columns);
        auto* sentence = new QLabel(markup);
        sentence->setObjectName(QStringLiteral("NoDesign"));
        sentence->setTextFormat(Qt::RichText);
        sentence->setWordWrap(true);
        sentence->setContentsMargins(4, 2, 4, 2);
        table->setCellWidget(row, 1, sentence);
        int width = 0;
        for (int column = 1; column <= columns; ++column)
            width += table->columnWidth(column);
        table->setRowHeight(row, std::max(table->rowHeight(row), sentence->heightForWidth(width)));
    }
    FitHeight(table);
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

CheckDialog::CheckDialog(const files::Design& design, const DesignSteps& steps,
                         std::shared_ptr<const DesignCheck> check, QWidget* parent)
    : QDialog(parent), design_(design), type_(design.type), check_(std::move(check)),
      designMap_(NumberedDesignMap(*check_))
{
    setObjectName(QStringLiteral("CheckDialog"));
    setWindowTitle(QStringLiteral("设计验算"));
    setSizeGripEnabled(true);

    const VariantCheck& variant = Design(*check_);
    auto* conclusion = Paragraph(
        QStringLiteral(
            "<span style=\"font-size:large\">本设计验算结论：%1</span>　%2，基坑 %3 m × %4 m，要求降深 "
            "%5 = %6 m，%7 %8 = %9 m，")
                .arg(VerdictHtml(variant.Overall), vocabulary::PaperTerm(check_->Type),
                     CheckNumber(check_->PitLength), CheckNumber(check_->PitWidth),
                     vocabulary::SymbolMarkup(Quantity::Drawdown), CheckNumber(check_->RequiredDrawdown),
                     vocabulary::PaperTerm(Quantity::InfluenceRadius),
                     vocabulary::SymbolMarkup(Quantity::InfluenceRadius),
                     CheckNumber(check_->InfluenceRadius)) +
            QStringLiteral("%1 口井。").arg(CheckNumber(variant.WellCount)),
        QStringLiteral("验算结论"));
    conclusion->setObjectName(QStringLiteral("Conclusion"));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(MapPanel());
    splitter->addWidget(TablesPanel());
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(conclusion);
    layout->addWidget(SettingsPanel());
    layout->addWidget(splitter, 1);
    layout->addWidget(VariantsPanel());
    layout->addWidget(FindingsLabel(steps));
    layout->addWidget(NotesLabel());
    layout->addWidget(buttons);

    ChainTabs(close);
    map_->setFocus();

    QSize size(1100, 900);
    if (parent != nullptr && parent->screen() != nullptr)
        size = size.boundedTo(parent->screen()->availableSize() * 0.95);
    resize(size);

    ComputeDesignWells(steps);
    StartSolving(steps);
}

QWidget* CheckDialog::SettingsPanel()
{
    settings_ = new CheckSettingsPanel(design_.check);
    auto* box = new QGroupBox(QStringLiteral("推荐方案的设计参数"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(settings_);
    return box;
}

// Beside the map: the points of the design, the wells of the design shown.
QWidget* CheckDialog::TablesPanel()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PointsPanel());
    layout->addWidget(WellsPanel(), 1);
    return panel;
}

// The first solve, for the design's own settings, and one for every
// accepted change after.
void CheckDialog::StartSolving(const DesignSteps& steps)
{
    solver_ = new RecommendedSolver(steps, this);
    connect(solver_, &RecommendedSolver::Progress, this, &CheckDialog::ShowTrying);
    connect(solver_, &RecommendedSolver::Solved, this, &CheckDialog::ShowRecommended);
    busyDelay_ = new QTimer(this);
    busyDelay_->setSingleShot(true);
    busyDelay_->setInterval(kBusyDelayMs);
    connect(busyDelay_, &QTimer::timeout, this, &CheckDialog::ShowBusy);
    connect(settings_, &CheckSettingsPanel::Edited, this, &CheckDialog::SettingsEdited);
    SettingsEdited();
}

// The workers still running stop at their next look at the flag; what
// they would deliver finds the dialog gone.
CheckDialog::~CheckDialog()
{
    if (designWellsCancel_)
        designWellsCancel_->store(true);
}

const RecommendedDesign* CheckDialog::Recommended() const
{
    return recommended_ ? &recommended_->design : nullptr;
}

bool CheckDialog::Solving() const
{
    return solver_->Busy();
}

// Settings, map choice, map, points, wells, variants, 关闭: as they stand,
// top to bottom and left to right.
void CheckDialog::ChainTabs(QWidget* close)
{
    std::vector<QWidget*> chain = settings_->Controls();
    chain.insert(chain.end(), {showDesign_, showRecommended_, map_, points_, wells_, variants_, close});
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

QWidget* CheckDialog::MapPanel()
{
    auto* panel = new QWidget;
    map_ = new DrawdownMapWidget(designMap_);
    map_->setObjectName(QStringLiteral("DrawdownMap"));
    readout_ = new QLabel(DrawdownMapWidget::ReadoutHint());
    readout_->setObjectName(QStringLiteral("Readout"));
    readout_->setAccessibleDescription(QStringLiteral("读数点降深"));
    readout_->setTextFormat(Qt::PlainText);
    connect(map_, &DrawdownMapWidget::ReadoutChanged, readout_, &QLabel::setText);
    auto* heading = new QHBoxLayout;
    // The map's caption names the design it shows; the heading the choice.
    heading->addWidget(Heading(QStringLiteral("降深等值线图"), map_));
    heading->addSpacing(12);
    heading->addWidget(MapChoice());
    heading->addStretch(1);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(heading);
    layout->addWidget(map_, 1);
    layout->addWidget(readout_);
    return panel;
}

// 本设计 or 推荐方案: two options beside the map's heading, the arrow keys
// moving between them. 推荐方案 is offered once there is one to show.
QWidget* CheckDialog::MapChoice()
{
    auto* choice = new QWidget;
    choice->setObjectName(QStringLiteral("MapChoice"));
    choice->setAccessibleName(QStringLiteral("图中显示的方案"));
    showDesign_ = new QRadioButton(vocabulary::VariantCaption(CheckVariant::Design));
    showDesign_->setObjectName(QStringLiteral("ShowDesign"));
    showRecommended_ = new QRadioButton(vocabulary::RecommendedCaption());
    showRecommended_->setObjectName(QStringLiteral("ShowRecommended"));
    showRecommended_->setEnabled(false);
    showDesign_->setChecked(true);
    auto* group = new QButtonGroup(choice);
    group->addButton(showDesign_);
    group->addButton(showRecommended_);
    connect(showDesign_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Show(Shown::Design);
    });
    connect(showRecommended_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Show(Shown::Recommended);
    });
    auto* layout = new QHBoxLayout(choice);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(showDesign_);
    layout->addWidget(showRecommended_);
    return choice;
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
    variants_->removeCellWidget(row, 1);
    if (variants_->columnSpan(row, 1) > 1)
        variants_->setSpan(row, 1, 1, 1);
    variants_->setItem(row, 0, Cell(texts.caption, Qt::AlignLeft | Qt::AlignVCenter));
    if (!texts.noDesign.isEmpty()) {
        const QString plain = QTextDocumentFragment::fromHtml(texts.noDesign).toPlainText();
        for (int column = 1; column < variants_->columnCount(); ++column)
            variants_->setItem(row, column, Cell(QString()));
        QTableWidgetItem* sentence = variants_->item(row, 1);
        sentence->setData(kMarkupRole, texts.noDesign);
        sentence->setData(Qt::AccessibleTextRole, plain);
        sentence->setToolTip(plain);
        return;
    }
    const auto number = [](const std::optional<double>& value) {
        return value ? Cell(CheckNumber(*value)) : Cell(VerdictWords(Verdict::NotComputed), Qt::AlignCenter);
    };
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
    variants_ = MakeTable(vocabulary::VariantColumnHeadings(), kRecommendedRow + 1,
                          vocabulary::VariantsTableCaption());
    variants_->setObjectName(QStringLiteral("VariantsTable"));
    for (int row = 0; row < kRecommendedRow; ++row)
        FillVariantRow(row, vocabulary::VariantRowOf(check_->Variants[static_cast<std::size_t>(row)]));
    // Until the first solve ends: the row's caption, its cells empty.
    variants_->setItem(kRecommendedRow, 0,
                       Cell(vocabulary::RecommendedCaption(), Qt::AlignLeft | Qt::AlignVCenter));
    for (int column = 1; column < variants_->columnCount(); ++column)
        variants_->setItem(kRecommendedRow, column, Cell(QString()));
    FitRows(variants_);

    busy_ = new QWidget;
    busy_->setObjectName(QStringLiteral("Busy"));
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);  // a solve's length is not known beforehand
    bar->setMaximumWidth(120);
    bar->setMaximumHeight(busy_->fontMetrics().height());
    bar->setTextVisible(false);
    busyText_ = new QLabel;
    busyText_->setObjectName(QStringLiteral("BusyText"));
    auto* busyLayout = new QHBoxLayout(busy_);
    busyLayout->setContentsMargins(0, 0, 0, 0);
    busyLayout->addWidget(bar);
    busyLayout->addWidget(busyText_);
    busy_->hide();

    auto* heading = new QHBoxLayout;
    heading->addWidget(Heading(vocabulary::VariantsTableCaption(), variants_));
    heading->addSpacing(12);
    heading->addWidget(busy_);
    heading->addStretch(1);
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(heading);
    layout->addWidget(variants_);
    return panel;
}

QWidget* CheckDialog::WellsPanel()
{
    wellsModel_ = new WellTableModel(this);
    wells_ = new QTableView;
    wells_->setObjectName(QStringLiteral("WellsTable"));
    wells_->setModel(wellsModel_);
    wells_->setHorizontalHeader(new MarkupHeader(wells_));
    wells_->verticalHeader()->hide();
    wells_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wells_->setSelectionMode(QAbstractItemView::SingleSelection);
    wells_->setTabKeyNavigation(false);
    wells_->setWordWrap(false);
    wells_->setAccessibleName(QStringLiteral("各井降深与水位"));
    wells_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Rows alike: no row needs measuring, which some thousand would take.
    wells_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    wells_->verticalHeader()->setDefaultSectionSize(wells_->fontMetrics().height() + 6);
    wellsHeading_ = Heading(QString(), wells_);
    wellsHeading_->setObjectName(QStringLiteral("WellsHeading"));
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wellsHeading_);
    layout->addWidget(wells_, 1);
    ShowWells();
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
    notes_ = Paragraph(NotesMarkup(), QStringLiteral("提示"));
    notes_->setObjectName(QStringLiteral("Notes"));
    return notes_;
}

// The check's notes, and the recommended design's where they apply: the
// excavation depth raising its drawdown, the confined incomplete well
// checked as the complete one.
QString CheckDialog::NotesMarkup() const
{
    // The design's own omission is told in its drawdown line.
    QStringList items = vocabulary::NoteItems(*check_, false);
    if (const RecommendedDesign* recommended = Recommended()) {
        const LayoutBasis& basis = recommended->Basis;
        if (recommended->Reason != NoDesign::InvalidSettings && basis.Required.ExceedsTyped) {
            items << vocabulary::RaisedDrawdownNote(basis.Required, basis.WaterTableDepth,
                                                    recommended->Settings, vocabulary::TextForm::Markup);
            items << vocabulary::VariantsAgainstRaisedDrawdown(*check_, basis.Required,
                                                               vocabulary::TextForm::Markup);
        }
        if (!recommended->Reason)
            items << vocabulary::IncompleteAsCompleteNote(type_, vocabulary::TextForm::Markup);
    }
    items.removeAll(QString());
    for (QString& item : items)
        item.prepend(QStringLiteral("・"));
    const QString heading = vocabulary::NotesHeading();
    return heading + (items.isEmpty() ? QStringLiteral("：无。")
                                      : QStringLiteral("<br>") + items.join(QStringLiteral("<br>")));
}

void CheckDialog::SettingsEdited()
{
    try {
        ApplySettings();
    } catch (...) {
        // No exception may cross the event loop; the settings stay as they were.
    }
}

// A setting typed or chosen: refused values are shown and change nothing
// else; accepted ones go to the window and, when they change what is
// solved, start a new solve.
void CheckDialog::ApplySettings()
{
    files::Design edited = design_;
    edited.check = settings_->Texts();
    const files::ReadCheckSettings read = files::CheckSettingsOf(edited);
    settings_->ShowProblems(read.problems);
    if (!read.problems.empty()) {
        // Nothing solved yet (the design came with a refused value): the
        // row says why there is nothing.
        if (!recommended_ && !requested_) {
            RecommendedDesign refused;
            refused.Settings = read.settings;
            refused.Reason = NoDesign::InvalidSettings;
            FillVariantRow(kRecommendedRow, vocabulary::RecommendedRowOf(refused));
            FitRows(variants_);
            SpanSentences(variants_);
        }
        return;
    }
    if (!(edited.check == design_.check)) {
        design_.check = edited.check;
        emit SettingsChanged(design_.check);
    }
    if (requested_ == read.settings)
        return;
    requested_ = read.settings;
    solver_->Solve(read.settings);
    busyDelay_->start();
}

void CheckDialog::ShowBusy()
{
    if (!solver_->Busy())
        return;
    ShowTrying(solver_->Trying());
    busy_->show();
}

void CheckDialog::ShowTrying(std::size_t count)
{
    busyText_->setText(
        count == 0 ? QStringLiteral("正在求解推荐方案…")
                   : QStringLiteral("正在求解推荐方案：试算 %1 口井…")
                         .arg(vocabulary::NumberText(static_cast<double>(count), vocabulary::kAllDigits)));
}

void CheckDialog::ShowRecommended(std::shared_ptr<const RecommendedOutcome> outcome)
{
    busyDelay_->stop();
    busy_->hide();
    if (!outcome)
        return;  // the solve failed outright: what was shown stays
    recommended_ = std::move(outcome);
    FillVariantRow(kRecommendedRow, vocabulary::RecommendedRowOf(recommended_->design));
    FitRows(variants_);
    SpanSentences(variants_);
    notes_->setText(NotesMarkup());
    const bool found = recommended_->map != nullptr;
    showRecommended_->setEnabled(found);
    showRecommended_->setToolTip(
        found ? QString()
              : QTextDocumentFragment::fromHtml(
                    vocabulary::NoDesignSentence(recommended_->design, vocabulary::TextForm::Markup))
                    .toPlainText());
    if (shown_ == Shown::Recommended && !found)
        showDesign_->setChecked(true);  // shows the design
    else
        Show(shown_);
    emit RecommendedShown();
}

// The map, its readout and probe, and the wells table follow the choice.
void CheckDialog::Show(Shown shown)
{
    shown_ = shown;
    const bool recommended = shown == Shown::Recommended && recommended_ && recommended_->map;
    map_->SetSubject(recommended ? recommended_->map : designMap_);
    ShowWells();
}

void CheckDialog::ShowWells()
{
    FillWells();
    // As wide as its columns, so that none is cut off beside the map.
    wells_->resizeColumnsToContents();
    wells_->setMinimumWidth(wells_->horizontalHeader()->length() + 2 * wells_->frameWidth() +
                            wells_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void CheckDialog::FillWells()
{
    const bool recommended = shown_ == Shown::Recommended && recommended_ && recommended_->map;
    if (recommended) {
        const RecommendedDesign& design = recommended_->design;
        wellsHeading_->setText(
            QStringLiteral("%1的降水井：%2 口，另设备用井 %3 口")
                .arg(vocabulary::RecommendedCaption(),
                     vocabulary::NumberText(static_cast<double>(design.WellCount), vocabulary::kAllDigits),
                     vocabulary::NumberText(static_cast<double>(design.StandbyCount),
                                            vocabulary::kAllDigits)));
        wellsModel_->SetWells(
            std::shared_ptr<const std::vector<LayoutWell>>(recommended_, &design.Layout.Wells),
            design.Basis.FilterTopDepth);
        return;
    }
    const VariantCheck& design = Design(*check_);
    wellsHeading_->setText(
        QStringLiteral("%1的降水井：%2 口")
            .arg(vocabulary::VariantCaption(CheckVariant::Design), CheckNumber(design.WellCount)));
    if (designWells_) {
        wellsModel_->SetWells(designWells_, filterTopDepth_);
        return;
    }
    // Beyond the wells the check searches, their levels are not computed
    // either; below, they are on their way.
    const bool computed = designWellsCancel_ != nullptr;
    wellsModel_->SetPositions(design.Field.Wells,
                              computed ? QStringLiteral("…") : VerdictWords(Verdict::NotComputed));
}

// Each well's own drawdown and water level at the design's flow per well,
// as CheckLayout gives them for a typed flow (without its least search,
// which the check has made): some thousand wells take a while, so on a
// worker.
void CheckDialog::ComputeDesignWells(const DesignSteps& steps)
{
    const VariantCheck& design = Design(*check_);
    const LayoutBasis basis = MakeLayoutBasis(steps, CheckSettings{});
    filterTopDepth_ = basis.FilterTopDepth;
    if (design.Field.Wells.empty() || !(static_cast<double>(design.Field.Wells.size()) <= kMaxSearchedWells))
        return;
    designWellsCancel_ = std::make_shared<std::atomic<bool>>(false);
    RunOffThread(this,
                 [dialog = this, field = design.Field, waterTableDepth = basis.WaterTableDepth,
                  filterTop = basis.FilterTopDepth, cancel = designWellsCancel_]() -> std::function<void()> {
                     auto wells = std::make_shared<std::vector<LayoutWell>>();
                     wells->reserve(field.Wells.size());
                     for (const PlanPoint& at : field.Wells) {
                         if (cancel->load())
                             return {};
                         const DrawdownPoint own = DrawdownAt(field, at);
                         LayoutWell well;
                         well.At = at;
                         well.Drawdown = own.Drawdown;
                         well.Drained = own.Drained;
                         well.LevelDepth = waterTableDepth + own.Drawdown;
                         well.LevelHolds = well.LevelDepth <= filterTop;
                         wells->push_back(well);
                     }
                     return
                         [dialog, wells = std::shared_ptr<const std::vector<LayoutWell>>(std::move(wells))] {
                             dialog->designWells_ = wells;
                             dialog->ShowWells();
                         };
                 });
    ShowWells();
}

CheckDialog* OpenCheckDialog(const files::Design& design, QWidget* parent)
{
    // Some ten thousand wells take the better part of a second.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    const DesignSteps steps = ComputeDesignSteps(files::InputsOf(design), design.type);
    auto check = std::make_shared<const DesignCheck>(CheckDesign(steps));
    auto* dialog = new CheckDialog(design, steps, std::move(check), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

}  // namespace pitwell::check
