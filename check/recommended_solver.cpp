#include "recommended_solver.h"

#include "recommended_words.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <chrono>
#include <utility>

namespace pitwell::check {
namespace {

// Often enough to watch the count climb, seldom enough not to crowd the
// event loop of the thread that shows it.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

// The design, and the map of its ring: computing the map of a few thousand
// wells takes as long as the solve, so it is made on the worker too.
std::shared_ptr<const RecommendedOutcome> SolveWithMap(const DesignSteps& steps,
                                                       const CheckSettings& settings,
                                                       const SolveProgress& progress,
                                                       const std::atomic<bool>& cancel)
{
    auto outcome = std::make_shared<RecommendedOutcome>();
    outcome->design = SolveRecommendedDesign(steps, settings, progress);
    if (!outcome->design.Reason && !cancel.load()) {
        outcome->map = std::make_shared<const sheet::DrawdownMapSubject>(sheet::LayoutMapSubject(
            vocabulary::RecommendedCaption(), outcome->design.Basis, outcome->design.Layout));
    }
    return outcome;
}

}  // namespace

void PostToGuiThread(const QPointer<QObject>& receiver, std::function<void()> deliver)
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (application == nullptr)
        return;  // the application is ending: nobody is left to tell
    QMetaObject::invokeMethod(
        application,
        [receiver, deliver = std::move(deliver)] {
            if (!receiver)
                return;
            try {
                deliver();
            } catch (...) {
                // No exception may cross the event loop; what was shown stays.
            }
        },
        Qt::QueuedConnection);
}

QThreadPool& WorkerPool()
{
    static QPointer<QThreadPool> pool;
    if (pool.isNull())
        pool = new QThreadPool(QCoreApplication::instance());
    return *pool;
}

void RunOffThread(QObject* receiver, std::function<std::function<void()>()> work)
{
    WorkerPool().start([guard = QPointer<QObject>(receiver), work = std::move(work)] {
        std::function<void()> deliver;
        try {
            deliver = work();
        } catch (...) {
            return;  // no exception may end the worker's thread
        }
        if (deliver)
            PostToGuiThread(guard, std::move(deliver));
    });
}

RecommendedSolver::RecommendedSolver(const DesignSteps& steps, QObject* parent)
    : QObject(parent), steps_(std::make_shared<const DesignSteps>(steps))
{}

RecommendedSolver::~RecommendedSolver()
{
    CancelRunning();
}

void RecommendedSolver::CancelRunning()
{
    if (cancel_)
        cancel_->store(true);
    cancel_.reset();
}

void RecommendedSolver::Solve(const CheckSettings& settings)
{
    CancelRunning();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const unsigned generation = ++generation_;
    busy_ = true;
    trying_ = 0;
    // Read on the GUI thread only, after the guard: the worker copies both.
    RecommendedSolver* const solver = this;
    const QPointer<QObject> guard(this);
    RunOffThread(
        this,
        [solver, guard, generation, steps = steps_, settings, cancel = cancel_]() -> std::function<void()> {
            auto reported = std::chrono::steady_clock::now() - kProgressInterval;
            const SolveProgress progress = [&](std::size_t count) {
                if (cancel->load())
                    return false;
                const auto now = std::chrono::steady_clock::now();
                if (now - reported >= kProgressInterval) {
                    reported = now;
                    PostToGuiThread(guard,
                                    [solver, generation, count] { solver->Report(generation, count); });
                }
                return true;
            };
            std::shared_ptr<const RecommendedOutcome> outcome;
            try {
                outcome = SolveWithMap(*steps, settings, progress, *cancel);
            } catch (...) {
                outcome.reset();  // delivered as a failure, so that the solve ends
            }
            if (cancel->load())
                return {};
            return [solver, generation, outcome] { solver->Deliver(generation, outcome); };
        });
}

void RecommendedSolver::Report(unsigned generation, std::size_t count)
{
    if (generation != generation_ || !busy_)
        return;
    trying_ = count;
    emit Progress(count);
}

void RecommendedSolver::Deliver(unsigned generation, std::shared_ptr<const RecommendedOutcome> outcome)
{
    // A solve overtaken by a newer one just before it was cancelled.
    if (generation != generation_)
        return;
    busy_ = false;
    cancel_.reset();
    emit Solved(std::move(outcome));
}

}  // namespace pitwell::check
