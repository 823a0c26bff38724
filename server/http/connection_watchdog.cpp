/*
 * Shuts down connections that go too long without a request being read, and the newest ones when
 * too many are open. A background thread scans the process's open descriptors about once a second
 * and matches them to records keyed by the far end's address and port. Request handling refreshes
 * those records through note_request_read, under the mutex the scan also holds. The watchdog must
 * outlive its thread, so stop_watchdog has to run before it is destroyed.
 */
#include "http/connection_watchdog.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

#include "http/http_limits.h"

namespace {

// "address port" of a socket's far end, and its local port; nullopt for other files.
struct Ends {
    std::string peer;
    int local_port = 0;
};

std::optional<Ends> ends_of(int fd) {
    sockaddr_storage local{}, peer{};
    socklen_t local_size = sizeof local, peer_size = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_size) != 0) return std::nullopt;
    // Fails for a listening socket, which has no far end, so the server's own listener is never
    // taken for a connection.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_size) != 0) return std::nullopt;
    char text[INET6_ADDRSTRLEN] = {};
    Ends ends;
    if (peer.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&peer);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        ends.peer = std::string(text) + " " + std::to_string(ntohs(in->sin_port));
        ends.local_port = ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port);
    } else if (peer.ss_family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(&peer);
        inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        ends.peer = std::string(text) + " " + std::to_string(ntohs(in->sin6_port));
        ends.local_port = ntohs(reinterpret_cast<const sockaddr_in6*>(&local)->sin6_port);
    } else {
        return std::nullopt;
    }
    return ends;
}

void look_once(ConnectionWatchdog& watchdog) {
    const auto now = std::chrono::steady_clock::now();
    std::set<std::string> open;
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr) return;
    std::lock_guard lock(watchdog.mutex);
    while (const dirent* entry = readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        // Skips the standard streams, and also "." and "..", which atoi turns into 0.
        if (fd <= 2) continue;
        const std::optional<Ends> ends = ends_of(fd);
        // Only connections accepted on the server's port: the database's are outgoing.
        if (!ends || ends->local_port != watchdog.listen_port) continue;
        open.insert(ends->peer);
        auto [seen, added] = watchdog.connections.try_emplace(ends->peer);
        if (added) seen->second.since = now;
        // A record first made by note_request_read has no opening time yet; the first scan that
        // meets it fills it in.
        if (added || seen->second.opened == std::chrono::steady_clock::time_point())
            seen->second.opened = now;
        seen->second.fd = fd;
        if (now - seen->second.since > watchdog.request_deadline) {
            shutdown(fd, SHUT_RDWR);  // the server's thread sees the end and closes it
            // Restarts the count, so the next scan does not shut the same connection down again
            // while its thread is still closing it.
            seen->second.since = now;
        }
    }
    closedir(fds);
    // Forgets peers with no descriptor left, so the count below covers open connections only.
    std::erase_if(watchdog.connections,
                  [&](const auto& entry) { return !open.contains(entry.first); });
    if (watchdog.connections.size() <= MAX_CONNECTIONS) return;
    std::vector<std::pair<const std::string*, const ConnectionWatchdog::Seen*>> newest;
    for (const auto& [peer, seen] : watchdog.connections)
        newest.emplace_back(&peer, &seen);
    std::sort(newest.begin(), newest.end(),
              [](const auto& a, const auto& b) { return a.second->opened > b.second->opened; });
    // With three connections over the limit, indexes 0 to 2 are shut down: the three opened last.
    // The early return above keeps the unsigned subtraction from wrapping.
    for (size_t i = 0; i < newest.size() - MAX_CONNECTIONS; ++i) {
        // Still the same connection: its file may have been closed and taken again.
        const std::optional<Ends> ends = ends_of(newest[i].second->fd);
        if (ends && ends->peer == *newest[i].first) shutdown(newest[i].second->fd, SHUT_RDWR);
    }
}

}  // namespace

void start_watchdog(ConnectionWatchdog& watchdog, int listen_port) {
    watchdog.listen_port = listen_port;
    watchdog.thread = std::thread([&watchdog] {
        std::unique_lock lock(watchdog.mutex);
        while (!watchdog.stopping) {
            watchdog.wake.wait_for(lock, std::chrono::seconds(1));
            if (watchdog.stopping) break;
            // look_once locks this mutex itself, so it must be released first.
            lock.unlock();
            look_once(watchdog);
            lock.lock();
        }
    });
}

void note_request_read(ConnectionWatchdog& watchdog, const std::string& peer_address,
                       int peer_port) {
    std::lock_guard lock(watchdog.mutex);
    auto& seen = watchdog.connections[peer_address + " " + std::to_string(peer_port)];
    seen.since = std::chrono::steady_clock::now();
}

void stop_watchdog(ConnectionWatchdog& watchdog) {
    {
        // Setting the flag under the mutex keeps the wake-up from falling between the thread's
        // check and its wait. The lock is released before the join, as the thread needs it to
        // finish.
        std::lock_guard lock(watchdog.mutex);
        watchdog.stopping = true;
    }
    watchdog.wake.notify_all();
    if (watchdog.thread.joinable()) watchdog.thread.join();
}
