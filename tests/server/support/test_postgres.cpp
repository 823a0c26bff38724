/*
 * Finds or starts PostgreSQL servers for tests and hands out connection URLs for them. A shared
 * cluster is named by an environment variable, and create_test_database opens it with the admin
 * URL, makes a database and rewrites that URL with postgres_url_for. A private cluster is driven
 * by an external script that works on the folder kept in PrivateCluster::dir. Its start must come
 * first because it sets that folder; restart and stop then pass the same folder, and the
 * destructor stops the cluster before deleting it.
 */
#include "test_postgres.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "db/db.h"

namespace {

// Runs the cluster script; its standard output (the admin URL, for start).
Result<std::string> run_cluster_script(std::string_view command, const std::string& dir) {
    const std::string line = std::string("'" TOVEKIN_POSTGRES_CLUSTER_SCRIPT "' ") +
                             std::string(command) + " '" + dir + "'";
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) return std::unexpected(Error::DatabaseUnavailable);
    std::string output;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // popen starts a shell, so a script that is missing or fails still yields a pipe; the failure
    // shows only in this exit status.
    if (pclose(pipe) != 0) return std::unexpected(Error::DatabaseUnavailable);
    // A trailing newline would otherwise become part of the admin URL.
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

}  // namespace

std::optional<std::string> test_postgres_admin_url() {
    const char* url = std::getenv("TOVEKIN_TEST_POSTGRES");
    // A variable set to the empty string counts as unset.
    if (url == nullptr || *url == '\0') return std::nullopt;
    return std::string(url);
}

std::string postgres_url_for(std::string_view url, std::string_view user,
                             std::string_view database) {
    const size_t scheme_end = url.find("://");
    const size_t authority_start = scheme_end == std::string_view::npos ? 0 : scheme_end + 3;
    size_t authority_end = url.find_first_of("/?", authority_start);
    if (authority_end == std::string_view::npos) authority_end = url.size();
    std::string_view authority = url.substr(authority_start, authority_end - authority_start);
    // Drops the old user, with any password, and keeps host and port.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    const size_t query = url.find('?', authority_end);
    std::string result(url.substr(0, authority_start));
    result.append(user).append("@").append(authority).append("/").append(database);
    if (query != std::string_view::npos) result.append(url.substr(query));
    return result;
}

std::string unreachable_postgres_url() {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);  // port 0: any free one
    // Reads back the port the kernel picked; the socket never listens, and closing it leaves the
    // port unused.
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    close(sock);
    return "postgresql://tovekin@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/tovekin";
}

Result<std::string> create_test_database(std::string_view admin_url) {
    Result<Db> admin = db_open(admin_url);
    if (!admin) return std::unexpected(admin.error());
    // A name of digits and letters made here, never outside input: identifiers cannot be
    // bound as parameters.
    std::random_device random;
    // The process id separates programs running at once, the random number separates databases
    // made by one program.
    const std::string name = "tovekin_test_" + std::to_string(getpid()) + "_" +
                             std::to_string(std::uniform_int_distribution<uint32_t>()(random));
    // The role tovekin must already exist in the cluster, or the statement fails.
    Result<DbRows> made = db_exec(*admin, "CREATE DATABASE " + name + " OWNER tovekin");
    if (!made) return std::unexpected(made.error());
    return postgres_url_for(admin_url, "tovekin", name);
}

PrivateCluster::~PrivateCluster() {
    // An empty dir means no folder was made, so there is nothing to stop or delete.
    if (dir.empty()) return;
    (void)stop_private_cluster(*this);
    // With an error code remove_all reports a filesystem failure instead of throwing it out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

Result<void> start_private_cluster(PrivateCluster& cluster) {
    const std::string pattern =
        (std::filesystem::temp_directory_path() / "tovekin-pg.XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string.
    std::string dir = pattern;
    if (mkdtemp(dir.data()) == nullptr) return std::unexpected(Error::DatabaseUnavailable);
    // Set before the script runs, so the destructor also cleans up after a start that failed
    // halfway.
    cluster.dir = dir;
    Result<std::string> url = run_cluster_script("start", cluster.dir);
    if (!url) return std::unexpected(url.error());
    cluster.admin_url = *url;
    return {};
}

Result<void> restart_private_cluster(const PrivateCluster& cluster) {
    Result<std::string> done = run_cluster_script("restart", cluster.dir);
    if (!done) return std::unexpected(done.error());
    return {};
}

Result<void> stop_private_cluster(const PrivateCluster& cluster) {
    Result<std::string> done = run_cluster_script("stop", cluster.dir);
    if (!done) return std::unexpected(done.error());
    return {};
}
