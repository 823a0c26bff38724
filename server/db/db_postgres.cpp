// The shared database: one libpq connection to PostgreSQL. Every statement is prepared
// once per connection and run with its values bound; values travel as text both ways.
// A connection the server closed (a restart, an administrator) is opened again before
// the next statement, but never in the middle of a transaction: the statements after a
// lost transaction fail until the caller ends it, so no half of one is ever committed.
#include <libpq-fe.h>
#include <poll.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "db/db_backend.h"

namespace {

// Seconds to wait for the server when connecting, unless the URL says otherwise.
constexpr const char* CONNECT_TIMEOUT_SECONDS = "10";
constexpr size_t STATEMENT_CACHE_LIMIT = 256;
// pg_type's int8, a fixed number in every PostgreSQL. Integers are sent as int8 so any
// int64 fits; text and NULL are left for the server to infer, as for a quoted literal.
constexpr Oid INT8_TYPE = 20;
constexpr Oid INFERRED_TYPE = 0;

Error error_of_state(std::string_view state) {
    if (state.starts_with("23")) return Error::DatabaseConflict;  // integrity constraints
    if (state == "40001" || state == "40P01" || state == "55P03") return Error::DatabaseBusy;
    // connection exceptions, and the server shutting down, crashed or still starting
    if (state.starts_with("08") || state == "57P01" || state == "57P02" || state == "57P03")
        return Error::DatabaseUnavailable;
    return Error::DatabaseFault;
}

// libpq's messages end in a newline and may run over several indented lines: one line
// for the log.
std::string one_line(const char* message) {
    std::string line;
    for (const char* c = message != nullptr ? message : ""; *c != '\0'; ++c) {
        const bool space = *c == '\n' || *c == '\r' || *c == '\t' || *c == ' ';
        if (!space) {
            line += *c;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// The server's notices (e.g. "relation already exists, skipping") are not the service's
// output.
void ignore_notice(void*, const char*) {}

bool ends_transaction(std::string_view sql) {
    for (std::string_view word : {"COMMIT", "ROLLBACK", "END", "ABORT"}) {
        if (sql.size() < word.size()) continue;
        bool same = true;
        for (size_t i = 0; i < word.size() && same; ++i)
            same = (sql[i] & ~0x20) == word[i];  // ASCII letters, either case
        if (same &&
            (sql.size() == word.size() || sql[word.size()] == ' ' || sql[word.size()] == ';'))
            return true;
    }
    return false;
}

}  // namespace

struct PostgresState {
    PGconn* connection = nullptr;
    // Prepared statement names by SQL text and parameter types.
    std::unordered_map<std::string, std::string> statements;
    size_t statements_made = 0;
    // Whether the last statement left a transaction open, and whether the connection
    // broke inside one: then everything fails until the caller ends it.
    bool in_transaction = false;
    bool lost_transaction = false;
};

void postgres_close(PostgresState* state) {
    if (state->connection != nullptr) PQfinish(state->connection);
    delete state;
}

Result<PostgresState*> postgres_open(std::string_view url) {
    auto* state = new PostgresState;
    const std::string dbname(url);
    // Later entries win over what the URL says: the URL may set its own connect_timeout,
    // but the text always travels as UTF-8.
    const std::array<const char*, 5> keywords = {"connect_timeout", "application_name", "dbname",
                                                 "client_encoding", nullptr};
    const std::array<const char*, 5> values = {CONNECT_TIMEOUT_SECONDS, "tovekin-server",
                                               dbname.c_str(), "UTF8", nullptr};
    state->connection = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (state->connection == nullptr || PQstatus(state->connection) != CONNECTION_OK) {
        // libpq's message names the host, port and user, never the password.
        std::fprintf(stderr, "database: %s\n",
                     one_line(state->connection != nullptr ? PQerrorMessage(state->connection)
                                                           : "out of memory")
                         .c_str());
        postgres_close(state);
        return std::unexpected(Error::DatabaseUnavailable);
    }
    PQsetNoticeProcessor(state->connection, ignore_notice, nullptr);
    return state;
}

namespace {

// A server that ends a connection (an administrator, a restart) says so in a message and
// then closes it. Whatever comes while the connection is idle is read before a statement
// is sent, so a connection the server has ended is known closed before it is used. Only
// once something came unasked is the close waited for, briefly, as it may follow the
// message by a moment.
void notice_closed_connection(PGconn* connection) {
    constexpr int CLOSE_WAIT_MS = 100;
    for (int read = 0; read < 4 && PQstatus(connection) == CONNECTION_OK; ++read) {
        pollfd ready = {.fd = PQsocket(connection), .events = POLLIN, .revents = 0};
        if (ready.fd < 0 || poll(&ready, 1, read == 0 ? 0 : CLOSE_WAIT_MS) <= 0) return;
        if (PQconsumeInput(connection) == 0) return;
    }
}

// Opens the connection again when it broke outside a transaction. False when it is
// still broken or a transaction was lost with it.
bool usable(PostgresState& state) {
    if (state.lost_transaction) return false;
    notice_closed_connection(state.connection);
    if (PQstatus(state.connection) == CONNECTION_OK) return true;
    if (state.in_transaction) {
        state.lost_transaction = true;
        return false;
    }
    PQreset(state.connection);
    state.statements.clear();  // prepared statements live and die with their connection
    if (PQstatus(state.connection) != CONNECTION_OK) {
        std::fprintf(stderr, "database: %s\n", one_line(PQerrorMessage(state.connection)).c_str());
        return false;
    }
    return true;
}

// Why `result` failed. A failure without a state, or on a closed connection, is the
// connection's.
Error failure_of(PostgresState& state, const PGresult* result, std::string_view sql) {
    const char* code = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (PQstatus(state.connection) != CONNECTION_OK || code == nullptr) {
        if (state.in_transaction && !ends_transaction(sql)) state.lost_transaction = true;
        state.in_transaction = false;
        return Error::DatabaseUnavailable;
    }
    const Error error = error_of_state(code);
    if (error == Error::DatabaseFault)
        std::fprintf(stderr, "database: %s in: %.*s\n",
                     one_line(PQresultErrorMessage(result)).c_str(), int(sql.size()), sql.data());
    return error;
}

// The prepared statement for `sql` with these parameter types, made when new.
Result<const std::string*> prepared(PostgresState& state, std::string_view sql,
                                    std::span<const Oid> types) {
    std::string key(sql);
    key += '\0';
    for (Oid type : types)
        key += type == INT8_TYPE ? 'i' : 'u';
    if (auto found = state.statements.find(key); found != state.statements.end())
        return &found->second;

    if (state.statements.size() >= STATEMENT_CACHE_LIMIT) {
        PQclear(PQexec(state.connection, "DEALLOCATE ALL"));
        state.statements.clear();
    }
    std::string name = "tovekin_" + std::to_string(state.statements_made++);
    const std::string text(sql);
    PGresult* result =
        PQprepare(state.connection, name.c_str(), text.c_str(), int(types.size()), types.data());
    if (PQresultStatus(result) != PGRES_COMMAND_OK) {
        const Error error = failure_of(state, result, sql);
        PQclear(result);
        return std::unexpected(error);
    }
    PQclear(result);
    return &state.statements.emplace(std::move(key), std::move(name)).first->second;
}

void track_transaction(PostgresState& state) {
    if (PQstatus(state.connection) != CONNECTION_OK) return;  // failure_of has seen to it
    const PGTransactionStatusType status = PQtransactionStatus(state.connection);
    state.in_transaction = status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

int64_t rows_changed(const PGresult* result) {
    const std::string_view command = PQcmdStatus(const_cast<PGresult*>(result));
    const bool writes = command.starts_with("INSERT") || command.starts_with("UPDATE") ||
                        command.starts_with("DELETE") || command.starts_with("MERGE");
    if (!writes) return 0;
    const std::string_view count = PQcmdTuples(const_cast<PGresult*>(result));
    int64_t changed = 0;
    std::from_chars(count.data(), count.data() + count.size(), changed);
    return changed;
}

}  // namespace

Result<DbRows> postgres_exec(PostgresState& state, std::string_view sql,
                             std::span<const DbValue> params) {
    if (!usable(state)) {
        if (ends_transaction(sql)) {  // the caller gave it up
            state.lost_transaction = false;
            state.in_transaction = false;
        }
        return std::unexpected(Error::DatabaseUnavailable);
    }

    // In the text format a value ends at its first zero byte (libpq takes no length for
    // it), so each is copied with one, and text that holds a zero is refused: it would
    // arrive cut short. PostgreSQL's text holds no zero byte in any case.
    std::vector<Oid> types(params.size(), INFERRED_TYPE);
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (size_t i = 0; i < params.size(); ++i) {
        if (const auto* number = std::get_if<int64_t>(&params[i])) {
            types[i] = INT8_TYPE;
            texts[i] = std::to_string(*number);
        } else if (const auto* text = std::get_if<std::string_view>(&params[i])) {
            if (text->find('\0') != std::string_view::npos) {
                std::fprintf(stderr,
                             "database: text holding a zero byte, parameter $%zu in: %.*s\n", i + 1,
                             int(sql.size()), sql.data());
                return std::unexpected(Error::DatabaseFault);
            }
            texts[i] = *text;
        } else {
            continue;  // NULL
        }
        values[i] = texts[i].c_str();
    }

    Result<const std::string*> name = prepared(state, sql, types);
    if (!name) {
        track_transaction(state);
        return std::unexpected(name.error());
    }
    PGresult* result = PQexecPrepared(state.connection, (*name)->c_str(), int(params.size()),
                                      values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const Error error = failure_of(state, result, sql);
        PQclear(result);
        track_transaction(state);
        return std::unexpected(error);
    }
    track_transaction(state);

    DbRows rows;
    const int count = PQntuples(result);
    const int columns = PQnfields(result);
    rows.rows.reserve(size_t(count));
    for (int r = 0; r < count; ++r) {
        DbRow row;
        row.fields.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result, r, c)) {
                row.fields.emplace_back(std::nullopt);
            } else {
                row.fields.emplace_back(
                    std::string(PQgetvalue(result, r, c), size_t(PQgetlength(result, r, c))));
            }
        }
        rows.rows.push_back(std::move(row));
    }
    rows.changed = rows_changed(result);
    PQclear(result);
    return rows;
}
