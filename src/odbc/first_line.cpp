/*
 * Reads the first line of a configuration file and wipes the working memory it passes through.
 * ReadFirstLine gets the raw bytes from ReadFirstLineBytes, which feeds chunks to a
 * FirstLineScanner until the line ends, and then converts them to UTF-8. Failures to open, check
 * or read the file leave through Fail as ConfigFileError.
 */
#include "odbc/first_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string.h>
#include <cerrno>

#include <cstring>

#include "odbc/errors.h"
#include "text/secret.h"
#include "text/text.h"

namespace kiosk {

namespace config {

namespace {

constexpr char kCtrlZ = '\x1A';

// Owns the descriptor and closes it once, hence no copying. A negative value from a failed open is
// accepted and not closed.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const noexcept { return fd_; }

  private:
    int fd_;
};

// "<path>: <what was wrong>", worded for someone fixing the file rather than as errno names.
[[noreturn]] void Fail(const std::string& path, int error) {
    std::string what;
    switch (error) {
        case ENOENT:
            what = "no such file";
            break;
        case EACCES:
        case EPERM:
            what = "no permission to read it";
            break;
        case EISDIR:
            what = "not a regular file but a directory";
            break;
        case EINVAL:
            what = "not a regular file";
            break;
        default:
            what = std::string("cannot read it: ") + std::strerror(error);
            break;
    }
    throw ConfigFileError(path + ": " + what);
}

}  // namespace

FirstLineScanner::~FirstLineScanner() {
    secret::Wipe(line_);
}

bool FirstLineScanner::Feed(std::string_view chunk) {
    if (done_)
        return true;
    std::size_t start = 0;
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        const char c = chunk[i];
        if (c == '\n' || c == kCtrlZ) {
            secret::Append(line_, chunk.substr(start, i - start));
            done_ = true;
            return true;
        }
        // Appends the run before the CR and restarts after it, so "ab\rc\r\n" yields "abc". A CR
        // LF split between two chunks needs no special care.
        if (c == '\r') {
            secret::Append(line_, chunk.substr(start, i - start));
            start = i + 1;
        }
    }
    secret::Append(line_, chunk.substr(start));
    return false;
}

std::string ReadFirstLineBytes(const std::string& path) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check below refuses it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0)
        Fail(path, errno);
    struct stat info {};
    // Checks the descriptor already opened, so the file tested is the one read even if the path
    // changes meanwhile.
    if (::fstat(fd.get(), &info) != 0)
        Fail(path, errno);
    if (!S_ISREG(info.st_mode))
        Fail(path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);

    FirstLineScanner scanner;
    char buffer[64 * 1024];
    // Runs on return and on a throw alike; explicit_bzero is not optimised away as a plain memset
    // could be.
    struct WipeBuffer {
        char* data;
        std::size_t size;
        ~WipeBuffer() { explicit_bzero(data, size); }
    } wipeBuffer{buffer, sizeof buffer};
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the read before any data arrived, so it is simply repeated.
            if (errno == EINTR)
                continue;
            Fail(path, errno);
        }
        // Without a line end, what was gathered so far is the line; an empty file gives an empty
        // string.
        if (got == 0)
            break;
        if (scanner.Feed(std::string_view(buffer, static_cast<std::size_t>(got))))
            break;
    }
    return scanner.TakeLine();
}

}  // namespace config

std::string ReadFirstLine(const std::string& path) {
    std::string bytes = config::ReadFirstLineBytes(path);
    // Declared before the conversion so that the raw bytes are covered even if LocaleToUtf8
    // throws.
    const secret::WipeOnExit wipe(bytes);
    return text::LocaleToUtf8(bytes);
}

}  // namespace kiosk
