/*
 * Checks a layout and draws up its map, inline or on a worker. Check parks a request while a
 * worker runs, otherwise Start computes it; both routes end in Deliver, which emits the result and
 * starts the parked request. The worker touches no members, so they need no lock.
 */
#include "layout_checker.h"

#include "recommended_solver.h"
#include "recommended_words.h"

#include <utility>

namespace pitwell::check {

std::shared_ptr<const LayoutOutcome> CheckWells(const LayoutBasis& basis, std::vector<PlanPoint> wells,
                                                TypedFlow typed)
{
    auto outcome = std::make_shared<LayoutOutcome>();
    outcome->wells = wells;
    outcome->layout = CheckLayout(basis, std::move(wells), typed);
    outcome->map = std::make_shared<const sheet::DrawdownMapSubject>(
        sheet::LayoutMapSubject(vocabulary::CustomLayoutCaption(), basis, outcome->layout));
    return outcome;
}

void LayoutChecker::Check(std::shared_ptr<const LayoutBasis> basis, std::vector<PlanPoint> wells,
                          TypedFlow typed)
{
    Request request{std::move(basis), std::move(wells), typed};
    if (running_) {
        pending_ = std::move(request);  // replaces an older one still waiting
        return;
    }
    Start(std::move(request));
}

void LayoutChecker::Start(Request request)
{
    const unsigned generation = ++generation_;
    // A check that throws is delivered as nothing: reported, and the next
    // one starts.
    const auto checked = [](const CheckFunction& check, Request& request) {
        // RunOffThread delivers nothing for work that throws: without this catch running_ would
        // stay true and later requests would wait forever.
        try {
            return check(*request.basis, std::move(request.wells), request.typed);
        } catch (...) {
            return std::shared_ptr<const LayoutOutcome>();
        }
    };
    // With 200 wells the signal comes before Check returns; 201 go to the worker.
    if (request.wells.size() <= kWellsCheckedAtOnce) {
        Deliver(generation, checked(check_, request));
        return;
    }
    running_ = true;
    RunOffThread(this,
                 [checker = this, check = check_, checked, generation,
                  request = std::move(request)]() mutable -> std::function<void()> {
                     std::shared_ptr<const LayoutOutcome> outcome = checked(check, request);
                     return [checker, generation, outcome] { checker->Deliver(generation, outcome); };
                 });
}

void LayoutChecker::Deliver(unsigned generation, std::shared_ptr<const LayoutOutcome> outcome)
{
    if (generation != generation_)
        return;
    // Cleared before the signals, so that a slot calling Check can start at once.
    running_ = false;
    // Shown even when a newer change waits: during a long drag the map
    // then follows a step behind instead of standing still.
    if (outcome)
        emit Checked(std::move(outcome));
    else
        emit Failed();
    // If such a slot started a worker, the waiting request is left for that worker's Deliver.
    if (pending_ && !running_) {
        Request next = std::move(*pending_);
        // Emptied first, since Start may deliver inline and would find the request again.
        pending_.reset();
        Start(std::move(next));
    }
}

}  // namespace pitwell::check
