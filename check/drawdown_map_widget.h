// The drawdown map on screen, drawn by the same code as on the sheet. The
// drawdown under the mouse, or under a probe the arrow keys move, is
// computed afresh from the wells (not read from the picture) and offered as
// a line of text.
#pragma once

#include "drawdown_map_figure.h"
#include "pitwell/design_check.h"

#include <QWidget>

#include <memory>
#include <optional>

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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The readout line for the point under the mouse or the probe, or the
    // hint when there is none.
    void ReadoutChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    double Unit() const;
    bool CanRead() const;
    void Read(std::optional<PlanPoint> point);
    void MoveProbe(double dx, double dy);

    std::shared_ptr<const sheet::DrawdownMapSubject> subject_;
    std::optional<PlanPoint> probe_;  // the keyboard's point
    bool probeShown_ = false;         // while focused and the keys, not the mouse, read last
};

}  // namespace pitwell::check
