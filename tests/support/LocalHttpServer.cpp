/*
 * A small HTTP server on the loopback address that gives tests scripted replies. One thread
 * accepts connections and hands each to a worker thread, which reads one request, notes it, looks
 * up its route, answers and closes. The routes, the recorded requests and the time of the last
 * reply are shared between threads under mutex_. Every wait for a client or a delay is cut into
 * short steps that check stop_, so that the destructor can join the threads.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace test_support {
namespace {

int listenOn(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back; tests running
    // side by side do not collide.
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 128) != 0) {
        close(fd);
        throw std::runtime_error("local http server: cannot listen");
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

const char* reasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    // The socket listens before the thread starts, so port_ is set for url() and an early client
    // simply waits in the queue.
    listenFd_ = listenOn(port_);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // The acceptor is joined first because it is what adds to workers_; after that the list can be
    // walked without a lock. The listening socket is closed last, when nobody polls it any more.
    acceptor_.join();
    for (auto& w : workers_) {
        w.join();
    }
    close(listenFd_);
}

// A second call for the same path replaces the route, even while the server runs; a reply already
// under way keeps its own copy.
void LocalHttpServer::route(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = Route{std::move(reply), "", false, false};
}

void LocalHttpServer::redirect(const std::string& path, int status, const std::string& location) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = Route{Reply{status, "", 0, false}, location, false, false};
}

void LocalHttpServer::endless(const std::string& path, bool announce) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = Route{Reply{200, "", 0, false}, "", true, announce};
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::string> LocalHttpServer::bodies() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bodies_;
}

std::chrono::steady_clock::time_point LocalHttpServer::lastReplySentAt() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastSent_;
}

int LocalHttpServer::refusedPort() {
    int port = 0;
    int fd = listenOn(port);
    close(fd); // nothing listens there any more
    return port;
}

void LocalHttpServer::acceptLoop() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // Wakes every 20 ms to look at stop_.
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) {
            continue;
        }
        // With a thread for each connection, a stalled or endless reply does not hold up other
        // clients.
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void LocalHttpServer::serve(int fd) {
    std::string request;
    char buf[2048];
    // One deadline of 5 seconds covers header and body together. What has arrived by then is still
    // recorded and answered.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (request.find("\r\n\r\n") == std::string::npos && !stop_ && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) {
            break;
        }
        request.append(buf, static_cast<std::size_t>(n));
    }
    // A body follows the header when the request names its length.
    const std::size_t headerEnd = request.find("\r\n\r\n");
    std::size_t bodyLength = 0;
    if (headerEnd != std::string::npos) {
        std::string head = request.substr(0, headerEnd);
        // Header names may come in any case, so a lowered copy is searched; the request itself
        // keeps its case for the path and body.
        std::transform(head.begin(), head.end(), head.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const auto at = head.find("\r\ncontent-length:");
        if (at != std::string::npos) {
            // 17 is the length of the text searched for, line break included. strtoul skips the
            // space after it.
            bodyLength = std::strtoul(head.c_str() + at + 17, nullptr, 10);
        }
        // The 4 is the blank line's "\r\n\r\n": with the header ending at 100 and a length of 10,
        // 114 bytes are awaited.
        while (request.size() < headerEnd + 4 + bodyLength && !stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) {
                break;
            }
            request.append(buf, static_cast<std::size_t>(n));
        }
    }
    const std::string body = headerEnd == std::string::npos ? std::string() : request.substr(headerEnd + 4, bodyLength);
    std::string line = request.substr(0, request.find("\r\n"));
    std::string path;
    {
        auto a = line.find(' ');
        auto b = line.find(' ', a + 1);
        if (a != std::string::npos && b != std::string::npos) {
            // In "GET /a?x=1 HTTP/1.1" the spaces stand at 3 and 10, which gives the 6 characters
            // "/a?x=1".
            path = line.substr(a + 1, b - a - 1);
        }
    }
    Route route{Reply{404, "no such page", 0, false}, "", false, false};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Both lists grow under one lock, so a request and its body share an index.
        requests_.push_back(line);
        bodies_.push_back(body);
        auto it = routes_.find(path);
        if (it == routes_.end()) {
            // A route with the full query wins; otherwise "/a?x=1" falls back to "/a".
            it = routes_.find(path.substr(0, path.find('?')));
        }
        if (it != routes_.end()) {
            // Copied, so that the lock is not held during a delay or a long send.
            route = it->second;
        }
    }
    const Reply& reply = route.reply;
    auto waitUntil = [this](std::chrono::steady_clock::time_point t) {
        while (!stop_ && std::chrono::steady_clock::now() < t) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    if (reply.stall) {
        // Holds the connection without a single byte of reply until the server stops.
        waitUntil(std::chrono::steady_clock::time_point::max());
        close(fd);
        return;
    }
    waitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs));
    std::string head =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) + "\r\nContent-Type: text/plain\r\n";
    if (!route.location.empty()) {
        head += "Location: " + route.location + "\r\n";
    }
    if (!route.endless) {
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    } else if (route.announce) {
        // Announces 1 GiB, 1024 * 1024 * 1024 bytes. Without the announcement no length is sent at
        // all.
        head += "Content-Length: 1073741824\r\n";
    }
    head += "Connection: close\r\n\r\n";
    auto sendAll = [fd](const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL turns a client that has gone into an error return; a SIGPIPE could end
            // the test process.
            ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    };
    if (route.endless) {
        // Never blocks in a send, so that a client that stops reading cannot keep the server from stopping.
        const std::string block(64 * 1024, 'x');
        bool open = sendAll(head);
        while (open && !stop_) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            // Room reported by poll may be smaller than the block, so the send takes what fits and
            // returns. The count is of bytes handed to the system, not of bytes the client has
            // read.
            ssize_t n = send(fd, block.data(), block.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                endlessBytes_ += static_cast<std::size_t>(n);
            } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                open = false;
            } else if (n == 0) {
                open = false;
            }
        }
        ++endlessEnded_;
    } else {
        sendAll(head + reply.body);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set before the close, so it is in place when the client sees the connection end. Stalled
        // replies returned earlier and leave it unchanged.
        lastSent_ = std::chrono::steady_clock::now();
    }
    close(fd);
}

} // namespace test_support
