/*
 * Collects output in a block of 64 KiB, writes it to a file descriptor and remembers why the first
 * write failed. Text enters through stream_, and a full block or a flush makes Buffer call
 * WriteOut. Finish flushes and turns the stored error into an exception. Destruction writes
 * nothing, so the output is complete only after Finish has returned.
 */
#include "output/checked_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kiosk::output {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// Writes all of data; returns 0 or the errno of the write that failed.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        // A signal came before any byte was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        // A write of nothing sets no errno; EIO gives the caller a reason and ends a loop that
        // would otherwise make no progress.
        if (written == 0)
            return EIO;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

[[noreturn]] void ThrowCannotWrite(const std::string& name, int error) {
    throw std::runtime_error("cannot write " + name + ": " + std::strerror(error));
}

}  // namespace

CheckedOutput::Buffer::Buffer(int fd) : fd_(fd), data_(kBufferSize) {
    setp(data_.data(), data_.data() + data_.size());
}

bool CheckedOutput::Buffer::WriteOut() {
    // Once error is set no further write is tried, so the first reason is never replaced by a
    // later one.
    if (error == 0)
        error = WriteAll(fd_, pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // After a failure the rest is dropped: the output is lost either way, and Finish says so.
    setp(data_.data(), data_.data() + data_.size());
    return error == 0;
}

CheckedOutput::Buffer::int_type CheckedOutput::Buffer::overflow(int_type c) {
    if (!WriteOut())
        return traits_type::eof();
    // WriteOut has just emptied the block, so c fits. An eof argument asks for a flush only, and
    // not_eof turns it into a value that still means success.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int CheckedOutput::Buffer::sync() {
    return WriteOut() ? 0 : -1;
}

CheckedOutput::CheckedOutput(int fd, std::string name)
    : name_(std::move(name)), buffer_(fd), stream_(&buffer_) {}

void CheckedOutput::Finish() {
    stream_.flush();
    // Tested first, since ReaderGone has to stay distinct from other failures. write returns EPIPE
    // only if SIGPIPE does not end the process.
    if (buffer_.error == EPIPE)
        throw ReaderGone(name_ + " closed by its reader");
    if (buffer_.error != 0)
        ThrowCannotWrite(name_, buffer_.error);
    // The stream can be in a failed state without a failed write, and then there is no errno to
    // name.
    if (!stream_)
        throw std::runtime_error("cannot write " + name_);
}

}  // namespace kiosk::output
