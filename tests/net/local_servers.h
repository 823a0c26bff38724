#pragma once
// Servers for the client's tests, on 127.0.0.1 only, each on a port the system picks.
//  - LocalServer: cpp-httplib with the routes a test gives it.
//  - SilentServer: accepts connections and never answers.
//  - CuttingServer: reads a request, writes the bytes it is given, and closes.
//  - Gate: holds a handler until the test lets it go.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The /echo route of echo_cases.h, for every method.
inline void add_echo_routes(httplib::Server& http) {
    const auto echo = [](const httplib::Request& in, httplib::Response& out) {
        out.status = in.method == "POST" ? 201 : 200;
        out.set_content(in.method + " " + in.path + " [" + in.body + "] " +
                            in.get_header_value("Authorization"),
                        "text/plain");
    };
    http.Get("/echo", echo);
    http.Post("/echo", echo);
    http.Put("/echo", echo);
    http.Delete("/echo", echo);
}

inline std::string local_url(int port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

class LocalServer {
  public:
    httplib::Server http;

    LocalServer() = default;
    ~LocalServer() { stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Starts serving the routes set on `http` so far.
    void start() {
        port_ = http.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) std::abort();
        thread_ = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running())
            std::this_thread::yield();
    }
    void stop() {
        if (!thread_.joinable()) return;
        http.stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const { return local_url(port_, path); }

  private:
    int port_ = 0;
    std::thread thread_;
};

// A listening socket on 127.0.0.1, with room for `backlog` connections not yet accepted.
inline int listen_locally(int& port, int backlog = 16) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        std::abort();
    port = ntohs(address.sin_port);
    return fd;
}

// The kernel completes the connections on its backlog; nothing ever reads or answers them.
class SilentServer {
  public:
    SilentServer() : fd_(listen_locally(port_)) {}
    ~SilentServer() { ::close(fd_); }
    std::string url(const std::string& path) const { return local_url(port_, path); }

  private:
    int port_ = 0;
    int fd_;
};

// Answers one connection with `reply` as it is, then closes it.
class CuttingServer {
  public:
    explicit CuttingServer(std::string reply) : fd_(listen_locally(port_)) {
        thread_ = std::thread([this, reply = std::move(reply)] {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char request[4096];
            (void)::recv(client, request, sizeof request, 0);
            (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        });
    }
    ~CuttingServer() {
        ::shutdown(fd_, SHUT_RDWR);  // wakes an accept that got no connection
        thread_.join();
        ::close(fd_);
    }
    std::string url(const std::string& path) const { return local_url(port_, path); }

  private:
    int port_ = 0;
    int fd_;
    std::thread thread_;
};

class Gate {
  public:
    void wait() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Until a handler waits at the gate.
    void wait_for_arrival() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return waiting_ > 0; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
};

// Takes no new connection at all: the queue of its one listening socket is kept full, so a
// client's connection attempt waits unanswered, as for a host that is down.
class FullServer {
  public:
    FullServer() : fd_(listen_locally(port_, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(uint16_t(port_));
        // The kernel queues one connection more than the backlog; these fill the queue.
        for (int& filler : fillers_) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            (void)::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    ~FullServer() {
        for (int filler : fillers_)
            ::close(filler);
        ::close(fd_);
    }
    std::string url(const std::string& path) const { return local_url(port_, path); }

  private:
    int port_ = 0;
    int fd_;
    int fillers_[3] = {-1, -1, -1};
};

// A port on 127.0.0.1 where nothing listens: one the system just gave and took back.
inline int closed_port() {
    int port = 0;
    ::close(listen_locally(port));
    return port;
}
