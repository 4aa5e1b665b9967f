/*
 * Listens on a loopback port and never calls accept, so a client's connect succeeds while the
 * backlog has room and its first read then waits. The port is known once the constructor returns,
 * and the listener lasts as long as the object.
 */
#pragma once

// A hung database server: a TCP listener on 127.0.0.1 whose connections the system completes
// and nobody ever answers.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace kiosk::testing {

class SilentServer {
  public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port asks the system for any free one; getsockname below reads back which it
        // chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(fd_, 64) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // The destructor does not run when a constructor throws, so the socket is closed here.
            if (fd_ >= 0)
                ::close(fd_);
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
        port_ = ntohs(address.sin_port);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    ~SilentServer() { ::close(fd_); }

    int Port() const noexcept { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace kiosk::testing
