// The drawdown map on screen, drawn by the same code as on the sheet. The
// drawdown under the mouse, or under a probe the arrow keys move, is
// computed afresh from the wells (not read from the picture) and offered as
// a line of text. In the editing mode the mouse and the keys move, add,
// remove and select wells; the widget only tells what was asked for, and
// the wells change when the dialog hands them back.
#pragma once

#include "drawdown_map_figure.h"
#include "pitwell/design_check.h"

#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace pitwell::check {

class DrawdownMapWidget : public QWidget {
    Q_OBJECT

public:
    // The design variant's map of `check`.
    DrawdownMapWidget(const std::shared_ptr<const DesignCheck>& check, QWidget* parent = nullptr);
    explicit DrawdownMapWidget(std::shared_ptr<const sheet::DrawdownMapSubject> subject,
                               QWidget* parent = nullptr);

    // Shows another design's map (本设计 or 推荐方案); the probe stays
    // where it was and the readout reads the new wells.
    void SetSubject(std::shared_ptr<const sheet::DrawdownMapSubject> subject);
    const sheet::DrawdownMapSubject& Subject() const { return *subject_; }

    // Where the map lies in the widget as it is now.
    sheet::DrawdownMapGeometry Geometry() const;
    // The line for a point of the plan: x, y and the drawdown there.
    QString ReadoutAt(PlanPoint point) const;
    // The text shown while no point is read.
    static QString ReadoutHint();

    // The editing mode: the wells as they now stand (their map may follow a
    // moment later), which of them is selected, and where the probe is.
    void SetEditing(bool editing);
    bool Editing() const { return editing_; }
    void SetEditWells(std::vector<PlanPoint> wells);
    void SelectWell(std::optional<std::size_t> index);
    std::optional<std::size_t> SelectedWell() const { return selected_; }
    std::optional<PlanPoint> Probe() const { return probe_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The readout line for the point under the mouse or the probe, or the
    // hint when there is none.
    void ReadoutChanged(const QString& text);

    // In the editing mode. A drag reports where the well is as it moves,
    // then once where it was let go (or, cut short by the mode's end, where
    // it was taken from); an arrow key once per press.
    void WellDragged(std::size_t index, PlanPoint to);
    void WellMoved(std::size_t index, PlanPoint from, PlanPoint to);
    void WellAdded(PlanPoint at);
    void WellRemoved(std::size_t index);
    void WellSelected(std::optional<std::size_t> index);
    // Esc: the mode is to end.
    void EditingEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    double Unit() const;
    bool CanRead() const;
    void Read(std::optional<PlanPoint> point);
    void MoveProbe(double dx, double dy);
    bool EditKey(QKeyEvent* event);
    void MoveSelected(double dx, double dy);
    void SelectNext(int step);
    void ChangeSelection(std::optional<std::size_t> index);
    std::optional<std::size_t> WellUnder(QPointF device) const;
    std::optional<PlanPoint> PlanUnder(QPointF device) const;
    void PaintEditing(QPainter& painter, const sheet::DrawdownMapGeometry& geometry) const;

    std::shared_ptr<const sheet::DrawdownMapSubject> subject_;
    std::optional<PlanPoint> probe_;  // the keyboard's point
    bool probeShown_ = false;         // while focused and the keys, not the mouse, read last

    bool editing_ = false;
    std::vector<PlanPoint> editWells_;
    std::optional<std::size_t> selected_;
    // The well the mouse holds: where it was taken from and where it is now.
    struct Drag {
        std::size_t index = 0;
        PlanPoint from;
        PlanPoint to;
        bool moved = false;
    };
    std::optional<Drag> drag_;
};

}  // namespace pitwell::check
