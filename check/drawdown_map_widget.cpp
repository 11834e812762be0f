#include "drawdown_map_widget.h"

#include "number_format.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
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

// `value` rounded to a multiple of 1 / `per`. Far out (beyond some 1e302 m,
// typed into the table) the product leaves the range of a double, and a
// step of a centimetre is below the double's own: the value stays as it is.
double RoundedTo(double value, double per)
{
    const double rounded = std::round(value * per) / per;
    return std::isfinite(rounded) ? rounded : value;
}

// A well dragged lands on the centimetre: what the table and the file then
// show is what the engineer meant, not the mouse's sub-pixel position.
PlanPoint OnCentimetres(PlanPoint point)
{
    return {RoundedTo(point.X, 100), RoundedTo(point.Y, 100)};
}

// A key's step added to a position, clear of the binary fractions' noise
// (12.3 + 0.1 is 12.4, not 12.400000000000002), keeping what was typed to
// the micrometre.
double Stepped(double value, double step)
{
    return RoundedTo(value + step, 1e6);
}

// How near the mouse must come to a well to take it, in points.
constexpr double kGrabRadius = 6;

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

// Low enough that the check's dialog fits a 768-pixel screen.
QSize DrawdownMapWidget::minimumSizeHint() const
{
    return {320, 200};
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
    const sheet::DrawdownMapGeometry geometry = Geometry();
    painter.setRenderHint(QPainter::Antialiasing);
    if (editing_)
        PaintEditing(painter, geometry);
    if (!hasFocus())
        return;
    const double unit = Unit();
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

void DrawdownMapWidget::SetEditing(bool editing)
{
    editing_ = editing;
    // A drag cut short (Esc, the map's choice changed) puts the well back:
    // what was checked as it moved is checked again where it stands.
    if (drag_ && drag_->moved)
        emit WellDragged(drag_->index, drag_->from);
    drag_.reset();
    setCursor(editing ? Qt::PointingHandCursor : Qt::CrossCursor);
    update();
}

void DrawdownMapWidget::SetEditWells(std::vector<PlanPoint> wells)
{
    editWells_ = std::move(wells);
    if (selected_ && *selected_ >= editWells_.size())
        selected_ = editWells_.empty() ? std::nullopt : std::optional<std::size_t>(editWells_.size() - 1);
    update();
}

void DrawdownMapWidget::SelectWell(std::optional<std::size_t> index)
{
    selected_ = index && *index < editWells_.size() ? index : std::nullopt;
    update();
}

void DrawdownMapWidget::ChangeSelection(std::optional<std::size_t> index)
{
    SelectWell(index);
    emit WellSelected(selected_);
}

std::optional<PlanPoint> DrawdownMapWidget::PlanUnder(QPointF device) const
{
    const sheet::DrawdownMapGeometry geometry = Geometry();
    if (!(geometry.scale > 0))
        return std::nullopt;
    return geometry.ToPlan(device);
}

// The nearest well within reach of the mouse, the selected one first
// where wells stand on one another.
std::optional<std::size_t> DrawdownMapWidget::WellUnder(QPointF device) const
{
    const sheet::DrawdownMapGeometry geometry = Geometry();
    if (!(geometry.scale > 0))
        return std::nullopt;
    const double reach = kGrabRadius * Unit();
    std::optional<std::size_t> nearest;
    double nearestDistance = reach;
    for (std::size_t i = 0; i < editWells_.size(); ++i) {
        const QPointF at = geometry.ToDevice(editWells_[i]);
        const double distance = std::hypot(at.x() - device.x(), at.y() - device.y());
        if (distance < nearestDistance || (distance <= reach && selected_ == i)) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void DrawdownMapWidget::mousePressEvent(QMouseEvent* event)
{
    if (!editing_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const std::optional<std::size_t> well = WellUnder(event->position());
    ChangeSelection(well);
    if (well)
        drag_ = Drag{*well, editWells_[*well], editWells_[*well], false};
    event->accept();
}

void DrawdownMapWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!drag_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Drag drag = *drag_;
    drag_.reset();
    if (drag.moved && !(drag.to == drag.from))
        emit WellMoved(drag.index, drag.from, drag.to);
    update();
    event->accept();
}

// Double-clicking an empty spot adds a well there; on a well it only
// selects it (the press did).
void DrawdownMapWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!editing_ || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    if (!WellUnder(event->position())) {
        if (const std::optional<PlanPoint> at = PlanUnder(event->position()))
            emit WellAdded(OnCentimetres(*at));
    }
    event->accept();
}

void DrawdownMapWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (drag_) {
        const sheet::DrawdownMapGeometry geometry = Geometry();
        // Held on the map: off it, the well waits where it was last.
        const std::optional<PlanPoint> at = geometry.ToPlan(event->position());
        if (at) {
            const PlanPoint to = OnCentimetres(*at);
            if (!(to == drag_->to)) {
                drag_->to = to;
                drag_->moved = true;
                emit WellDragged(drag_->index, to);
            }
        }
        Read(at);
        update();
        return;
    }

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
    if (editing_ && EditKey(event)) {
        event->accept();
        return;
    }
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

namespace pitwell::check {

// The editing mode's keys: the arrows move the selected well (0.1 m, with
// Shift 1 m; with none selected they move the probe, as outside the mode),
// Insert adds a well at the probe, Delete removes the selected one, Page
// Up and Page Down select the well before and after, Esc ends the mode.
bool DrawdownMapWidget::EditKey(QKeyEvent* event)
{
    const double step = event->modifiers().testFlag(Qt::ShiftModifier) ? 1.0 : 0.1;
    const bool moving = selected_.has_value() && !drag_;
    switch (event->key()) {
    case Qt::Key_Left:
        if (!moving)
            return false;
        MoveSelected(-step, 0);
        return true;
    case Qt::Key_Right:
        if (!moving)
            return false;
        MoveSelected(step, 0);
        return true;
    case Qt::Key_Up:
        if (!moving)
            return false;
        MoveSelected(0, -step);
        return true;
    case Qt::Key_Down:
        if (!moving)
            return false;
        MoveSelected(0, step);
        return true;
    case Qt::Key_Insert:
        emit WellAdded(probe_.value_or(PlanPoint{subject_->pitLength / 2, subject_->pitWidth / 2}));
        return true;
    case Qt::Key_Delete:
        if (selected_ && !drag_)
            emit WellRemoved(*selected_);
        return true;
    case Qt::Key_PageDown: SelectNext(1); return true;
    case Qt::Key_PageUp: SelectNext(-1); return true;
    case Qt::Key_Escape: emit EditingEnded(); return true;
    default: return false;
    }
}

void DrawdownMapWidget::MoveSelected(double dx, double dy)
{
    const PlanPoint from = editWells_[*selected_];
    const PlanPoint to{dx != 0 ? Stepped(from.X, dx) : from.X, dy != 0 ? Stepped(from.Y, dy) : from.Y};
    emit WellMoved(*selected_, from, to);
}

// Round the list: after the last comes J1 again.
void DrawdownMapWidget::SelectNext(int step)
{
    if (editWells_.empty())
        return;
    const auto count = static_cast<std::ptrdiff_t>(editWells_.size());
    std::ptrdiff_t next = step > 0 ? 0 : count - 1;
    if (selected_)
        next = (static_cast<std::ptrdiff_t>(*selected_) + step + count) % count;
    ChangeSelection(static_cast<std::size_t>(next));
}

// The selected well ringed in the highlight colour; a well being dragged
// drawn where the mouse holds it, tied to where it was taken from.
void DrawdownMapWidget::PaintEditing(QPainter& painter, const sheet::DrawdownMapGeometry& geometry) const
{
    if (!(geometry.scale > 0))
        return;
    const double unit = Unit();
    const QColor highlight = palette().color(QPalette::Highlight);
    painter.setBrush(Qt::NoBrush);
    if (drag_ && drag_->moved) {
        painter.setPen(QPen(highlight, 1 * unit, Qt::DashLine));
        painter.drawLine(geometry.ToDevice(drag_->from), geometry.ToDevice(drag_->to));
        painter.setPen(QPen(highlight, 2 * unit));
        painter.drawEllipse(geometry.ToDevice(drag_->to), 4 * unit, 4 * unit);
    }
    if (selected_ && *selected_ < editWells_.size()) {
        const PlanPoint at = drag_ && drag_->index == *selected_ ? drag_->to : editWells_[*selected_];
        painter.setPen(QPen(highlight, 2 * unit));
        painter.drawEllipse(geometry.ToDevice(at), 6 * unit, 6 * unit);
    }
}

}  // namespace pitwell::check
