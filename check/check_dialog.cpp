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
#include <QAction>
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
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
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
// recommended design, then the wells placed by hand once there are any.
constexpr int kRecommendedRow = static_cast<int>(kCheckVariantCount);
constexpr int kCustomRow = kRecommendedRow + 1;

// A solve that ends sooner shows no busy indicator: it would only flicker.
constexpr int kBusyDelayMs = 100;

// Where the screen is low, the points table shrinks to this many rows
// (the least and the three named points above it) and scrolls.
constexpr int kPointRowsAtLeast = 4;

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

// All the rows where there is room; where the screen is low, the table
// may shrink to a few and scroll.
void FitRowsOrScroll(QTableWidget* table, int rowsAtLeast)
{
    FitRows(table);
    int least = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < std::min(rowsAtLeast, table->rowCount()); ++row)
        least += table->rowHeight(row);
    table->setMinimumHeight(least);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Texts that scroll where the screen is low, asking for no more height
// than they take at the width they have: a wrapped label's own guess is
// taller, and the dialog would give the map's height to empty lines.
class TextScrollArea : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        const QWidget* texts = widget();
        if (texts == nullptr || !texts->hasHeightForWidth())
            return QScrollArea::sizeHint();
        return {QScrollArea::sizeHint().width(),
                texts->heightForWidth(viewport()->width()) + 2 * frameWidth()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            updateGeometry();  // the texts wrap anew, to another height
    }
};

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

// One change of the wells placed by hand, undone and done again whole.
// Only the run of wells that differs is kept (the lists before and after
// are alike around it): a step on ten thousand wells keeps one or two, so
// that holding a key down does not fill the memory with copies of them.
class WellsEdit : public QUndoCommand {
public:
    using Wells = std::vector<PlanPoint>;
    using Apply = std::function<void(const Wells&)>;
    using Current = std::function<const Wells&()>;
    WellsEdit(const Wells& before, const Wells& after, Apply apply, Current current, const QString& text)
        : QUndoCommand(text), apply_(std::move(apply)), current_(std::move(current))
    {
        const std::size_t shorter = std::min(before.size(), after.size());
        while (at_ < shorter && before[at_] == after[at_])
            ++at_;
        std::size_t same = 0;
        while (at_ + same < shorter && before[before.size() - 1 - same] == after[after.size() - 1 - same])
            ++same;
        const auto run = [this, same](const Wells& wells) {
            return Wells(wells.begin() + static_cast<std::ptrdiff_t>(at_),
                         wells.end() - static_cast<std::ptrdiff_t>(same));
        };
        before_ = run(before);
        after_ = run(after);
    }
    void redo() override { Replace(before_, after_); }
    void undo() override { Replace(after_, before_); }

private:
    // The wells as they stand hold `from` at at_: it becomes `to`.
    void Replace(const Wells& from, const Wells& to)
    {
        Wells wells = current_();
        if (at_ + from.size() > wells.size())
            return;  // not the list this step was made on
        const auto start = wells.begin() + static_cast<std::ptrdiff_t>(at_);
        wells.erase(start, start + static_cast<std::ptrdiff_t>(from.size()));
        wells.insert(wells.begin() + static_cast<std::ptrdiff_t>(at_), to.begin(), to.end());
        apply_(wells);
    }

    std::size_t at_ = 0;
    Wells before_;
    Wells after_;
    Apply apply_;
    Current current_;
};

QString WellName(std::size_t index)
{
    return QStringLiteral("J%1").arg(index + 1);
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
      designMap_(NumberedDesignMap(*check_)), steps_(steps),
      typedFlow_(files::CheckSettingsOf(design).typedFlow)
{
    layoutChecker_ = new LayoutChecker(this);
    connect(layoutChecker_, &LayoutChecker::Checked, this, &CheckDialog::ShowCustom);
    connect(layoutChecker_, &LayoutChecker::Failed, this, &CheckDialog::CustomCheckFailed);
    undo_ = new QUndoStack(this);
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
    layout->addWidget(FindingsPanel(steps));
    layout->addWidget(buttons);

    // The standard keys, from anywhere in the dialog but a text box, which
    // undoes its own typing.
    QAction* undo = undo_->createUndoAction(this, QStringLiteral("撤销"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undo_->createRedoAction(this, QStringLiteral("重做"));
    redo->setShortcut(QKeySequence::Redo);
    addActions({undo, redo});

    ChainTabs(close);
    map_->setFocus();
    if (!design_.check.wells.empty())
        showCustom_->setChecked(true);  // a design with wells of its own shows them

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
    // A cell of the wells table still being typed into commits what it
    // holds as the dialog hides on its way out, when its wells (and perhaps
    // the window it would hand them to) are gone: nothing is edited now.
    disconnect(wellsModel_, nullptr, this, nullptr);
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
    chain.insert(chain.end(), {showDesign_, showRecommended_, showCustom_});
    chain.insert(chain.end(), editControls_.begin(), editControls_.end());
    chain.insert(chain.end(), {map_, points_, wells_, variants_, findingsArea_, close});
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
    layout->addWidget(EditBar());
    layout->addWidget(map_, 1);
    layout->addWidget(readout_);
    connect(map_, &DrawdownMapWidget::WellMoved, this,
            [this](std::size_t index, PlanPoint, PlanPoint to) { MoveWell(index, to); });
    connect(map_, &DrawdownMapWidget::WellDragged, this, [this](std::size_t index, PlanPoint to) {
        // The isolines follow the mouse; the change is one step when let go.
        std::vector<PlanPoint> wells = design_.check.wells;
        if (index < wells.size()) {
            wells[index] = to;
            CheckCustom(wells);
        }
    });
    connect(map_, &DrawdownMapWidget::WellAdded, this, &CheckDialog::AddWell);
    connect(map_, &DrawdownMapWidget::WellRemoved, this, &CheckDialog::RemoveWell);
    connect(map_, &DrawdownMapWidget::WellSelected, this, &CheckDialog::SelectWellRow);
    connect(map_, &DrawdownMapWidget::EditingEnded, this, [this] { editButton_->setChecked(false); });
    return panel;
}

// 编辑布井 and what goes with it: undo and redo, back to the ring, the flow
// per well typed or solved, and a line on the mouse and the keys.
QWidget* CheckDialog::EditBar()
{
    editButton_ = new QPushButton(QStringLiteral("编辑布井"));
    editButton_->setObjectName(QStringLiteral("EditWells"));
    editButton_->setCheckable(true);
    editButton_->setToolTip(QStringLiteral("以图中显示的方案为起点布井；Esc 或再按此按钮结束"));
    connect(editButton_, &QPushButton::toggled, this, &CheckDialog::ToggleEditing);
    auto* undo = new QToolButton;
    undo->setObjectName(QStringLiteral("UndoWells"));
    undo->setText(QStringLiteral("撤销"));
    undo->setToolTip(QStringLiteral("撤销（%1）")
                         .arg(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)));
    connect(undo, &QToolButton::clicked, undo_, &QUndoStack::undo);
    connect(undo_, &QUndoStack::canUndoChanged, undo, &QToolButton::setEnabled);
    undo->setEnabled(false);
    auto* redo = new QToolButton;
    redo->setObjectName(QStringLiteral("RedoWells"));
    redo->setText(QStringLiteral("重做"));
    redo->setToolTip(QStringLiteral("重做（%1）")
                         .arg(QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText)));
    connect(redo, &QToolButton::clicked, undo_, &QUndoStack::redo);
    connect(undo_, &QUndoStack::canRedoChanged, redo, &QToolButton::setEnabled);
    redo->setEnabled(false);
    restoreButton_ = new QPushButton(QStringLiteral("恢复为推荐方案"));
    restoreButton_->setObjectName(QStringLiteral("RestoreRing"));
    restoreButton_->setEnabled(false);
    connect(restoreButton_, &QPushButton::clicked, this, &CheckDialog::RestoreRing);

    flowBox_ = new QLineEdit(design_.check.flowPerWell);
    flowBox_->setObjectName(QStringLiteral("TypedFlow"));
    flowBox_->setMaxLength(files::kMaxInputTextLength);
    flowBox_->setPlaceholderText(QStringLiteral("求解"));
    flowBox_->setAccessibleName(vocabulary::TypedFlowCaption());
    flowBox_->setEnabled(!design_.check.wells.empty());  // the wells placed by hand's alone
    flowBox_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + 16);
    flowBox_->setToolTip(QStringLiteral("自定义布井各井的单井设计流量；留空时按最小降深达到要求求解"));
    // Read as typed, like the settings above it.
    connect(flowBox_, &QLineEdit::textEdited, this, &CheckDialog::FlowTyped);
    auto* flowLabel = new QLabel(QStringLiteral("%1：").arg(vocabulary::TypedFlowCaption()));
    flowLabel->setBuddy(flowBox_);
    flowProblem_ = new QLabel;
    flowProblem_->setObjectName(QStringLiteral("TypedFlowProblem"));
    flowProblem_->setStyleSheet(QStringLiteral("color:%1").arg(VerdictColour(Verdict::NotSatisfied).name()));
    flowProblem_->hide();

    editHint_ = new QLabel(QStringLiteral(
        "拖动井位移动；双击空白处加井；方向键移动选中的井 0.1 m（Shift 1 m）；Insert 在读数点加井；"
        "Delete 删除；PgUp\u2060/\u2060PgDn 选井；Esc 结束。"));  // joined: "PgUp/PgDn" is never split
    editHint_->setObjectName(QStringLiteral("EditHint"));
    editHint_->setWordWrap(true);
    editHint_->hide();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : {static_cast<QWidget*>(editButton_), static_cast<QWidget*>(undo),
                            static_cast<QWidget*>(redo), static_cast<QWidget*>(restoreButton_)})
        row->addWidget(widget);
    row->addSpacing(12);
    row->addWidget(flowLabel);
    row->addWidget(flowBox_);
    row->addWidget(new QLabel(QStringLiteral("m³/d")));
    row->addWidget(flowProblem_);
    row->addStretch(1);
    editControls_ = {editButton_, undo, redo, restoreButton_, flowBox_};

    auto* bar = new QWidget;
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(editHint_);
    return bar;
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
    showCustom_ = new QRadioButton(vocabulary::CustomLayoutCaption());
    showCustom_->setObjectName(QStringLiteral("ShowCustom"));
    showCustom_->setEnabled(!design_.check.wells.empty());
    group->addButton(showCustom_);
    connect(showCustom_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Show(Shown::Custom);
    });
    auto* layout = new QHBoxLayout(choice);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(showDesign_);
    layout->addWidget(showRecommended_);
    layout->addWidget(showCustom_);
    return choice;
}

QWidget* CheckDialog::PointsPanel()
{
    points_ = MakeTable(vocabulary::PointColumnHeadings(), static_cast<int>(kPitPointCount) + 1,
                        QStringLiteral("各点降深"));
    points_->setObjectName(QStringLiteral("PointsTable"));
    pointsHeading_ = Heading(vocabulary::PointsTableCaption(), points_);
    pointsHeading_->setObjectName(QStringLiteral("PointsHeading"));
    // Shrunk, it shows its last rows: the least, the row the verdict is
    // read from, stays in view.
    QScrollBar* scroll = points_->verticalScrollBar();
    connect(scroll, &QScrollBar::rangeChanged, scroll, [scroll](int, int last) { scroll->setValue(last); });
    ShowPoints();

    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pointsHeading_);
    layout->addWidget(points_);
    layout->addStretch(1);
    return panel;
}

// The named points and the least of the design the map shows, the least
// coloured by its verdict against that design's required drawdown.
void CheckDialog::ShowPoints()
{
    const VariantCheck& design = Design(*check_);
    QString caption;
    const std::optional<PitPointDrawdowns>* named = &design.Points;
    const std::optional<DrawdownPoint>* least = &design.Least;
    Verdict verdict = design.Drawdown;
    double required = check_->RequiredDrawdown;
    const auto shownLayout = [&](const QString& layoutCaption, const LayoutCheck& layout, double drawdown) {
        caption = layoutCaption;
        named = &layout.Points;
        least = &layout.Least;
        verdict = layout.Drawdown;
        required = drawdown;
    };
    if (shown_ == Shown::Custom && custom_ && basis_)
        shownLayout(vocabulary::CustomLayoutCaption(), custom_->layout, basis_->Required.Value);
    else if (shown_ == Shown::Recommended && recommended_ && recommended_->map)
        shownLayout(vocabulary::RecommendedCaption(), recommended_->design.Layout,
                    recommended_->design.Basis.Required.Value);
    pointsHeading_->setText(vocabulary::PointsTableCaption(caption));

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
        const auto point = *named ? std::optional((**named)[i]) : std::nullopt;
        setRow(static_cast<int>(i), vocabulary::PitPointCaption(static_cast<PitPoint>(i)), point);
    }
    const int leastRow = static_cast<int>(kPitPointCount);
    setRow(leastRow, vocabulary::LeastPointCaption(), *least);
    if (*least && verdict != Verdict::NotComputed) {
        QTableWidgetItem* item = points_->item(leastRow, 3);
        item->setForeground(VerdictColour(verdict));
        item->setToolTip(
            QStringLiteral("要求降深 %1 m，%2").arg(CheckNumber(required), VerdictWords(verdict)));
    }
    FitRowsOrScroll(points_, kPointRowsAtLeast);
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

    variantsHeading_ = Heading(vocabulary::VariantsTableCaption(), variants_);
    variantsHeading_->setObjectName(QStringLiteral("VariantsHeading"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(variantsHeading_);
    heading->addSpacing(12);
    heading->addWidget(busy_);
    heading->addStretch(1);
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    rulesNote_ = Paragraph(QString(), QStringLiteral("表中未列的验算项"));
    rulesNote_->setObjectName(QStringLiteral("LayoutRulesNote"));
    rulesNote_->hide();
    layout->addLayout(heading);
    layout->addWidget(variants_);
    layout->addWidget(rulesNote_);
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
    // Fitted by ShowWells, not by the header itself: that fits at every
    // change of a cell, measuring a thousand rows each time.
    // Rows alike: no row needs measuring, which some thousand would take.
    wells_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    wells_->verticalHeader()->setDefaultSectionSize(wells_->fontMetrics().height() + 6);
    // The wells table scrolls anyway: it has what the points table leaves,
    // and the points table gives way only once this is down to its heading
    // and two rows.
    wells_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    wells_->setMinimumHeight(wells_->horizontalHeader()->sizeHint().height() + 2 * wells_->frameWidth() +
                             2 * wells_->verticalHeader()->defaultSectionSize());
    connect(wells_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (shown_ == Shown::Custom && current.isValid())
                    map_->SelectWell(static_cast<std::size_t>(current.row()));
            });
    connect(wellsModel_, &WellTableModel::PositionTyped, this, [this](std::size_t row, PlanPoint to) {
        std::vector<PlanPoint> wells = design_.check.wells;
        if (row >= wells.size())
            return;
        wells[row] = to;
        Edit(std::move(wells), QStringLiteral("输入 %1 的坐标").arg(WellName(row)));
    });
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

// The findings and the notes under the table, scrolled where the screen is
// too low to show them with the map (the dialog then still fits on it).
QWidget* CheckDialog::FindingsPanel(const DesignSteps& steps)
{
    auto* texts = new QWidget;
    auto* layout = new QVBoxLayout(texts);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FindingsLabel(steps));
    customFindings_ = Paragraph(QString(), QStringLiteral("自定义布井的验算"));
    customFindings_->setObjectName(QStringLiteral("CustomFindings"));
    customFindings_->hide();
    layout->addWidget(customFindings_);
    layout->addWidget(NotesLabel());
    layout->addStretch(1);
    auto* scroll = new TextScrollArea;
    scroll->setObjectName(QStringLiteral("FindingsArea"));
    // In the tab chain, so that the keyboard scrolls it where it is cut.
    scroll->setAccessibleName(QStringLiteral("验算结果与提示"));
    findingsArea_ = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Three lines at the least, however low the screen.
    scroll->setMinimumHeight(3 * scroll->fontMetrics().lineSpacing());
    scroll->setWidget(texts);
    return scroll;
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

// What the table's columns leave unsaid of the layouts: their total flow
// and the wells' levels under the table, and the wells placed by hand in a paragraph of their
// own, every failing part named.
void CheckDialog::ShowLayoutFindings()
{
    const bool withCustom = custom_ && !design_.check.wells.empty();
    const QString caption = vocabulary::VariantsTableCaption(withCustom);
    variantsHeading_->setText(caption);
    variants_->setAccessibleName(caption);
    const RecommendedDesign* recommended = Recommended();
    const LayoutCheck* ring = recommended && !recommended->Reason ? &recommended->Layout : nullptr;
    const LayoutCheck* custom = withCustom ? &custom_->layout : nullptr;
    const QString rules =
        basis_ ? vocabulary::LayoutRulesNote(ring, custom, *basis_, vocabulary::TextForm::Markup) : QString();
    rulesNote_->setText(rules);
    rulesNote_->setVisible(!rules.isEmpty());
    if (custom)
        customFindings_->setText(QStringLiteral("<b>%1</b><br>").arg(vocabulary::CustomLayoutCaption()) +
                                 vocabulary::CustomLayoutConclusion(*custom, *basis_));
    customFindings_->setVisible(custom != nullptr);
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
    if (custom_) {
        items << vocabulary::CloseWellsNote(custom_->layout, vocabulary::TextForm::Markup);
        items << vocabulary::WellsOutOfReachNote(custom_->layout, vocabulary::TextForm::Markup);
    }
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
    // The panel holds the settings alone: the wells placed by hand and their
    // flow are as edited since the dialog opened, not as the panel got them.
    edited.check.wells = design_.check.wells;
    edited.check.flowPerWell = design_.check.flowPerWell;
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
    // The wells placed by hand are held against the new settings' drawdown.
    basis_ = std::make_shared<const LayoutBasis>(MakeLayoutBasis(steps_, read.settings));
    CheckCustom(design_.check.wells);
    requested_ = read.settings;
    solver_->Solve(read.settings);
    UpdateEditControls();
    busyDelay_->start();
}

void CheckDialog::ShowBusy()
{
    if (solver_->Busy())
        ShowTrying(solver_->Trying());
    else if (layoutChecker_->Busy())
        busyText_->setText(QStringLiteral("正在验算%1…").arg(vocabulary::CustomLayoutCaption()));
    else
        return;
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
    if (layoutChecker_->Busy())
        busyDelay_->start();
    if (!outcome) {
        UpdateEditControls();
        return;  // the solve failed outright: what was shown stays
    }
    recommended_ = std::move(outcome);
    FillVariantRow(kRecommendedRow, vocabulary::RecommendedRowOf(recommended_->design));
    FitRows(variants_);
    SpanSentences(variants_);
    notes_->setText(NotesMarkup());
    ShowLayoutFindings();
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
    UpdateEditControls();
    emit RecommendedShown();
}

// The map, its readout and probe, and the wells table follow the choice.
void CheckDialog::Show(Shown shown)
{
    shown_ = shown;
    const bool recommended = shown == Shown::Recommended && recommended_ && recommended_->map;
    const bool custom = shown == Shown::Custom && custom_;
    map_->SetSubject(custom ? custom_->map : recommended ? recommended_->map : designMap_);
    ShowPoints();
    // Only the wells placed by hand are edited: showing another design
    // ends the mode.
    if (shown != Shown::Custom && editButton_->isChecked())
        editButton_->setChecked(false);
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
    if (shown_ == Shown::Custom) {
        const std::vector<PlanPoint>& wells = design_.check.wells;
        wellsHeading_->setText(
            QStringLiteral("%1的降水井：%2 口")
                .arg(vocabulary::CustomLayoutCaption(),
                     vocabulary::NumberText(static_cast<double>(wells.size()), vocabulary::kAllDigits)));
        // The wells as they now stand; their levels once their check is in
        // (none where no flow is finite).
        if (custom_ && custom_->wells == wells && custom_->layout.Wells.size() == wells.size())
            wellsModel_->SetWells(
                std::shared_ptr<const std::vector<LayoutWell>>(custom_, &custom_->layout.Wells),
                basis_->FilterTopDepth);
        else
            wellsModel_->SetPositions(wells, custom_ && custom_->wells == wells
                                                 ? VerdictWords(Verdict::NotComputed)
                                                 : QStringLiteral("…"));
        // Setting other rows clears the table's selection: the map's stays.
        // On its row already, the current cell stays, and with it a cell
        // being typed into.
        const std::optional<std::size_t> selected = map_->SelectedWell();
        if (selected && wells_->currentIndex().row() != static_cast<int>(*selected))
            wells_->setCurrentIndex(wellsModel_->index(static_cast<int>(*selected), 0));
        return;
    }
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

bool CheckDialog::Editing() const
{
    return editButton_->isChecked();
}

// The wells of the design on the map: where editing starts from.
std::vector<PlanPoint> CheckDialog::WellsOfShownDesign() const
{
    if (shown_ == Shown::Recommended && recommended_ && recommended_->map) {
        std::vector<PlanPoint> wells;
        for (const LayoutWell& well : recommended_->design.Layout.Wells)
            wells.push_back(well.At);
        return wells;
    }
    return Design(*check_).Field.Wells;
}

// On: the wells placed by hand are edited, copied first from the design
// shown when there are none yet. Off: the map reads as before.
void CheckDialog::ToggleEditing(bool on)
{
    if (on && design_.check.wells.empty()) {
        std::vector<PlanPoint> wells = WellsOfShownDesign();
        if (wells.empty() || wells.size() > files::kMaxPlacedWells) {
            // Beyond the wells the check searches there are none to copy.
            const QSignalBlocker blocker(editButton_);
            editButton_->setChecked(false);
            return;
        }
        undo_->clear();
        SetCustomWells(wells);
    }
    map_->SetEditWells(design_.check.wells);
    map_->SetEditing(on);
    wellsModel_->SetEditable(on);
    wells_->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed
                               : QAbstractItemView::NoEditTriggers);
    editHint_->setVisible(on);
    if (on) {
        showCustom_->setChecked(true);
        map_->setFocus();
    }
}

// One step of undo; done at once. The wells stay finite, as their file
// keeps them.
void CheckDialog::Edit(std::vector<PlanPoint> after, const QString& what)
{
    const auto finite = [](const PlanPoint& well) { return std::isfinite(well.X) && std::isfinite(well.Y); };
    if (after == design_.check.wells || !std::all_of(after.begin(), after.end(), finite))
        return;
    undo_->push(new WellsEdit(
        design_.check.wells, after, [this](const std::vector<PlanPoint>& wells) { SetCustomWells(wells); },
        [this]() -> const std::vector<PlanPoint>& { return design_.check.wells; }, what));
}

// The wells placed by hand as they now are: handed to the window, drawn,
// listed and checked again.
void CheckDialog::SetCustomWells(const std::vector<PlanPoint>& wells)
{
    design_.check.wells = wells;
    emit SettingsChanged(design_.check);
    map_->SetEditWells(wells);
    showCustom_->setEnabled(!wells.empty());
    flowBox_->setEnabled(!wells.empty());
    if (wells.empty()) {
        // Undone back to none (恢复为推荐方案 undone): nothing of theirs stays.
        custom_.reset();
        variants_->setRowCount(kCustomRow);
        FitHeight(variants_);
        notes_->setText(NotesMarkup());
        ShowLayoutFindings();
        if (shown_ == Shown::Custom)
            showDesign_->setChecked(true);  // shows the design
        return;
    }
    CheckCustom(wells);
    if (shown_ != Shown::Custom)
        return;
    // Beyond the wells checked at once the check comes later and fits the
    // columns then: until it does, the rows only change. Fitted at every
    // change as well, a key held down on thousands of wells kept the window
    // from painting for seconds.
    if (layoutChecker_->Busy())
        FillWells();
    else
        ShowWells();
}

void CheckDialog::CheckCustom(const std::vector<PlanPoint>& wells)
{
    if (!basis_ || wells.empty())
        return;
    layoutChecker_->Check(basis_, wells, typedFlow_);
    if (layoutChecker_->Busy() && !busyDelay_->isActive() && !busy_->isVisible())
        busyDelay_->start();
}

void CheckDialog::ShowCustom(std::shared_ptr<const LayoutOutcome> outcome)
{
    if (!layoutChecker_->Busy() && !solver_->Busy()) {
        busyDelay_->stop();
        busy_->hide();
    }
    if (design_.check.wells.empty())
        return;  // a check of wells since undone
    custom_ = std::move(outcome);
    if (variants_->rowCount() <= kCustomRow)
        variants_->setRowCount(kCustomRow + 1);
    FillVariantRow(kCustomRow, vocabulary::CustomRowOf(custom_->layout, *basis_));
    FitRows(variants_);
    SpanSentences(variants_);
    notes_->setText(NotesMarkup());
    ShowLayoutFindings();
    if (shown_ == Shown::Custom) {
        map_->SetSubject(custom_->map);
        ShowPoints();
        ShowWells();
    }
}

// A check of the wells that could not be made: said in their row, and
// the busy line goes. The map keeps the last check made until the next.
void CheckDialog::CustomCheckFailed()
{
    if (!layoutChecker_->Busy() && !solver_->Busy()) {
        busyDelay_->stop();
        busy_->hide();
    }
    if (design_.check.wells.empty())
        return;
    if (variants_->rowCount() <= kCustomRow)
        variants_->setRowCount(kCustomRow + 1);
    vocabulary::VariantRow row;
    row.caption = vocabulary::CustomLayoutCaption();
    row.noDesign = QStringLiteral("验算未能完成（内存不足），可减少井数后再改动一次井位。");
    FillVariantRow(kCustomRow, row);
    FitRows(variants_);
    SpanSentences(variants_);
}

// The flow per well typed, or the box emptied for the solved flow; a
// text that is not a positive number is named and changes nothing.
void CheckDialog::FlowTyped()
{
    const QString text = flowBox_->text().trimmed();
    files::Design edited = design_;
    edited.check.flowPerWell = text;
    const files::ReadCheckSettings read = files::CheckSettingsOf(edited);
    const bool refused = !text.isEmpty() && !read.typedFlow;
    flowProblem_->setText(refused ? vocabulary::TypedFlowProblemSentence() : QString());
    flowProblem_->setVisible(refused);
    if (refused || text == design_.check.flowPerWell)
        return;
    design_.check.flowPerWell = text;
    typedFlow_ = read.typedFlow;
    emit SettingsChanged(design_.check);
    CheckCustom(design_.check.wells);
}

void CheckDialog::MoveWell(std::size_t index, PlanPoint to)
{
    std::vector<PlanPoint> wells = design_.check.wells;
    if (index >= wells.size())
        return;
    wells[index] = to;
    Edit(std::move(wells), QStringLiteral("移动 %1").arg(WellName(index)));
    SelectWellRow(index);
}

void CheckDialog::AddWell(PlanPoint at)
{
    std::vector<PlanPoint> wells = design_.check.wells;
    if (wells.size() >= files::kMaxPlacedWells)
        return;  // as many as a design file keeps
    wells.push_back(at);
    Edit(std::move(wells), QStringLiteral("加井 %1").arg(WellName(design_.check.wells.size())));
    map_->SelectWell(design_.check.wells.size() - 1);
    SelectWellRow(design_.check.wells.size() - 1);
}

// The wells after it move up one number. The last well stays: a design
// without wells has nothing to check.
void CheckDialog::RemoveWell(std::size_t index)
{
    std::vector<PlanPoint> wells = design_.check.wells;
    if (index >= wells.size() || wells.size() <= 1)
        return;
    wells.erase(wells.begin() + static_cast<std::ptrdiff_t>(index));
    Edit(std::move(wells), QStringLiteral("删除 %1").arg(WellName(index)));
    const std::size_t next = std::min(index, design_.check.wells.size() - 1);
    map_->SelectWell(next);
    SelectWellRow(next);
}

void CheckDialog::RestoreRing()
{
    if (!recommended_ || !recommended_->map)
        return;
    std::vector<PlanPoint> ring;
    for (const LayoutWell& well : recommended_->design.Layout.Wells)
        ring.push_back(well.At);
    Edit(std::move(ring), QStringLiteral("恢复为推荐方案"));
    showCustom_->setChecked(true);
}

// The map's selection shown in the wells table, and the table's in the map.
void CheckDialog::SelectWellRow(std::optional<std::size_t> index)
{
    if (shown_ != Shown::Custom)
        return;
    if (!index) {
        wells_->clearSelection();
        return;
    }
    const QModelIndex cell = wellsModel_->index(static_cast<int>(*index), 0);
    wells_->setCurrentIndex(cell);
    wells_->scrollTo(cell);
}

void CheckDialog::UpdateEditControls()
{
    // While a solve runs the ring shown is that of the settings before.
    restoreButton_->setEnabled(recommended_ && recommended_->map && !solver_->Busy());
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
