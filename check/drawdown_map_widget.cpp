#include "drawdown_map_widget.h"

#include "number_format.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace pitwell::check {
namespace {

// Positions and the least drawdown to the centimetre; the reading under
// the mouse to the millimetre.
QString Metres(double value)
{
    return vocabulary::NumberText(value, vocabulary::kConclusionLength);
}

// What a screen reader says about the map: whose it is, its one finding,
// and how to read other points.
QString Summary(const sheet::DrawdownMapSubject& subject)
{
    QString summary = subject.name + QStringLiteral("：");
    if (subject.least) {
        summary +=
            QStringLiteral("基坑内最小降深 %1 m，位于 x = %2 m，y = %3 m；要求降深 %4 m。")
                .arg(Metres(subject.least->Drawdown), Metres(subject.least->X), Metres(subject.least->Y),
                     vocabulary::NumberText(subject.requiredDrawdown, vocabulary::kStepPrecision));
    }
    return summary + QStringLiteral("用方向键移动读数点，读数显示在图下方。");
}

}  // namespace

DrawdownMapWidget::DrawdownMapWidget(const std::shared_ptr<const DesignCheck>& check, QWidget* parent)
    : DrawdownMapWidget(std::make_shared<const sheet::DrawdownMapSubject>(sheet::DesignMapSubject(*check)),
                        parent)
{}

DrawdownMapWidget::DrawdownMapWidget(std::shared_ptr<const sheet::DrawdownMapSubject> subject,
                                     QWidget* parent)
    : QWidget(parent), subject_(std::move(subject))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("降深等值线图"));
    setAccessibleDescription(Summary(*subject_));
}

void DrawdownMapWidget::SetSubject(std::shared_ptr<const sheet::DrawdownMapSubject> subject)
{
    subject_ = std::move(subject);
    setAccessibleDescription(Summary(*subject_));
    // A reading of the old wells would be wrong for the new ones.
    Read(probeShown_ ? probe_ : std::nullopt);
    update();
}

QSize DrawdownMapWidget::sizeHint() const
{
    return {560, 400};
}

QSize DrawdownMapWidget::minimumSizeHint() const
{
    return {320, 220};
}

double DrawdownMapWidget::Unit() const
{
    return logicalDpiX() / 72.0;
}

sheet::DrawdownMapGeometry DrawdownMapWidget::Geometry() const
{
    return sheet::LayOutDrawdownMap(QRectF(rect()), *subject_, Unit(), this);
}

QString DrawdownMapWidget::ReadoutHint()
{
    return QStringLiteral("将鼠标移到图上，或在图上用方向键移动读数点，读取该点的降深。");
}

QString DrawdownMapWidget::ReadoutAt(PlanPoint point) const
{
    const DrawdownPoint drawdown = DrawdownAt(subject_->field, point);
    return QStringLiteral("x = %1 m，y = %2 m：降深 s = %3 m%4")
        .arg(Metres(point.X), Metres(point.Y),
             vocabulary::NumberText(drawdown.Drawdown, vocabulary::kReadoutDrawdown),
             drawdown.Drained ? QStringLiteral("（疏干）") : QString());
}

// Beyond the wells the check computes, the field has no wells to sum.
bool DrawdownMapWidget::CanRead() const
{
    return !subject_->field.Wells.empty() && Geometry().scale > 0;
}

void DrawdownMapWidget::Read(std::optional<PlanPoint> point)
{
    emit ReadoutChanged(point && CanRead() ? ReadoutAt(*point) : ReadoutHint());
}

void DrawdownMapWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    sheet::DrawDrawdownMap(painter, QRectF(rect()), *subject_, Unit());
    if (!hasFocus())
        return;
    const sheet::DrawdownMapGeometry geometry = Geometry();
    const double unit = Unit();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen frame(palette().color(QPalette::Highlight), 1.5 * unit, Qt::DotLine);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(unit, unit, -unit, -unit));
    if (probeShown_ && probe_ && CanRead()) {
        const QPointF at = geometry.ToDevice(*probe_);
        painter.setPen(QPen(Qt::black, 1.2 * unit));
        painter.drawLine(at - QPointF(8 * unit, 0), at + QPointF(8 * unit, 0));
        painter.drawLine(at - QPointF(0, 8 * unit), at + QPointF(0, 8 * unit));
        painter.drawEllipse(at, 3 * unit, 3 * unit);
    }
}

void DrawdownMapWidget::mouseMoveEvent(QMouseEvent* event)
{
    const sheet::DrawdownMapGeometry geometry = Geometry();
    const QPointF at = event->position();
    const std::optional<PlanPoint> under = geometry.ToPlan(at);
    Read(under);
    // The mouse reads now: the probe's cross would point elsewhere.
    if (under && probeShown_) {
        probeShown_ = false;
        update();
    }
}

// Back to the probe's reading when the map has the keyboard.
void DrawdownMapWidget::leaveEvent(QEvent*)
{
    probeShown_ = hasFocus();
    Read(probeShown_ ? probe_ : std::nullopt);
    update();
}

void DrawdownMapWidget::focusInEvent(QFocusEvent* event)
{
    if (!probe_)
        probe_ = PlanPoint{subject_->pitLength / 2, subject_->pitWidth / 2};
    probeShown_ = true;
    Read(probe_);
    update();
    QWidget::focusInEvent(event);
}

void DrawdownMapWidget::focusOutEvent(QFocusEvent* event)
{
    Read(std::nullopt);
    update();
    QWidget::focusOutEvent(event);
}

// The arrow keys move the probe by a fortieth of the map, with Ctrl by a
// two-hundredth; Home brings it back to the pit's centre. Other keys (Tab,
// Esc) go on to the dialog.
void DrawdownMapWidget::keyPressEvent(QKeyEvent* event)
{
    const double step = event->modifiers().testFlag(Qt::ControlModifier) ? 1.0 / 200 : 1.0 / 40;
    switch (event->key()) {
    case Qt::Key_Left: MoveProbe(-step, 0); break;
    case Qt::Key_Right: MoveProbe(step, 0); break;
    case Qt::Key_Up: MoveProbe(0, -step); break;
    case Qt::Key_Down: MoveProbe(0, step); break;
    case Qt::Key_Home:
        probe_ = PlanPoint{subject_->pitLength / 2, subject_->pitWidth / 2};
        MoveProbe(0, 0);
        break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

// Moves the probe by fractions of the map's extent, kept on the map.
void DrawdownMapWidget::MoveProbe(double dx, double dy)
{
    const sheet::DrawdownMapGeometry geometry = Geometry();
    if (!(geometry.scale > 0))
        return;
    const QRectF& plan = geometry.plan;
    PlanPoint probe = probe_.value_or(PlanPoint{subject_->pitLength / 2, subject_->pitWidth / 2});
    probe.X = std::clamp(probe.X + dx * plan.width(), plan.left(), plan.right());
    probe.Y = std::clamp(probe.Y + dy * plan.height(), plan.top(), plan.bottom());
    probe_ = probe;
    probeShown_ = true;
    Read(probe_);
    update();
}

}  // namespace pitwell::check
