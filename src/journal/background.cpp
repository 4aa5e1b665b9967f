/*
 * Runs jobs on pool threads and posts what they found back to this object's thread. Run puts a job
 * in the queue, StartNext gives the front one a connection of its own and starts it, and Finish
 * applies the result and moves the queue on. The job waited for is known by its cancel flag, held
 * in waiting_; while that is null the queue may advance. RunBeside goes past the queue, and
 * WaitFor takes the same slot for a plain thread while a nested event loop runs.
 */
#include "journal/background.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <thread>

#include "journal/prompts.h"
#include "odbc/connection.h"

namespace kiosk::journal {

Background::Background(const Connection& settings, QWidget* window)
    : QObject(window), settings_(settings), window_(window) {
    // One at a time is all the window waits for; a cancelled job may still be ending.
    pool_.setMaxThreadCount(4);
}

Background::~Background() {
    // The job lambdas use `this`, so the pool has to be empty before the members go.
    WaitForJobs();
}

void Background::Run(const QString& waitingFor, bool cancellable, Work work, Failed failed,
                     const Connection* settings) {
    queue_.push_back({waitingFor, cancellable, std::move(work), std::move(failed), settings});
    if (!waiting_)
        StartNext();
}

void Background::StartNext() {
    if (queue_.empty()) {
        emit WaitEnded();
        return;
    }
    Job job = std::move(queue_.front());
    queue_.pop_front();
    CancelFlag cancel;
    // The same atomic is shared by the job's CancelFlag, waiting_ and the later call of Finish, so
    // the pointer also serves as the job's identity.
    waiting_ = cancel.flag_;
    // The settings are taken now: the window may be pointed at another database meanwhile.
    auto connection = std::make_shared<Connection>("ADOConnection1");
    connection->CopySettingsFrom(job.settings ? *job.settings : settings_);
    emit WaitStarted(job.waitingFor, job.cancellable);
    pool_.start([this, connection, cancel, work = std::move(job.work),
                 failed = std::move(job.failed)] {
        Then then;
        std::exception_ptr error;
        try {
            connection->SetConnected(true);
            // A wait cancelled during the connecting ends here, before the work starts.
            cancel.ThrowIfRaised();
            then = work(*connection, cancel);
        } catch (...) {
            // An exception must not leave a pool thread; it is carried over to Finish instead.
            error = std::current_exception();
        }
        // Closed here, on the thread that opened it.
        connection->SetConnected(false);
        QMetaObject::invokeMethod(
            this,
            [this, flag = cancel.flag_, then, error, failed] { Finish(flag, then, error, failed); },
            Qt::QueuedConnection);
    });
}

void Background::Finish(const std::shared_ptr<std::atomic_bool>& flag, const Then& then,
                        const std::exception_ptr& error, const Failed& failed) {
    // With job A cancelled and job B started since, waiting_ holds B's flag: A's late result is
    // dropped here and B's wait stays untouched.
    if (flag->load() || flag != waiting_)
        return;  // cancelled: the window went on already
    // Cleared before the callback, so that a Run made inside it can start the queue at once.
    waiting_.reset();
    Guarded(window_, [&] {
        if (!error) {
            if (then)
                then();
        } else if (failed) {
            failed(error);
        } else {
            std::rethrow_exception(error);
        }
    });
    // If the callback has started a job, that job's own Finish moves the queue on; starting
    // another here would overwrite waiting_.
    if (!waiting_)
        StartNext();
}

void Background::RunBeside(Work work) {
    auto connection = std::make_shared<Connection>("ADOConnection1");
    connection->CopySettingsFrom(settings_);
    ++beside_;
    pool_.start([this, connection, work = std::move(work)] {
        Then then;
        std::exception_ptr error;
        try {
            connection->SetConnected(true);
            then = work(*connection, CancelFlag());
        } catch (...) {
            error = std::current_exception();
        }
        connection->SetConnected(false);
        QMetaObject::invokeMethod(
            this,
            [this, then, error] {
                // Counted down on this object's thread, not the pool's, and before the result is
                // applied, so an error there cannot leave the count raised.
                --beside_;
                Guarded(window_, [&] {
                    if (error)
                        std::rethrow_exception(error);
                    if (then)
                        then();
                });
            },
            Qt::QueuedConnection);
    });
}

Background::Report Background::Progress() {
    return [this](qint64 done, qint64 total) {
        QMetaObject::invokeMethod(
            this, [this, done, total] { emit ProgressMade(done, total); }, Qt::QueuedConnection);
    };
}

void Background::Cancel() {
    if (!waiting_)
        return;
    waiting_->store(true);
    waiting_.reset();
    queue_.clear();
    emit WaitEnded();
}

bool Background::Running() const {
    return pool_.activeThreadCount() > 0 || beside_ > 0;
}

bool Background::WaitFor(const QString& waitingFor, std::function<void()> job, bool cancellable) {
    // On the heap because the detached thread may still set `done` after a cancelled WaitFor has
    // returned and its locals are gone.
    struct Shared {
        std::atomic_bool done = false;
    };
    const auto shared = std::make_shared<Shared>();
    QEventLoop loop;
    bool cancelled = false;
    // A job that may not be left (it writes into its caller's variables) is waited for whole.
    const QMetaObject::Connection cancel = connect(this, &Background::WaitEnded, &loop, [&] {
        if (!cancellable)
            return;
        cancelled = true;
        loop.quit();
    });
    CancelFlag flag;
    // Occupies the slot, so a Run made from the nested loop queues up instead of starting.
    waiting_ = flag.flag_;
    emit WaitStarted(waitingFor, cancellable);
    // The thread may outlive the window (a cancelled connecting): it touches only what it owns.
    std::thread([shared, job = std::move(job)] {
        job();
        shared->done = true;
    }).detach();
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (shared->done)
            loop.quit();
    });
    poll.start(20);
    loop.exec();
    // Must come before StartNext: with an empty queue that emits WaitEnded, which would otherwise
    // mark a finished job as cancelled.
    disconnect(cancel);
    if (!cancelled) {
        waiting_.reset();
        StartNext();
    }
    return !cancelled;
}

void Background::WaitForJobs() {
    pool_.waitForDone();
}

}  // namespace kiosk::journal
