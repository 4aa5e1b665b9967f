#pragma once

#include <QList>

#include "ui/messages.h"

namespace kiosk::test {

// Replaces the message boxes for its lifetime: every request is recorded and "dismissed" at
// once, after the optional callback has looked at the program's state.
class MessageRecorder {
  public:
    explicit MessageRecorder(std::function<void(const MessageBoxRequest&)> onMessage = {})
        : onMessage_(std::move(onMessage)) {
        previous_ = SetMessageBoxHook([this](const MessageBoxRequest& request) {
            messages.append(request);
            if (onMessage_) {
                onMessage_(request);
            }
        });
    }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    ~MessageRecorder() { SetMessageBoxHook(std::move(previous_)); }

    QList<MessageBoxRequest> messages;

  private:
    std::function<void(const MessageBoxRequest&)> onMessage_;
    MessageBoxHook previous_;
};

}  // namespace kiosk::test
