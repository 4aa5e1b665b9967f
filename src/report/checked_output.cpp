#include "report/checked_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace kiosk::report {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// Writes all of data; returns 0 or the errno of the write that failed.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // A write may take only part of the data, so the loop goes on from where it stopped; one
        // interrupted by a signal is tried again.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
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
    // Later calls skip writing, so the first errno is kept.
    if (error == 0)
        error = WriteAll(fd_, pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // After a failure the rest is dropped: the output is lost either way, and Finish says so.
    setp(data_.data(), data_.data() + data_.size());
    return error == 0;
}

CheckedOutput::Buffer::int_type CheckedOutput::Buffer::overflow(int_type c) {
    if (!WriteOut())
        return traits_type::eof();
    // The buffer is empty again by now, so the character that did not fit goes in first.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // Returns a value other than eof even when c is eof, since eof would signal failure.
    return traits_type::not_eof(c);
}

int CheckedOutput::Buffer::sync() {
    return WriteOut() ? 0 : -1;
}

// The buffer is declared before the stream, so it exists when the stream takes its address and
// outlives it.
CheckedOutput::CheckedOutput(int fd, std::string name)
    : name_(std::move(name)), buffer_(fd), stream_(&buffer_) {}

void CheckedOutput::Finish() {
    stream_.flush();
    if (buffer_.error != 0)
        ThrowCannotWrite(name_, buffer_.error);
    if (!stream_)
        throw std::runtime_error("cannot write " + name_);
}

void WriteFileWhole(const std::string& path, std::string_view content) {
    // Replacing is not writing: a file the user may not write stays as it is.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        ThrowCannotWrite(path, errno);
    // The temporary name is unique in the folder; O_EXCL never reuses someone else's file.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            ThrowCannotWrite(path, errno);
    }
    // A chart written over an older one keeps that one's permissions.
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0)
        ::fchmod(fd, target.st_mode & 07777);

    int error = WriteAll(fd, content.data(), content.size());
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        ThrowCannotWrite(path, error);
    }
}

}  // namespace kiosk::report
