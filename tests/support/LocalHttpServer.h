#pragma once
// A small HTTP server on 127.0.0.1 for tests, started inside the test on a free port. Each path answers as
// scripted: a status and body, after a delay, or never (a stalled reply that keeps the connection open), a
// redirect, or a body without end (streamed until the client hangs up).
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

    // The reply of a path; a request whose path has a query is answered by its path when no route names
    // the whole target.
    void route(const std::string& path, Reply reply);
    // A redirect: the status (301, 302, ...) with a Location header.
    void redirect(const std::string& path, int status, const std::string& location);
    // An answer without end: status 200, then body bytes for as long as the client reads them; with
    // announce, a Content-Length of 1 GB is sent first.
    void endless(const std::string& path, bool announce = false);
    int port() const { return port_; }
    std::string url(const std::string& path) const; // http://127.0.0.1:PORT + path
    // Request lines received so far ("GET /a HTTP/1.1").
    std::vector<std::string> requests() const;
    // The body of each request, in the same order ("" for none).
    std::vector<std::string> bodies() const;
    // When the last reply was completely written to its socket.
    std::chrono::steady_clock::time_point lastReplySentAt() const;
    // Body bytes of endless replies written so far, and how many of those replies have ended (the client
    // hung up).
    std::size_t endlessBytesSent() const { return endlessBytes_; }
    int endlessRepliesEnded() const { return endlessEnded_; }

    // A port on 127.0.0.1 where nothing listens.
    static int refusedPort();

private:
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> endlessBytes_{0};
    std::atomic<int> endlessEnded_{0};
    mutable std::mutex mutex_;
    struct Route {
        Reply reply;
        std::string location;
        bool endless = false;
        bool announce = false;
    };
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
    std::vector<std::string> bodies_;
    std::chrono::steady_clock::time_point lastSent_{};
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

} // namespace test_support
