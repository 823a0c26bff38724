// tovekin-server on PostgreSQL, as it runs at scale: several servers started at once on
// one fresh database make its schema together and then share everything in it, an upload
// to a server that proves nothing is proven by a worker process of its own, and a server
// whose database cannot be reached says so and never listens.
#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "service_process.h"
#include "test_postgres.h"

namespace {

// At least two are needed: the check for a taken name starts at index 1 and would run no pass with
// a single server.
constexpr int SERVERS = 3;

// mkdtemp rewrites the XXXXXX in place, so the template has to be a writable string. Failure comes
// back as an empty string, which the callers assert against before using the path.
std::string temp_dir() {
    std::string dir = (std::filesystem::temp_directory_path() / "tovekin-serve.XXXXXX");
    return mkdtemp(dir.data()) != nullptr ? dir : std::string();
}

// The timeouts are in seconds. A server that accepts but never answers yields a Result that tests
// false, so the ASSERT_TRUE on it ends the test instead of leaving it hanging.
httplib::Client client_of(const ServiceProcess& server) {
    httplib::Client client("127.0.0.1", server.port);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
}

// A fresh database in the test cluster, and a data folder for the servers.
class SharedDatabase : public testing::Test {
  protected:
    // Without the variable the test is skipped, but a cluster that is named and unusable fails it.
    // Both ways out leave data_ empty, and TearDown still runs after them.
    void SetUp() override {
        const std::optional<std::string> admin = test_postgres_admin_url();
        if (!admin) GTEST_SKIP() << "TOVEKIN_TEST_POSTGRES is not set";
        Result<std::string> made = create_test_database(*admin);
        ASSERT_TRUE(made.has_value()) << "the test cluster " << *admin << " cannot be used";
        url_ = *made;
        data_ = temp_dir();
        ASSERT_FALSE(data_.empty());
    }
    void TearDown() override {
        if (!data_.empty()) std::filesystem::remove_all(data_);
    }

    std::string url_;
    std::string data_;
};

TEST_F(SharedDatabase, ServersStartedTogetherShareOneDatabase) {
    // Started at once, so they make the tables at the same moment.
    std::vector<std::expected<ServiceProcess, std::string>> servers;
    // All the launches come before the first await_listening, otherwise one server could finish
    // the schema before the next began. Each gets its own folder, data_/0 to data_/2, so the
    // database is what they have in common.
    for (int i = 0; i < SERVERS; ++i)
        servers.push_back(start_process(TOVEKIN_SERVER_PROGRAM,
                                        serve_arguments(url_, data_ + "/" + std::to_string(i), 0)));
    for (int i = 0; i < SERVERS; ++i)
        ASSERT_TRUE(servers[i].has_value()) << servers[i].error();
    std::vector<ServiceProcess> listening;
    // Each process is moved out of `servers` and into `listening`, so the entries of `servers`
    // must not be used after this loop.
    for (auto& started : servers) {
        std::expected<ServiceProcess, std::string> ready =
            await_listening(std::move(*started), std::chrono::seconds(30));
        ASSERT_TRUE(ready.has_value()) << ready.error();
        listening.push_back(std::move(*ready));
    }

    for (ServiceProcess& server : listening) {
        httplib::Client client = client_of(server);
        const httplib::Result listed = client.Get("/api/levels?sort=new");
        ASSERT_TRUE(listed) << server.url;
        EXPECT_EQ(listed->status, 200) << listed->body;
    }
    // A name taken through one server is taken on the others.
    httplib::Client first = client_of(listening[0]);
    const httplib::Result made =
        first.Post("/api/authors", R"({"name": "ann"})", "application/json");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->status, 201) << made->body;
    // Server 0 created the name, so servers 1 and 2 must each answer 409, though neither was sent
    // it before.
    for (int i = 1; i < SERVERS; ++i) {
        httplib::Client other = client_of(listening[i]);
        const httplib::Result again =
            other.Post("/api/authors", R"({"name": "ann"})", "application/json");
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 409) << again->body;
    }

    for (ServiceProcess& server : listening)
        EXPECT_EQ(stop_process(server, SIGTERM), 0);
}

// The order of the checks matters: RapidJSON asserts if HasMember is called on a non-object or a
// missing member is indexed. Bad JSON, a missing field and a non-string field all give an empty
// string.
std::string json_string_field(const std::string& body, const char* name) {
    rapidjson::Document document;
    document.Parse(body.c_str());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember(name) ||
        !document[name].IsString())
        return {};
    return document[name].GetString();
}

// The level travels as a JSON string holding the file's whole text, escaped by the writer, not as
// a nested object.
std::string upload_body(const std::string& title, const std::string& level) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("title");
    writer.String(title.c_str());
    writer.Key("level");
    writer.String(level.c_str(), rapidjson::SizeType(level.size()));
    writer.Key("replay");
    writer.Null();
    writer.EndObject();
    return buffer.GetString();
}

TEST_F(SharedDatabase, WorkerProvesWhatAServerTookIn) {
    std::expected<ServiceProcess, std::string> taking =
        start_server(TOVEKIN_SERVER_PROGRAM, serve_arguments(url_, data_ + "/a", 0));
    ASSERT_TRUE(taking.has_value()) << taking.error();
    std::expected<ServiceProcess, std::string> showing =
        start_server(TOVEKIN_SERVER_PROGRAM, serve_arguments(url_, data_ + "/b", 0));
    ASSERT_TRUE(showing.has_value()) << showing.error();
    // Nothing here waits for the worker to be ready; the polling deadline below also covers its
    // start.
    std::expected<ServiceProcess, std::string> worker =
        start_process(TOVEKIN_SERVER_PROGRAM, worker_arguments(url_));
    ASSERT_TRUE(worker.has_value()) << worker.error();

    httplib::Client in = client_of(*taking);
    const httplib::Result author =
        in.Post("/api/authors", R"({"name": "ann"})", "application/json");
    ASSERT_TRUE(author);
    const std::string token = json_string_field(author->body, "token");
    ASSERT_FALSE(token.empty()) << author->body;
    // The token was issued through one server and is also sent to the other, which has to accept
    // it for the polling to see a 200.
    const httplib::Headers authorised = {{"Authorization", "Bearer " + token}};
    std::ifstream file(LEVELS_DIR "/01-meadow.json");
    std::stringstream level;
    level << file.rdbuf();
    const httplib::Result sent =
        in.Post("/api/levels", authorised, upload_body("meadow", level.str()), "application/json");
    ASSERT_TRUE(sent);
    // 202 means taken in but not yet proven, hence the polling below.
    ASSERT_EQ(sent->status, 202) << sent->body;

    // The worker proves it (the meadow takes it milliseconds); the other server lists it.
    httplib::Client out = client_of(*showing);
    std::string status;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The upload is the first in a fresh database, so its id is 1. A failed request or another
    // status code leaves `status` as it was and the loop tries again every 50 ms; after 60 seconds
    // it gives up and the check below fails with the last status seen.
    while (status != "proven" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const httplib::Result seen = out.Get("/api/levels/1", authorised);
        if (seen && seen->status == 200) status = json_string_field(seen->body, "status");
    }
    EXPECT_EQ(status, "proven");
    const httplib::Result listed = out.Get("/api/levels?sort=new");
    ASSERT_TRUE(listed);
    EXPECT_NE(listed->body.find("\"meadow\""), std::string::npos) << listed->body;

    EXPECT_EQ(stop_process(*worker, SIGTERM), 0);
    EXPECT_EQ(stop_process(*taking, SIGTERM), 0);
    EXPECT_EQ(stop_process(*showing, SIGTERM), 0);
}

// This uses no fixture because it needs no cluster, so it runs even when TOVEKIN_TEST_POSTGRES is
// unset.
TEST(UnreachableDatabase, IsReportedNotServed) {
    const std::string data = temp_dir();
    ASSERT_FALSE(data.empty());
    const std::string nobody = unreachable_postgres_url();
    std::expected<ServiceProcess, std::string> server =
        start_server(TOVEKIN_SERVER_PROGRAM, serve_arguments(nobody, data, 0));
    ASSERT_FALSE(server.has_value());
    // The error text must show that the process exited by itself with status 1; merely running out
    // of time would not match.
    EXPECT_NE(server.error().find("ended (status 1)"), std::string::npos) << server.error();
    std::filesystem::remove_all(data);
}

}  // namespace
