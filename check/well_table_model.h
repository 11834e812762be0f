// The wells of the design the check's map shows, one row each: J1 ... Jn
// in the ring's order, where each stands, its own drawdown s_w (the
// superposed drawdown with its own term at r_w) and the depth of the water
// in it, h_w + s_w. A depth below the filter's top is set in the colour of
// 不满足: the well would draw air.
#pragma once

#include "pitwell/recommended_design.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

namespace pitwell::check {

// A column heading's markup, beside its plain text (which screen readers
// read).
inline constexpr int kHeadingMarkupRole = Qt::UserRole + 1;

class WellTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit WellTableModel(QObject* parent = nullptr);

    // Wells whose levels are computed; `filterTopDepth` is what their
    // water depth is held against.
    void SetWells(std::shared_ptr<const std::vector<LayoutWell>> wells, double filterTopDepth);
    // Wells whose levels are not (yet) known: `missing` stands in their
    // cells.
    void SetPositions(std::vector<PlanPoint> positions, const QString& missing);

    // Whether x and y take typed values: the wells placed by hand, while
    // they are edited. A typed value is handed on by PositionTyped; the
    // table shows it once the wells are set again.
    void SetEditable(bool editable);

    int rowCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void PositionTyped(std::size_t row, PlanPoint to);

private:
    void Set(std::vector<PlanPoint> positions, std::shared_ptr<const std::vector<LayoutWell>> wells,
             double filterTopDepth, const QString& missing);
    QVariant Text(int row, int column) const;
    QVariant EditText(int row, int column) const;

    std::vector<PlanPoint> positions_;
    std::shared_ptr<const std::vector<LayoutWell>> wells_;  // null: levels not known
    double filterTopDepth_ = 0;
    QString missing_;
    bool editable_ = false;
};

}  // namespace pitwell::check
