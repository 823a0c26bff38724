// The server as a program: its command line and errors, a clean stop, the page's files,
// and its limits on size, rate and slow clients.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "http/http_limits.h"
#include "server_process.h"

namespace {

// The exit status tells the kinds of outcome apart: 0 for help, 2 for a command line that makes no
// sense, 1 for a good command line whose start fails.
TEST(ServerProgram, SaysWhatIsWrongInOneLine) {
    // Left running for the whole test so that its port is taken when a case tries to listen on it.
    ServerProcess running({"--workers", "0"});
    TempDir dir;
    // A plain file where the database's path needs a folder, so a-file/y.db cannot be opened by
    // anyone, whatever their permissions.
    std::ofstream(dir.path + "/a-file") << "not a folder";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    };
    // Port 0 lets the system choose a free port, so those cases can fail only for the reason they
    // name.
    const Case cases[] = {
        {{"--help"}, 0, "usage: tovekin-server"},
        {{}, 2, "missing COMMAND"},
        {{"serve", "--bogus"}, 2, "unknown option \"--bogus\""},
        {{"serve", "--workers", "lots"}, 2, "--workers wants a number"},
        {{"serve", "--listen", "127.0.0.1:" + std::to_string(running.port), "--data", dir.path},
         1,
         "the address is in use"},
        {{"serve", "--listen", "127.0.0.1:0", "--database", "sqlite:" + dir.path + "/a-file/y.db"},
         1,
         "cannot open the database"},
        {{"worker", "--database", "sqlite:" + dir.path + "/a-file/y.db"},
         1,
         "cannot open the database"},
        {{"serve", "--listen", "127.0.0.1:0", "--data", dir.path, "--operator-token-file",
          dir.path + "/missing"},
         1,
         "cannot read the operator's token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const ProgramRun run = run_server_program(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        // Help goes to the standard output and errors to the standard error; the text is looked
        // for only where it belongs.
        const std::string& said = c.status == 0 ? run.out : run.err;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // Exactly one newline: a message and nothing more, such as a usage text after it.
        if (c.status != 0) {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
    }
}

// Two things are shown: SIGTERM ends the server with status 0, and the account it had confirmed
// was really stored. The second server accepts the token made by the first, which it can know only
// from the database.
TEST(ServerProgram, StopsCleanlyOnSigterm) {
    ServerProcess server({"--workers", "2"});
    const TestAuthor author = new_author(server, "before the stop");
    EXPECT_EQ(server.stop(), 0);
    // What it answered is there after a restart on the same database.
    ServerProcess again({"--workers", "0", "--database", server.database_url});
    EXPECT_EQ(
        send(again, "POST", "/api/levels", upload_body("kept", walk_level(3)), author.token).status,
        202);
}

// The command runs as a second process on the database of a server that is still up, so both must
// be able to use it at once.
TEST(ServerProgram, ReproveQueuesEveryListedLevel) {
    ServerProcess server({"--workers", "1"});
    const TestAuthor author = new_author(server, "reproven");
    const int64_t id = new_level(server, author, "r", walk_level(4));
    // An id of 0 means that the upload did not succeed, and waiting for its proof would be
    // pointless.
    ASSERT_NE(id, 0);
    // The command queues listed levels, so the proof has to be finished first for the count to be
    // 1.
    wait_for_proof(server, id, author.token);
    const ProgramRun run = run_server_program({"reprove", "--database", server.database_url});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "queued 1 proofs\n");
    EXPECT_EQ(send(server, "POST", "/api/operator/reprove", "").status,
              403);  // no operator token set
}

TEST(ServerProgram, AWorkerOfItsOwnProvesWhatAServerQueued) {
    // No workers here, so the level can be proven only by the separate process started below.
    ServerProcess server({"--workers", "0"});
    const TestAuthor author = new_author(server, "queued");
    const int64_t id = new_level(server, author, "w", walk_level(5));
    ASSERT_NE(id, 0);
    const std::string path = level_path(id);
    // Time enough for a small walk to be proven if the server did so against its settings; without
    // the pause "queued" would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(get(server, path, author.token).json().value("status", ""), "queued");

    const pid_t worker = fork();
    // The child silences its standard error and becomes the worker. The program is named twice, as
    // the file to run and as its own argv[0], and the list must end in a null of pointer type
    // because the arguments are variadic.
    if (worker == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 2);
        execl(TOVEKIN_SERVER_PROGRAM, TOVEKIN_SERVER_PROGRAM, "worker", "--database",
              server.database_url.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves at once, without running the test program's
        // exit handlers or flushing the buffers copied from the parent.
        _exit(127);
    }
    const nlohmann::json proven = wait_for_proof(server, id, author.token);
    EXPECT_EQ(proven.value("status", ""), "proven");
    kill(worker, SIGTERM);
    int status = 0;
    waitpid(worker, &status, 0);
    // A worker killed by the signal would not count as exited, so this asks that it catches
    // SIGTERM and ends by itself. The waitpid before it also keeps the child from staying behind
    // as a zombie.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The server is a member, so it is already running when SetUp fills the web folder in its data
// directory; the tests then ask for those files.
class PageFiles : public testing::Test {
  protected:
    void SetUp() override {
        const std::string web = server.data.path + "/web";
        std::filesystem::create_directories(web + "/assets/sub");
        write(web + "/index.html", "<!doctype html><title>t</title>");
        // The length is given because the text begins with a zero byte, where strlen would stop at
        // 0.
        write(web + "/tovekin.wasm", "\0asm", 4);
        write(web + "/tovekin.js", "plain js");
        // Three bodies that differ, so the answer's text tells which of the files was sent. The
        // .br and .gz files are not really compressed.
        write(web + "/tovekin.js.br", "brotli js");
        write(web + "/tovekin.js.gz", "gzip js");
        write(web + "/app.0123abcd.js", "versioned");
        write(web + "/sw.js", "worker");
        write(web + "/.secret", "hidden");
        write(web + "/assets/sub/a.png", "png");
        // The link inside the folder points at this file outside it, to check that a link is no
        // way out.
        write(server.data.path + "/outside.txt", "outside");
        std::filesystem::create_symlink(server.data.path + "/outside.txt", web + "/link.txt");
    }
    // A size of 0 means text that ends at its zero byte; anything that contains one has to pass
    // its length.
    static void write(const std::string& path, const char* bytes, size_t size = 0) {
        std::ofstream(path, std::ios::binary)
            .write(bytes, std::streamsize(size ? size : std::strlen(bytes)));
    }
    // If no answer arrives, the Answer is returned as it was constructed, and the caller's
    // comparison fails instead of the result being dereferenced.
    Answer fetch(const std::string& path, const std::string& encoding = "") {
        httplib::Client client = server.client();
        httplib::Headers headers;
        if (!encoding.empty()) headers.emplace("Accept-Encoding", encoding);
        httplib::Result result = client.Get(path, headers);
        Answer answer;
        if (!result) return answer;
        answer.status = result->status;
        answer.body = result->body;
        answer.headers = result->headers;
        return answer;
    }
    ServerProcess server{{"--workers", "0"}};
};

TEST_F(PageFiles, TypesEncodingsAndCaching) {
    struct Case {
        const char* path;
        const char* encoding;
        const char* body;
        const char* type;
        const char* content_encoding;
        const char* cache;
    };
    // With gzip and br both accepted, br is sent although it is named last, and "br;q=0" rules it
    // out, so gzip is used. Only the file with a version in its name may be cached for good, since
    // new content would come under a new name. The rest is "no-cache", which lets a browser keep a
    // copy but makes it ask before using it.
    const Case cases[] = {
        {"/", "", "<!doctype html><title>t</title>", "text/html; charset=utf-8", "", "no-cache"},
        {"/tovekin.js", "", "plain js", "text/javascript; charset=utf-8", "", "no-cache"},
        {"/tovekin.js", "gzip, deflate, br", "brotli js", "text/javascript; charset=utf-8", "br",
         "no-cache"},
        {"/tovekin.js", "gzip", "gzip js", "text/javascript; charset=utf-8", "gzip", "no-cache"},
        {"/tovekin.js", "br;q=0, gzip", "gzip js", "text/javascript; charset=utf-8", "gzip",
         "no-cache"},
        {"/app.0123abcd.js", "", "versioned", "text/javascript; charset=utf-8", "",
         "public, max-age=31536000, immutable"},
        {"/sw.js", "", "worker", "text/javascript; charset=utf-8", "", "no-cache"},
        {"/assets/sub/a.png", "", "png", "image/png", "", "no-cache"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.encoding);
        httplib::Client client = server.client();
        // The client must not unpack the bodies: the test's files are plain text under a
        // compressed name.
        client.set_decompress(false);
        httplib::Headers headers;
        if (*c.encoding) headers.emplace("Accept-Encoding", c.encoding);
        httplib::Result result = client.Get(c.path, headers);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, c.body);
        EXPECT_EQ(result->get_header_value("Content-Type"), c.type);
        // The client gives an empty string for a header that is absent, so "" in the table means
        // sent as it is.
        EXPECT_EQ(result->get_header_value("Content-Encoding"), c.content_encoding);
        EXPECT_EQ(result->get_header_value("Cache-Control"), c.cache);
        EXPECT_EQ(result->get_header_value("X-Content-Type-Options"), "nosniff");
    }
    const Answer wasm = fetch("/tovekin.wasm");
    EXPECT_EQ(wasm.header("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm.body, std::string("\0asm", 4));
    // Also expected on the plain answer, or a shared cache could hand one client's encoding to
    // another that cannot read it.
    EXPECT_EQ(fetch("/tovekin.js").header("Vary"), "Accept-Encoding");
    const Answer page = fetch("/");
    // 'wasm-unsafe-eval' allows the page to compile its WebAssembly without allowing eval for
    // scripts.
    EXPECT_NE(page.header("Content-Security-Policy").find("script-src 'self' 'wasm-unsafe-eval'"),
              std::string::npos);
    EXPECT_NE(page.header("Content-Security-Policy").find("frame-ancestors 'none'"),
              std::string::npos);
    // The page's mark that its server is the community service, which the page asks for
    // with HEAD; the other files go without it.
    httplib::Client heads = server.client();
    httplib::Result head = heads.Head("/");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("X-Tovekin-Community"), "1");
    EXPECT_EQ(fetch("/tovekin.js").header("X-Tovekin-Community"), "");
    // Revalidation answers 304 without the body.
    httplib::Client client = server.client();
    // The ETag of a first answer is sent back as the condition; the file has not changed in
    // between, so no body is due.
    httplib::Result again =
        client.Get("/tovekin.js", {{"If-None-Match", fetch("/tovekin.js").header("ETag")}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
}

// The requests are written by hand because a client library may tidy up a path before sending it.
// Either 400 or 404 will do, since what matters is that nothing leaks.
TEST_F(PageFiles, NothingOutsideTheFolderNorItsListings) {
    for (const char* path : {"/../outside.txt", "/assets/../../outside.txt", "/%2e%2e/outside.txt",
                             "/assets/%2e%2e/%2e%2e/outside.txt", "/.secret", "/assets/", "/assets",
                             "/assets/sub", "/link.txt", "/missing.js", "/index.html%00.png",
                             "//etc/passwd", "/assets//sub/a.png", "/a\\..\\outside.txt"}) {
        const std::string raw =
            raw_exchange(server.port, std::string("GET ") + path +
                                          " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_TRUE(raw.starts_with("HTTP/1.1 404") || raw.starts_with("HTTP/1.1 400"))
            << path << "\n"
            << raw;
        // This covers the file's content and the path too: most of these paths contain the word,
        // so an error that repeated its path would fail here.
        EXPECT_EQ(raw.find("outside"), std::string::npos) << path;
        EXPECT_EQ(raw.find("hidden"), std::string::npos) << path;
    }
    // The file exists, so the answer is about the method: 405, not 404.
    EXPECT_EQ(send(server, "POST", "/index.html", "").status, 405);
}

TEST(ServerLimits, BodiesOverTwoMebibytesAreRefused) {
    ServerProcess server({"--workers", "0"});
    const TestAuthor author = new_author(server, "big");
    // The filler alone is 2 MiB, so the JSON around it takes the body over the limit.
    const std::string body = upload_body("big", std::string(2 * 1024 * 1024, ' '));
    const Answer answer = send(server, "POST", "/api/levels", body, author.token);
    EXPECT_EQ(answer.status, 413);
    EXPECT_EQ(answer.json().value("error", ""), "PayloadTooLarge");
    EXPECT_EQ(answer.header("X-Content-Type-Options"), "nosniff");
}

// All twelve requests come from one address. The first ten are accepted and the last two refused,
// so after the loop "refused" holds the answer to the twelfth.
TEST(ServerLimits, AccountsAreTheTightestAndSayWhenToComeBack) {
    ServerProcess server({"--workers", "0"});
    int created = 0;
    Answer refused;
    for (int i = 0; i < 12; ++i) {
        std::string name = "n";
        name += std::to_string(i);
        refused = send(server, "POST", "/api/authors", nlohmann::json{{"name", name}}.dump());
        if (refused.status == 201) ++created;
    }
    EXPECT_EQ(created, 10);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.json().value("error", ""), "RateLimited");
    // std::stoi throws if the header is missing or is not a number, which fails the test as well.
    EXPECT_GE(std::stoi(refused.header("Retry-After")), 1);
    // Reads go on: a page polling a level's status is not held back by it.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(get(server, "/api/levels").status, 200) << i;
}

TEST(ServerLimits, ATrustedProxyNamesTheClientsAndNoOneElseCan) {
    // Accounts made, one each from addresses the request says it forwards for.
    const auto made = [](const ServerProcess& server, bool same_client) {
        int created = 0;
        for (int i = 0; i < 12; ++i) {
            httplib::Client client = server.client();
            // The first address is the same every time and only the last one varies. If the server
            // went by the first, the twelve requests would look like one client and stop at 10;
            // getting all 12 shows that the last entry, the one next to the proxy, is used.
            const std::string forwarded =
                "203.0.113.1, 10.0.0." + std::to_string(same_client ? 1 : i);
            std::string name = "p";
            name += std::to_string(i);
            httplib::Result result =
                client.Post("/api/authors", {{"X-Forwarded-For", forwarded}},
                            nlohmann::json{{"name", name}}.dump(), "application/json");
            if (result && result->status == 201) ++created;
        }
        return created;
    };
    // A new server for each run, since accounts counted in one run would use up the next one's
    // allowance.
    ServerProcess behind_proxy({"--workers", "0", "--trusted-proxy", "127.0.0.1"});
    EXPECT_EQ(made(behind_proxy, false), 12);
    ServerProcess same_client({"--workers", "0", "--trusted-proxy", "127.0.0.1"});
    EXPECT_EQ(made(same_client, true), 10);
    ServerProcess untrusted({"--workers", "0"});
    EXPECT_EQ(made(untrusted, false), 10);  // the header alone changes nothing
}

// Opens a connection and sends the start of a request, then a byte at a time.
struct SlowClient {
    int fd = -1;
    explicit SlowClient(int port) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // 1000 bytes are announced but only the opening brace is sent, so the server has to go on
        // waiting for the rest.
        const std::string start =
            "POST /api/authors HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
            "Content-Length: 1000\r\n\r\n{";
        EXPECT_EQ(write(fd, start.data(), start.size()), ssize_t(start.size()));
    }
    // The result is ignored on purpose: a connection that was cut is found by still_open(), not
    // here.
    void drip() { (void)!write(fd, " ", 1); }
    // Nothing came back and the server has not closed the connection.
    bool still_open() const {
        pollfd wait{fd, POLLIN, 0};
        // With a timeout of 0 poll returns at once, and 0 means that no event is pending. An
        // answer, a close or an error would each make it more than 0.
        return poll(&wait, 1, 0) == 0;
    }
    ~SlowClient() { close(fd); }
};

// Three slow requests against four threads, with a byte every half second to keep them alive. The
// quick request in each round must still be answered.
TEST(ServerLimits, SlowClientsDoNotHoldOthersUp) {
    ServerProcess server({"--workers", "0", "--http-threads", "4"});
    // Held by pointer because a copy's destructor would close the same descriptor a second time.
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < 3; ++i)
        slow.push_back(std::make_unique<SlowClient>(server.port));
    for (int round = 0; round < 3; ++round) {
        for (auto& client : slow)
            client->drip();
        EXPECT_EQ(get(server, "/api/levels").status, 200);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    // Answered while every slow request was still being read: none was cut to make room.
    for (auto& client : slow)
        EXPECT_TRUE(client->still_open());
}

TEST(ServerLimits, ConnectionsPastTheBoundAreCut) {
    ServerProcess server({"--workers", "0", "--http-threads", "4"});
    constexpr size_t OVER = 20;
    std::vector<std::unique_ptr<SlowClient>> held;
    // Each connection is left with an unfinished request, so none of them ends by itself and the
    // total goes 20 past the bound.
    for (size_t i = 0; i < MAX_CONNECTIONS + OVER; ++i)
        held.push_back(std::make_unique<SlowClient>(server.port));
    size_t cut = 0;
    // The cutting happens in the server's own time, so the test looks every 100 ms, for about five
    // seconds at most, and stops as soon as enough are cut. Each look counts afresh over all the
    // connections.
    for (int look = 0; look < 50 && cut < OVER; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cut = size_t(std::count_if(held.begin(), held.end(),
                                   [](const auto& client) { return !client->still_open(); }));
    }
    EXPECT_GE(cut, OVER);
    EXPECT_LT(cut, MAX_CONNECTIONS);  // the older ones are kept
    // Closes every held connection, so that the last request shows that the server takes new
    // clients again after having been full.
    held.clear();
    EXPECT_EQ(get(server, "/api/levels").status, 200);
}

}  // namespace
