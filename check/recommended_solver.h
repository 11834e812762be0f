// The recommended design solved off the GUI thread, so that the check's
// dialog keeps answering while some thousand wells are tried. One solve at
// a time: a newer one cancels the one before, and so does the solver's end
// (the dialog closing); a cancelled solve's result is never delivered. The
// GUI thread never waits for a worker.
#pragma once

#include "drawdown_map_figure.h"
#include "pitwell/recommended_design.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

namespace pitwell::check {

// A solve's result: the design, and its map when there is a design.
struct RecommendedOutcome {
    RecommendedDesign design;
    std::shared_ptr<const sheet::DrawdownMapSubject> map;
};

// A worker's stop sign, shared by the GUI thread that sets it and the
// worker that reads it.
using CancelFlag = std::shared_ptr<std::atomic<bool>>;

// Runs `deliver` on the GUI thread, unless `receiver` is gone by then;
// callable from any thread. The guard is made on the GUI thread: a worker
// only copies it, never reads the object.
void PostToGuiThread(const QPointer<QObject>& receiver, std::function<void()> deliver);
// The pool the check's long work runs in, the application's child (so
// that the application waits for it when it ends). It is not Qt's global
// pool: Qt's painting hands pieces of a large fill to the global pool and
// waits for them on the GUI thread, so a solve holding that pool's threads
// would freeze every repaint until it ended. Made on first use, on the GUI
// thread.
QThreadPool& WorkerPool();
// Runs `work` on a worker of that pool. What it returns runs back on the
// GUI thread, unless `receiver` is gone by then. An exception leaving
// `work` delivers nothing.
void RunOffThread(QObject* receiver, std::function<std::function<void()>()> work);

class RecommendedSolver : public QObject {
    Q_OBJECT

public:
    explicit RecommendedSolver(const DesignSteps& steps, QObject* parent = nullptr);
    ~RecommendedSolver() override;

    // Starts solving for `settings`, cancelling the solve before.
    void Solve(const CheckSettings& settings);
    // Whether a solve started and its result has not come yet.
    bool Busy() const { return busy_; }
    // The count being tried, as last reported.
    std::size_t Trying() const { return trying_; }

signals:
    // The count being tried, at most some twenty times a second.
    void Progress(std::size_t count);
    // The latest solve's result; null when the solve failed outright.
    void Solved(std::shared_ptr<const RecommendedOutcome> outcome);

private:
    void Report(unsigned generation, std::size_t count);
    void Deliver(unsigned generation, std::shared_ptr<const RecommendedOutcome> outcome);
    void CancelRunning();

    std::shared_ptr<const DesignSteps> steps_;
    CancelFlag cancel_;
    unsigned generation_ = 0;
    bool busy_ = false;
    std::size_t trying_ = 0;
};

}  // namespace pitwell::check
