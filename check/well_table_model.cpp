#include "well_table_model.h"

#include "check_dialog.h"
#include "check_words.h"
#include "number_format.h"
#include "recommended_words.h"
#include "vocabulary.h"

#include <QColor>
#include <QStringList>
#include <QTextDocumentFragment>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace pitwell::check {
namespace {

enum Column { kNumber, kX, kY, kOwnDrawdown, kLevelDepth, kColumnCount };

QString Number(double value)
{
    return vocabulary::NumberText(value, vocabulary::kStepPrecision);
}

const QStringList& HeadingMarkup()
{
    static const QStringList headings = vocabulary::WellColumnHeadings();
    return headings;
}

}  // namespace

WellTableModel::WellTableModel(QObject* parent) : QAbstractTableModel(parent)
{}

void WellTableModel::SetWells(std::shared_ptr<const std::vector<LayoutWell>> wells, double filterTopDepth)
{
    std::vector<PlanPoint> positions;
    positions.reserve(wells->size());
    for (const LayoutWell& well : *wells)
        positions.push_back(well.At);
    Set(std::move(positions), std::move(wells), filterTopDepth, QString());
}

void WellTableModel::SetPositions(std::vector<PlanPoint> positions, const QString& missing)
{
    Set(std::move(positions), nullptr, filterTopDepth_, missing);
}

// As many rows as before change in place: a cell being typed into, the
// current cell and the scroll stay as they are when a check comes in
// (which with thousands of wells is some seconds after the change). Only
// the rows that moved are told whole, so that an editor on another row
// keeps what is being typed.
void WellTableModel::Set(std::vector<PlanPoint> positions,
                         std::shared_ptr<const std::vector<LayoutWell>> wells, double filterTopDepth,
                         const QString& missing)
{
    if (positions.size() != positions_.size()) {
        beginResetModel();
        positions_ = std::move(positions);
        wells_ = std::move(wells);
        filterTopDepth_ = filterTopDepth;
        missing_ = missing;
        endResetModel();
        return;
    }
    std::size_t first = positions.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (!(positions[i] == positions_[i])) {
            first = std::min(first, i);
            last = i;
        }
    }
    positions_ = std::move(positions);
    wells_ = std::move(wells);
    filterTopDepth_ = filterTopDepth;
    missing_ = missing;
    if (positions_.empty())
        return;
    emit dataChanged(index(0, kOwnDrawdown), index(rowCount() - 1, kLevelDepth));
    if (first <= last)
        emit dataChanged(index(static_cast<int>(first), 0), index(static_cast<int>(last), kColumnCount - 1));
}

void WellTableModel::SetEditable(bool editable)
{
    editable_ = editable;
    if (!positions_.empty())
        emit dataChanged(index(0, kX), index(rowCount() - 1, kY));
}

Qt::ItemFlags WellTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (editable_ && (index.column() == kX || index.column() == kY))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// A coordinate read by the window's rule (the number at the start of the
// text); a text without one, or a number that is not finite, is refused
// and the cell keeps its value (an emptied cell is no well at 0).
bool WellTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.row() >= rowCount())
        return false;
    const QString text = value.toString().trimmed();
    if (text == EditText(index.row(), index.column()).toString())
        return true;  // left as it was
    const std::optional<double> typed = LeadingNumber(text.toStdString());
    if (!typed || !std::isfinite(*typed))
        return false;
    PlanPoint to = positions_[static_cast<std::size_t>(index.row())];
    (index.column() == kX ? to.X : to.Y) = *typed;
    emit PositionTyped(static_cast<std::size_t>(index.row()), to);
    return true;
}

int WellTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(positions_.size());
}

int WellTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant WellTableModel::Text(int row, int column) const
{
    const PlanPoint& at = positions_[static_cast<std::size_t>(row)];
    switch (column) {
    case kNumber: return QStringLiteral("J%1").arg(row + 1);
    case kX: return Number(at.X);
    case kY: return Number(at.Y);
    default: break;
    }
    if (!wells_)
        return missing_;
    const LayoutWell& well = (*wells_)[static_cast<std::size_t>(row)];
    if (column == kOwnDrawdown)
        return vocabulary::PointDrawdown(DrawdownPoint{well.At.X, well.At.Y, well.Drawdown, well.Drained});
    return Number(well.LevelDepth);
}

// A coordinate to edit with every digit it has, so that a cell left as
// it was changes nothing.
QVariant WellTableModel::EditText(int row, int column) const
{
    const PlanPoint& at = positions_[static_cast<std::size_t>(row)];
    if (column == kX)
        return QString::fromStdString(FormatNumber(at.X));
    if (column == kY)
        return QString::fromStdString(FormatNumber(at.Y));
    return Text(row, column);
}

QVariant WellTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount)
        return {};
    const bool levelFails = wells_ && index.column() == kLevelDepth &&
                            !(*wells_)[static_cast<std::size_t>(index.row())].LevelHolds;
    switch (role) {
    case Qt::DisplayRole: return Text(index.row(), index.column());
    case Qt::EditRole: return EditText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(index.column() == kNumber || (!wells_ && index.column() >= kOwnDrawdown)
                                       ? Qt::Alignment(Qt::AlignCenter)
                                       : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole: return levelFails ? QVariant(VerdictColour(Verdict::NotSatisfied)) : QVariant();
    case Qt::ToolTipRole:
        return levelFails
                   ? QVariant(QStringLiteral("井内水位低于滤管顶（埋深 %1 m）").arg(Number(filterTopDepth_)))
                   : QVariant();
    default: return {};
    }
}

QVariant WellTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString& markup = HeadingMarkup()[section];
    if (role == kHeadingMarkupRole)
        return markup;
    if (role == Qt::DisplayRole)
        return QTextDocumentFragment::fromHtml(markup).toPlainText();
    return {};
}

}  // namespace pitwell::check
