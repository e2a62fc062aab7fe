#pragma once
// A small HTTP server on 127.0.0.1 for tests, started inside the test on a free port. Each path answers as
// scripted: a status and body, after a delay, or never (a stalled reply that keeps the connection open).
// It serves on threads of its own and stops (closing every connection) when destroyed.
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;
        bool stall = false; // read the request, then never answer
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void route(const std::string& path, Reply reply);
    int port() const { return port_; }
    std::string url(const std::string& path) const; // http://127.0.0.1:PORT + path
    // Request lines received so far ("GET /a HTTP/1.1").
    std::vector<std::string> requests() const;
    // When the last reply was completely written to its socket.
    std::chrono::steady_clock::time_point lastReplySentAt() const;

    // A port on 127.0.0.1 where nothing listens.
    static int refusedPort();

private:
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::vector<std::string> requests_;
    std::chrono::steady_clock::time_point lastSent_{};
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

} // namespace test_support
