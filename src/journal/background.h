#pragma once

// The journal's database work, off the window's thread. Each job connects on its own with the
// window's settings (a connection belongs to the thread that opened it) and hands what it found
// back to the window's thread; meanwhile the window repaints and says what it waits for.

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;

namespace kiosk {
class Connection;
class Connection;
}  // namespace kiosk

namespace kiosk::journal {

// The owner stopped waiting: a job that writes rolls back when it sees it.
class Cancelled : public std::runtime_error {
  public:
    Cancelled() : std::runtime_error("cancelled") {}
};

// Read by the job between its statements, from its own thread.
class CancelFlag {
  public:
    bool Raised() const noexcept { return flag_->load(); }
    void ThrowIfRaised() const {
        if (Raised())
            throw Cancelled();
    }

  private:
    friend class Background;
    std::shared_ptr<std::atomic_bool> flag_ = std::make_shared<std::atomic_bool>(false);
};

class Background : public QObject {
    Q_OBJECT

  public:
    // What a job found, applied on the window's thread (guarded) unless the wait was cancelled.
    using Then = std::function<void()>;
    using Work = std::function<Then(Connection& connection, const CancelFlag& cancel)>;
    // A job's error, on the window's thread; by default shown as the error it is.
    using Failed = std::function<void(std::exception_ptr error)>;
    // Tells the window how far a job got, from the job's thread.
    using Report = std::function<void(qint64 done, qint64 total)>;

    // `settings`: the connection whose database the jobs use; it outlives this object.
    Background(const Connection& settings, QWidget* window);
    // Waits for the jobs still running (cancelled ones roll back).
    ~Background() override;

    // Starts a job, or queues it behind the one waited for. `waitingFor` is shown meanwhile
    // (nothing is, for a job the owner need not see). `settings`: another database than the
    // window's, for a job that tries it.
    void Run(const QString& waitingFor, bool cancellable, Work work, Failed failed = {},
             const Connection* settings = nullptr);
    // Starts a job at once on a thread of its own, beside the queue and not waited for (nothing
    // is shown, nothing queues behind it); what it found is applied when it ends, errors shown.
    void RunBeside(Work work);
    // The reporter a job's work calls to show its progress.
    Report Progress();
    bool Waiting() const noexcept { return waiting_ != nullptr; }
    // Stops waiting at once: the job's result is dropped when it ends, and the jobs queued
    // behind it are dropped too.
    void Cancel();
    // Whether any job still runs, a cancelled one too, or one beside the queue has not yet had
    // what it found applied.
    bool Running() const;
    // Runs `job` on a thread of its own and keeps the window's events going until it ends
    // (true) or the owner cancels, where `cancellable` (false; the job then ends on its own):
    // for connecting, which may hold up to the login time-out, and for a dialog's reads.
    bool WaitFor(const QString& waitingFor, std::function<void()> job, bool cancellable = true);
    // Blocks until every job has ended: for the end of the program and for tests.
    void WaitForJobs();

  signals:
    void WaitStarted(const QString& waitingFor, bool cancellable);
    void ProgressMade(qint64 done, qint64 total);
    void WaitEnded();

  private:
    struct Job {
        QString waitingFor;
        bool cancellable;
        Work work;
        Failed failed;
        const Connection* settings;
    };
    void StartNext();
    void Finish(const std::shared_ptr<std::atomic_bool>& flag, const Then& then,
                const std::exception_ptr& error, const Failed& failed);

    const Connection& settings_;
    QWidget* window_;
    QThreadPool pool_;
    std::shared_ptr<std::atomic_bool> waiting_;  // the flag of the job waited for
    std::deque<Job> queue_;
    int beside_ = 0;  // jobs beside the queue whose results are not yet applied
};

}  // namespace kiosk::journal
