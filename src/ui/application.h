#pragma once

#include <QEventLoop>
#include <QObject>
#include <QWidget>
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

namespace kiosk {

// Runs one event handler: any exception it raises goes to the default error display and stops
// there, so none ever crosses the Qt event loop.
void RunHandler(const std::function<void()>& handler) noexcept;

// Connects a signal to a handler of the receiver, run through RunHandler. The handler takes no
// arguments: the forms' handlers never use the sender or the signal's values.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)()) {
    return QObject::connect(sender, signal, receiver,
                            [receiver, handler] { RunHandler([&] { (receiver->*handler)(); }); });
}

// The application object: owns the forms, knows the main form (the first one created) and runs
// the event loop until Terminate.
class TApplication {
  public:
    TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    // Destroys the forms, the last created first.
    ~TApplication();

    // Start-up hooks of the platform; there are none to run here.
    void Initialize() {}

    // Creates a form owned by the application; the reference stays empty if construction or
    // adoption fails (a form that was not adopted is destroyed).
    template <std::derived_from<QWidget> Form>
    void CreateForm(Form*& reference) {
        reference = nullptr;
        auto form = std::make_unique<Form>();
        Form* const created = form.get();
        Adopt(std::move(form));
        reference = created;
    }

    QWidget* MainForm() const noexcept { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Shows the main form and runs the event loop until Terminate.
    void Run();
    // Ends the event loop once the current event has been handled.
    void Terminate();
    bool Terminated() const noexcept { return terminated_; }

  private:
    void Adopt(std::unique_ptr<QWidget> form);

    std::vector<std::unique_ptr<QWidget>> forms_;
    QEventLoop loop_;
    bool terminated_ = false;
};

// Runs a job that blocks (connecting to a server that may never answer) on a thread of its own
// while events go on being handled, so that windows repaint and a close request is heard.
// Returns true once the job has ended; false as soon as the run is terminated, the job then
// ending on its own (it must own all it touches).
bool RunResponsively(std::function<void()> job);

// The application object of the run; set only while ProgramEntry runs.
extern TApplication* Application;

// The program: creates the start-up window, runs the event loop, destroys the windows.
// Needs a QApplication; returns the exit code.
int ProgramEntry();

}  // namespace kiosk
