#include "service_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "test_postgres.h"

namespace {

constexpr int CONNECT_SECONDS = 5;
constexpr int REPLY_SECONDS = 30;  // a proof is never waited for inside one request

// A file that cannot be opened gives an empty string, not an error.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json row_of(int cols, const char* tile) {
    nlohmann::json row = nlohmann::json::array();
    for (int col = 0; col < cols; ++col)
        row.push_back(tile);
    return row;
}

nlohmann::json cell(int row, int col) {
    // nlohmann turns a braced list of pairs that each begin with a string into an object, so this
    // is {"row": r, "col": c} and not an array of arrays. level_document relies on the same rule.
    return {{"row", row}, {"col", col}};
}

nlohmann::json level_document(nlohmann::json tiles, nlohmann::json start, nlohmann::json finish,
                              nlohmann::json carrots) {
    return {
        {"tiles", std::move(tiles)},
        {"start", std::move(start)},
        {"start_facing", "right"},
        {"finish", std::move(finish)},
        {"carrots", std::move(carrots)},
        {"enemies", nlohmann::json::array()},
        {"start_dialogue", nlohmann::json::array()},
        {"finish_dialogue", nlohmann::json::array()},
        {"is_final_level", false},
        {"player_type", "nibly"},
        {"timed_spawns", nlohmann::json::array()},
        {"timer", nullptr},
    };
}

}  // namespace

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovekin-e2e-XXXXXX").string();
    // mkdtemp replaces the six X's inside the buffer it is given, which is why the pattern is a
    // writable string and path is taken from it only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
    path = pattern;
}

ScratchDir::~ScratchDir() {
    // With an error_code, remove_all reports a folder it cannot delete instead of throwing; an
    // exception leaving a destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

const char* backend_name(Backend backend) {
    return backend == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

bool backend_available(Backend backend) {
    return backend == Backend::Sqlite || test_postgres_admin_url().has_value();
}

// For SQLite this only names a file, so two calls with one folder give the same database. For
// PostgreSQL the admin URL is dereferenced unchecked: call it only after backend_available said
// true. A failed creation gives an empty URL.
std::string fresh_database(Backend backend, const std::string& dir) {
    if (backend == Backend::Sqlite) return "sqlite:" + dir + "/tovekin.db";
    const Result<std::string> url = create_test_database(*test_postgres_admin_url());
    if (!url) ADD_FAILURE() << "no fresh PostgreSQL database: " << error_name(url.error());
    return url.value_or("");
}

// For n from 0 the last part runs from 1 to 250 and the third from 0 to 249: 612 gives 612 / 250 =
// 2 and 612 % 250 + 1 = 113, so 127.1.2.113. Addresses repeat after 62,500 clients.
std::string client_address(int n) {
    return "127.1." + std::to_string(n / 250 % 250) + "." + std::to_string(n % 250 + 1);
}

httplib::Client loopback_client(int port, const std::string& source) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(CONNECT_SECONDS, 0);
    client.set_read_timeout(REPLY_SECONDS, 0);
    client.set_write_timeout(REPLY_SECONDS, 0);
    // Without a source the system picks the local address, and clients made that way share it.
    if (!source.empty()) client.set_interface(source);
    return client;
}

// The caller owns the descriptor it gets back and has to close it.
int loopback_socket(int port, const std::string& source) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    // Binding comes before connecting, since connect would otherwise pick the local address
    // itself. The port in `from` is still zero, which leaves its choice to the kernel.
    bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ADD_FAILURE() << "no connection to 127.0.0.1:" << port << " from " << source;
        close(socket);
        return -1;
    }
    return socket;
}

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    // The condition is asked before the clock is read, so it is tried at least once however short
    // the patience, and one that comes true during the last sleep still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

nlohmann::json Reply::json() const {
    // The false turns exceptions off: text that does not parse gives a discarded value, on which
    // is_object() is false, so create_author can test a bad body without catching anything.
    return nlohmann::json::parse(body, nullptr, false);
}

std::string Reply::header(const std::string& name) const {
    const auto found = headers.find(name);
    // A missing header and an empty one look the same to the caller.
    return found == headers.end() ? "" : found->second;
}

Reply call(httplib::Client& client, std::string_view method, const std::string& path,
           const std::string& body, const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    // Any method other than GET, PUT and DELETE is sent as a POST, and a GET drops the body.
    httplib::Result result = method == "GET"   ? client.Get(path, headers)
                             : method == "PUT" ? client.Put(path, headers, body, "application/json")
                             : method == "DELETE"
                                 ? client.Delete(path, headers, body, "application/json")
                                 : client.Post(path, headers, body, "application/json");
    Reply reply;
    // No response at all leaves the defaults, so status 0 cannot be confused with an HTTP status.
    if (!result) return reply;
    reply.status = result->status;
    reply.body = result->body;
    reply.headers = result->headers;
    return reply;
}

std::optional<ClientAuthor> create_author(httplib::Client& client, const std::string& name) {
    const Reply reply = call(client, "POST", "/api/authors", nlohmann::json{{"name", name}}.dump());
    const nlohmann::json made = reply.json();
    if (reply.status != 201 || !made.is_object()) {
        ADD_FAILURE() << "author " << name << ": " << reply.status << " " << reply.body;
        return std::nullopt;
    }
    return ClientAuthor{made.value("author", int64_t(0)), name, made.value("token", "")};
}

// The level goes in as a JSON string holding the document's text, not as a nested object, so the
// server receives its exact characters. dump throws on text that is not valid UTF-8.
std::string upload_body(const std::string& title, const std::string& level,
                        const std::optional<std::string>& replay) {
    nlohmann::json body = {{"title", title}, {"level", level}, {"replay", nullptr}};
    if (replay) body["replay"] = *replay;
    return body.dump();
}

// Replies other than 200 are retried like an unfinished proof. The deadline is looked at only
// after a request, so at least one is made and a slow one can overrun the patience. On a timeout
// the result may still say queued or proving: callers check the status themselves.
nlohmann::json await_proof(httplib::Client& client, int64_t id, const std::string& token,
                           std::chrono::seconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    nlohmann::json seen;
    while (true) {
        const Reply reply = call(client, "GET", "/api/levels/" + std::to_string(id), "", token);
        if (reply.status == 200) {
            seen = reply.json();
            // A pending version's status goes before the level's own: with an outer status of
            // proven and a pending one of queued, the wait goes on. The reference keeps alive the
            // copy that value() returns.
            const nlohmann::json& pending = seen.value("pending", nlohmann::json());
            const std::string status =
                pending.is_object() ? pending.value("status", "") : seen.value("status", "");
            if (status != "queued" && status != "proving") return seen;
        }
        if (std::chrono::steady_clock::now() > until) return seen;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// The files are read on the first call and kept for the rest of the run; initialising a local
// static is thread-safe.
const std::vector<BuiltInLevel>& built_in_levels() {
    static const std::vector<BuiltInLevel> levels = [] {
        std::vector<BuiltInLevel> found;
        const std::filesystem::path top = TOVEKIN_SOURCE_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(top / "levels"))
            if (entry.path().extension() == ".json")
                found.push_back({entry.path().stem().string(), read_text(entry.path()), ""});
        // Directory order is unspecified; sorting by name gives every run the same sequence.
        std::ranges::sort(found, {}, &BuiltInLevel::name);
        for (BuiltInLevel& level : found)
            level.replay = read_text(top / "tests/fixtures/replays" /
                                     ("level-" + level.name.substr(0, 2) + ".replay"));
        return found;
    }();
    return levels;
}

std::optional<std::string> level_variant(const std::string& text, int n) {
    nlohmann::json level = nlohmann::json::parse(text);
    // Indexing a missing key adds it as null, and null counts as empty, so an absent dialogue is
    // handled like one without lines.
    nlohmann::json* lines = &level["start_dialogue"];
    if (lines->empty() && level.contains("finish_dialogue")) lines = &level["finish_dialogue"];
    if (lines->empty()) return std::nullopt;
    std::string words = (*lines)[0]["text"];
    // The code in letters, from the line's end, so the line keeps its length.
    for (size_t at = words.size(); at-- > 0 && n > 0;) {
        // Only a to z are replaced; punctuation, capitals and the bytes of multi-byte UTF-8
        // characters stay, so the text remains valid.
        if (words[at] < 'a' || words[at] > 'z') continue;
        words[at] = char('a' + n % 26);
        n /= 26;
    }
    (*lines)[0]["text"] = words;
    return level.dump(1);
}

std::string finish_line_variant(const std::string& text, int n) {
    nlohmann::json level = nlohmann::json::parse(text);
    std::string code;
    // The loop runs at least once, so 0 still gets a letter: 0 is "a", 25 is "z" and 26 is "ab",
    // lowest digit first. Different non-negative numbers give different codes.
    do {
        code += char('a' + n % 26);
        n /= 26;
    } while (n > 0);
    level["finish_dialogue"].push_back({{"text", "Variant " + code + "."}, {"source", nullptr}});
    return level.dump(1);
}

std::string walk_level(int n) {
    // 40 lengths x 4 heights x 64 patterns of carrots along the top row x 2 characters.
    const int length = 4 + n % 40;
    const int rows = 3 + n / 40 % 4;
    const int carrot_bits = n / 160 % 64;
    // At least 6 columns, so the six carrot bits always fit the top row, and one column remains
    // beyond the finish.
    const int cols = length + 2;
    nlohmann::json tiles = nlohmann::json::array();
    for (int row = 0; row < rows; ++row)
        tiles.push_back(row_of(cols, row == rows - 1 ? "grass" : "air"));
    nlohmann::json carrots = nlohmann::json::array();
    for (int bit = 0; bit < 6; ++bit)
        if (carrot_bits & (1 << bit)) carrots.push_back(cell(0, bit));
    nlohmann::json level =
        level_document(tiles, cell(rows - 2, 0), {cell(rows - 2, length)}, carrots);
    if (n / 10'240 % 2 == 1) level["player_type"] = "kitty";
    return level.dump(1);
}

std::string walk_replay() {
    return "# walk right to the finish\n900 right\n";
}

std::string walled_in_level() {
    // A rock box round the start, its roof the whole top row; the finish beyond it.
    constexpr int ROWS = 7, COLS = 14, WALL = 4, FLOOR = ROWS - 1;
    nlohmann::json tiles = nlohmann::json::array();
    for (int row = 0; row < ROWS; ++row) {
        nlohmann::json line = row_of(COLS, row == 0 ? "rock" : row == FLOOR ? "grass" : "air");
        // The walls run through every row, roof and floor included, which leaves columns 1 to 3 of
        // rows 1 to 5 to the player, who starts at row 5, column 2. The finish is in column 12.
        line[0] = "rock";
        line[WALL] = "rock";
        tiles.push_back(line);
    }
    return level_document(tiles, cell(FLOOR - 1, 2), {cell(FLOOR - 1, COLS - 2)},
                          nlohmann::json::array())
        .dump(1);
}

// An error gives the same empty rows as a statement that finds nothing; only the recorded test
// failure tells them apart.
DbRows query(const std::string& database_url, std::string_view sql) {
    Result<Db> db = db_open(database_url);
    if (!db) {
        ADD_FAILURE() << "cannot open " << database_url << ": " << error_name(db.error());
        return {};
    }
    Result<DbRows> rows = db_exec(*db, sql);
    if (!rows) {
        ADD_FAILURE() << sql << ": " << error_name(rows.error());
        return {};
    }
    return *rows;
}

// Gives -1 for a failed statement, for no rows and for a first column that is not an integer.
int64_t query_count(const std::string& database_url, std::string_view sql) {
    const DbRows rows = query(database_url, sql);
    if (rows.rows.empty()) return -1;
    return db_integer(rows.rows[0], 0).value_or(-1);
}

std::vector<std::string> inconsistencies(const std::string& database_url) {
    struct Rule {
        const char* broken;
        const char* sql;  // counts the rows that break it
    };
    // Each rule is one statement, so the tables it compares are read at one moment, though two
    // rules may see different ones. The same text runs on both backends, hence the aliases on the
    // grouped subqueries. A level whose current_version is null matches no version and drops out
    // of the rules on listed levels.
    static constexpr Rule RULES[] = {
        {"a level without its newest version",
         "SELECT COUNT(*) FROM levels l WHERE NOT EXISTS (SELECT 1 FROM level_versions v"
         " WHERE v.level = l.id AND v.version = l.latest_version)"},
        {"a listed version that is not proven",
         "SELECT COUNT(*) FROM levels l JOIN level_versions v ON v.level = l.id"
         " AND v.version = l.current_version WHERE v.status <> 'proven'"},
        {"a version never queued for its proof",
         "SELECT COUNT(*) FROM level_versions v WHERE NOT EXISTS (SELECT 1 FROM jobs j"
         " WHERE j.level = v.level AND j.version = v.version AND j.reprove = 0)"},
        {"a version queued twice",
         "SELECT COUNT(*) FROM (SELECT level, version FROM jobs WHERE reprove = 0"
         " GROUP BY level, version HAVING COUNT(*) > 1) twice"},
        {"a proof ended with its version still waiting",
         "SELECT COUNT(*) FROM jobs j JOIN level_versions v ON v.level = j.level"
         " AND v.version = j.version WHERE j.state = 'done' AND j.reprove = 0"
         " AND v.status IN ('queued', 'proving')"},
        {"a job in no known state",
         "SELECT COUNT(*) FROM jobs WHERE state NOT IN ('queued', 'proving', 'done')"},
        {"a version in no known status",
         "SELECT COUNT(*) FROM level_versions WHERE status NOT IN"
         " ('queued', 'proving', 'proven', 'unproven', 'impossible')"},
        {"clears counted other than stored",
         "SELECT COUNT(*) FROM levels l WHERE l.clears <>"
         " (SELECT COUNT(*) FROM clears c WHERE c.level = l.id)"},
        {"votes counted other than stored",
         "SELECT COUNT(*) FROM levels l WHERE"
         " l.likes <> (SELECT COUNT(*) FROM votes v WHERE v.level = l.id AND v.liked = 1) OR"
         " l.dislikes <> (SELECT COUNT(*) FROM votes v WHERE v.level = l.id AND v.liked = 0)"},
        {"two listed levels of one document",
         "SELECT COUNT(*) FROM (SELECT v.canonical_hash FROM levels l JOIN level_versions v"
         " ON v.level = l.id AND v.version = l.current_version"
         " GROUP BY v.canonical_hash HAVING COUNT(*) > 1) twice"},
    };
    std::vector<std::string> found;
    // Anything but zero is reported, including the -1 of a failed query, so a rule that could not
    // be checked does not pass.
    for (const Rule& rule : RULES)
        if (const int64_t rows = query_count(database_url, rule.sql); rows != 0)
            found.push_back(std::string(rule.broken) + ": " + std::to_string(rows));
    return found;
}
