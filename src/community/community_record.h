#pragma once
// The user's own record of the community servers: per server, the author it speaks for
// and its token, and the levels published from here (by file, or built-in level) with the
// id the server gave them, so that publishing the same one again updates it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/error.h"

struct PublishedLevel {
    std::string key;  // the level file's absolute path, or "@N"
    int64_t id = 0;
    friend bool operator==(const PublishedLevel&, const PublishedLevel&) = default;
};

struct ServerAccount {
    std::string server;  // normal_server_url
    int64_t author = 0;
    std::string name;
    std::string token;  // a secret: never printed, kept only in the private store
    std::vector<PublishedLevel> levels;
    friend bool operator==(const ServerAccount&, const ServerAccount&) = default;
};

struct CommunityRecord {
    std::vector<ServerAccount> accounts;  // one per server
    friend bool operator==(const CommunityRecord&, const CommunityRecord&) = default;
};

// As JSON, both ways. SyntaxError for text that is not JSON, UnexpectedToken for a value
// of the wrong kind, MissingField for an account without its server or token.
std::string community_record_json(const CommunityRecord& record);
Result<CommunityRecord> community_record_from_json(std::string_view json);

// The account for `server` (a normal_server_url), or null.
const ServerAccount* find_account(const CommunityRecord& record, std::string_view server);
// The account for `server`, added empty when there is none.
ServerAccount& account_for(CommunityRecord& record, std::string_view server);

std::optional<int64_t> published_id(const ServerAccount& account, std::string_view key);
// Records `key` as published with `id`, in place of what it was before.
void remember_published(ServerAccount& account, std::string_view key, int64_t id);
void forget_published(ServerAccount& account, std::string_view key);
