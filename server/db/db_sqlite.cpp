// The embedded database: one SQLite file in WAL mode, so readers never wait for the
// writer, with foreign keys on and a wait for the write lock instead of failing at once.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unordered_map>

#include "db/db_backend.h"

namespace {

constexpr int BUSY_TIMEOUT_MS = 10'000;
constexpr size_t STATEMENT_CACHE_LIMIT = 256;
constexpr int PRAGMA_RETRY_MS = 10;

Error error_of(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Error::DatabaseBusy;
        case SQLITE_CONSTRAINT:
            return Error::DatabaseConflict;
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_PERM:
            return Error::DatabaseUnavailable;
        default:
            return Error::DatabaseFault;
    }
}

}  // namespace

struct SqliteState {
    sqlite3* handle = nullptr;
    // Prepared once per text; the service's statements are a fixed set.
    std::unordered_map<std::string, sqlite3_stmt*> statements;
};

void sqlite_close(SqliteState* state) {
    for (auto& [sql, statement] : state->statements)
        sqlite3_finalize(statement);
    sqlite3_close_v2(state->handle);
    delete state;
}

Result<SqliteState*> sqlite_open(std::string_view path) {
    auto* state = new SqliteState;
    const std::string file(path);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &state->handle, flags, nullptr) != SQLITE_OK) {
        sqlite_close(state);
        return std::unexpected(Error::DatabaseUnavailable);
    }
    sqlite3_busy_timeout(state->handle, BUSY_TIMEOUT_MS);
    sqlite3_extended_result_codes(state->handle, 1);
    // WAL survives a killed process; FULL also syncs each commit, so an answered write
    // survives a lost machine as well.
    for (const char* pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
        // Switching a new file to WAL does not wait on the busy handler when another
        // connection is doing the same: try again for as long as a lock would be waited for.
        int code = SQLITE_OK;
        for (int waited = 0; waited < BUSY_TIMEOUT_MS; waited += PRAGMA_RETRY_MS) {
            code = sqlite3_exec(state->handle, pragma, nullptr, nullptr, nullptr);
            if ((code & 0xff) != SQLITE_BUSY && (code & 0xff) != SQLITE_LOCKED) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(PRAGMA_RETRY_MS));
        }
        if (code != SQLITE_OK) {
            const Error error = error_of(code);
            sqlite_close(state);
            return std::unexpected(error == Error::DatabaseFault ? Error::DatabaseUnavailable
                                                                 : error);
        }
    }
    return state;
}

Result<DbRows> sqlite_exec(SqliteState& state, std::string_view sql,
                           std::span<const DbValue> params) {
    const std::string key(sql);
    sqlite3_stmt* statement = nullptr;
    if (auto found = state.statements.find(key); found != state.statements.end()) {
        statement = found->second;
    } else {
        const int code =
            sqlite3_prepare_v2(state.handle, key.data(), int(key.size()), &statement, nullptr);
        if (code != SQLITE_OK) {
            std::fprintf(stderr, "database: %s in: %s\n", sqlite3_errmsg(state.handle),
                         key.c_str());
            return std::unexpected(error_of(code));
        }
        if (state.statements.size() >= STATEMENT_CACHE_LIMIT) {
            for (auto& [text, old] : state.statements)
                sqlite3_finalize(old);
            state.statements.clear();
        }
        state.statements.emplace(key, statement);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // Parameters are named $1, $2, ... as on PostgreSQL; SQLite numbers named ones by first
    // use, so each is bound through its name.
    for (size_t i = 0; i < params.size(); ++i) {
        std::string name = "$";
        name += std::to_string(i + 1);
        const int index = sqlite3_bind_parameter_index(statement, name.c_str());
        if (index == 0) continue;  // not used by this statement
        int code = SQLITE_OK;
        if (const auto* number = std::get_if<int64_t>(&params[i])) {
            code = sqlite3_bind_int64(statement, index, *number);
        } else if (const auto* text = std::get_if<std::string_view>(&params[i])) {
            code = sqlite3_bind_text64(statement, index, text->data(), text->size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
        } else {
            code = sqlite3_bind_null(statement, index);
        }
        if (code != SQLITE_OK) return std::unexpected(error_of(code));
    }
    DbRows result;
    for (;;) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) break;
        if (code != SQLITE_ROW) {
            const Error error = error_of(code);
            if (error == Error::DatabaseFault)
                std::fprintf(stderr, "database: %s in: %s\n", sqlite3_errmsg(state.handle),
                             key.c_str());
            sqlite3_reset(statement);
            return std::unexpected(error);
        }
        DbRow row;
        const int columns = sqlite3_column_count(statement);
        row.fields.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                row.fields.emplace_back(std::nullopt);
                continue;
            }
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row.fields.emplace_back(std::string(bytes, size_t(sqlite3_column_bytes(statement, c))));
        }
        result.rows.push_back(std::move(row));
    }
    result.changed = sqlite3_stmt_readonly(statement) ? 0 : sqlite3_changes64(state.handle);
    sqlite3_reset(statement);
    return result;
}
