#pragma once

#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace kiosk::output {

// The reader of the output has gone (a closed pipe, as after `| head`): its own choice, which
// ends the run quietly rather than as a failure to write.
class ReaderGone : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A buffered output stream over a file descriptor that keeps the reason of the first write
// that failed, so that output lost on a full disk or a closed pipe is an error, not silence.
class CheckedOutput {
  public:
    CheckedOutput(int fd, std::string name);
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;

    std::ostream& Stream() { return stream_; }
    // Some write has failed (read after a flush to know about the latest one).
    bool Failed() const { return buffer_.error != 0 || !stream_; }
    // Writes out what is buffered; throws ReaderGone when the reader has gone, otherwise
    // std::runtime_error "cannot write <name>: <reason>" when this or any earlier write failed.
    void Finish();

  private:
    class Buffer : public std::streambuf {
      public:
        explicit Buffer(int fd);
        int error = 0;  // errno of the first failed write

      protected:
        int_type overflow(int_type c) override;
        int sync() override;

      private:
        bool WriteOut();
        int fd_;
        std::vector<char> data_;
    };

    std::string name_;
    Buffer buffer_;
    std::ostream stream_;
};

}  // namespace kiosk::output
