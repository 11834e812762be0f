// Wells placed by hand (自定义布井) checked as they change. A few hundred
// wells are checked at once, on the GUI thread, so that a drag shows its
// isolines as the well moves; more are checked on a worker, one at a time:
// a change made while one runs waits, and only the newest of those waiting
// is checked next (those between are dropped), so the window never falls
// behind the engineer's hand.
#pragma once

#include "drawdown_map_figure.h"
#include "pitwell/recommended_design.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pitwell::check {

// One check of the wells: the layout and its map.
struct LayoutOutcome {
    std::vector<PlanPoint> wells;  // as they were handed in
    LayoutCheck layout;
    std::shared_ptr<const sheet::DrawdownMapSubject> map;
};

// Up to this many wells a change is checked on the GUI thread: a hundred
// take about 10 ms with their map.
inline constexpr std::size_t kWellsCheckedAtOnce = 200;

// The check and map of `wells`, as the dialog and the sheet show them.
std::shared_ptr<const LayoutOutcome> CheckWells(const LayoutBasis& basis, std::vector<PlanPoint> wells,
                                                TypedFlow typed);

class LayoutChecker : public QObject {
    Q_OBJECT

public:
    using CheckFunction = std::function<std::shared_ptr<const LayoutOutcome>(
        const LayoutBasis& basis, std::vector<PlanPoint> wells, TypedFlow typed)>;

    // `check` is CheckWells but where a test makes it fail.
    explicit LayoutChecker(QObject* parent = nullptr, CheckFunction check = CheckWells)
        : QObject(parent), check_(std::move(check))
    {}

    // Checks `wells` against `basis` (the settings' required drawdown),
    // pumping the typed flow, or the solved one when absent.
    void Check(std::shared_ptr<const LayoutBasis> basis, std::vector<PlanPoint> wells, TypedFlow typed);
    // Whether a check has been asked for and its result has not come yet.
    bool Busy() const { return running_ || pending_.has_value(); }

signals:
    // The newest check's result, or a newer one's; never an older one
    // after a newer.
    void Checked(std::shared_ptr<const LayoutOutcome> outcome);
    // The newest check could not be made (it ran out of memory); the
    // checker is free for the next.
    void Failed();

private:
    struct Request {
        std::shared_ptr<const LayoutBasis> basis;
        std::vector<PlanPoint> wells;
        TypedFlow typed;
    };
    void Start(Request request);
    void Deliver(unsigned generation, std::shared_ptr<const LayoutOutcome> outcome);

    CheckFunction check_;
    std::optional<Request> pending_;  // asked for while a worker ran
    bool running_ = false;
    unsigned generation_ = 0;
};

}  // namespace pitwell::check
