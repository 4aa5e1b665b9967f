#include "ui/application.h"

#include <QGuiApplication>
#include <QTimer>
#include <atomic>
#include <exception>
#include <thread>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/messages.h"

namespace kiosk {

TApplication* Application = nullptr;

void RunHandler(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
}

TApplication::TApplication() = default;

TApplication::~TApplication() {
    while (!forms_.empty()) {
        forms_.pop_back();
    }
}

void TApplication::Adopt(std::unique_ptr<QWidget> form) {
    forms_.push_back(std::move(form));
}

void TApplication::Run() {
    if (QWidget* main = MainForm()) {
        main->show();
    }
    if (!terminated_) {
        loop_.exec();
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    loop_.exit(0);
}

bool RunResponsively(std::function<void()> job) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Detached: a run that ends first must not wait for the job.
    std::thread([job = std::move(job), done] {
        job();
        done->store(true);
    }).detach();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done->load() || Application == nullptr || Application->Terminated())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    return done->load();
}

int ProgramEntry() {
    // Windows are closed and hidden by the program itself; Qt must not end the run when the
    // last visible one goes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    auto application = std::make_unique<TApplication>();
    Application = application.get();
    RunHandler([&] {
        application->Initialize();
        application->CreateForm(Form2);
        application->Run();
    });
    application.reset();  // the windows go, the last created first
    Application = nullptr;
    return 0;
}

}  // namespace kiosk
