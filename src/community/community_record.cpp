/*
 * Turns the community record into JSON and back, and looks up and edits its accounts and levels in
 * memory. Reading goes from the root object through each account to its levels, and the first
 * error met ends it, so a caller gets a whole record or none. Reader and writer spell out the same
 * field names and must change together. Lookups compare text exactly, so servers and keys must be
 * passed in the form they were stored in.
 */
#include "community/community_record.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "api/json_fields.h"

namespace {

// A field of the object, or nothing when it is missing; UnexpectedToken when it has
// another kind than asked.
Result<std::optional<std::string>> text_field(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return std::nullopt;
    // A JSON null counts as another kind, so a field set to null is an error and not a missing
    // one.
    if (!member->value.IsString()) return std::unexpected(Error::UnexpectedToken);
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

Result<std::optional<int64_t>> number_field(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return std::nullopt;
    // A number written with a fraction, such as 3.0, parses as a double and is refused, as is one
    // past the 64-bit range.
    if (!member->value.IsInt64()) return std::unexpected(Error::UnexpectedToken);
    return member->value.GetInt64();
}

Result<PublishedLevel> read_level(const rapidjson::Value& value) {
    if (!value.IsObject()) return std::unexpected(Error::UnexpectedToken);
    const auto key = text_field(value, "key");
    const auto id = number_field(value, "id");
    if (!key) return std::unexpected(key.error());
    if (!id) return std::unexpected(id.error());
    if (!*key || !*id) return std::unexpected(Error::MissingField);
    return PublishedLevel{**key, **id};
}

Result<ServerAccount> read_account(const rapidjson::Value& value) {
    if (!value.IsObject()) return std::unexpected(Error::UnexpectedToken);
    ServerAccount account;
    const auto server = text_field(value, "server");
    const auto token = text_field(value, "token");
    const auto name = text_field(value, "name");
    const auto author = number_field(value, "author");
    // Kinds are checked before presence: an account with a numeric token and no server gives
    // UnexpectedToken, not MissingField.
    for (const auto* field : {&server, &token, &name})
        if (!*field) return std::unexpected(field->error());
    if (!author) return std::unexpected(author.error());
    if (!*server || !*token) return std::unexpected(Error::MissingField);
    account.server = **server;
    account.token = **token;
    // Name and author may be absent and then take the values of a fresh ServerAccount.
    account.name = name->value_or("");
    account.author = author->value_or(0);
    const auto levels = value.FindMember("levels");
    if (levels != value.MemberEnd()) {
        if (!levels->value.IsArray()) return std::unexpected(Error::UnexpectedToken);
        for (const rapidjson::Value& item : levels->value.GetArray()) {
            Result<PublishedLevel> level = read_level(item);
            if (!level) return std::unexpected(level.error());
            account.levels.push_back(std::move(*level));
        }
    }
    return account;
}

void write_record(JsonWriter& w, const CommunityRecord& record) {
    w.StartObject();
    w.Key("accounts");
    w.StartArray();
    for (const ServerAccount& account : record.accounts) {
        w.StartObject();
        put_field(w, "server", account.server);
        put_field(w, "author", account.author);
        put_field(w, "name", account.name);
        put_field(w, "token", account.token);
        w.Key("levels");
        w.StartArray();
        for (const PublishedLevel& level : account.levels) {
            w.StartObject();
            put_field(w, "key", level.key);
            put_field(w, "id", level.id);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

}  // namespace

std::string community_record_json(const CommunityRecord& record) {
    return json_written([&](JsonWriter& w) { write_record(w, record); }) + "\n";
}

Result<CommunityRecord> community_record_from_json(std::string_view json) {
    rapidjson::Document document;
    // The view need not end in a null character, so its length goes along. The strings read are
    // copied into the record, which outlives the document.
    document.Parse(json.data(), json.size());
    if (document.HasParseError()) return std::unexpected(Error::SyntaxError);
    if (!document.IsObject()) return std::unexpected(Error::UnexpectedToken);
    const rapidjson::Value& root = document;
    CommunityRecord record;
    const auto accounts = root.FindMember("accounts");
    // An object without accounts, such as {}, reads as an empty record.
    if (accounts == root.MemberEnd()) return record;
    if (!accounts->value.IsArray()) return std::unexpected(Error::UnexpectedToken);
    for (const rapidjson::Value& item : accounts->value.GetArray()) {
        Result<ServerAccount> account = read_account(item);
        if (!account) return std::unexpected(account.error());
        record.accounts.push_back(std::move(*account));
    }
    return record;
}

// The pointer goes into record.accounts and holds only until that vector changes, for instance
// when account_for adds an account.
const ServerAccount* find_account(const CommunityRecord& record, std::string_view server) {
    const auto found = std::find_if(record.accounts.begin(), record.accounts.end(),
                                    [&](const ServerAccount& a) { return a.server == server; });
    return found == record.accounts.end() ? nullptr : &*found;
}

// The reference holds until the next account is added. A new account has only its server set: its
// author is 0 and its token empty.
ServerAccount& account_for(CommunityRecord& record, std::string_view server) {
    for (ServerAccount& account : record.accounts)
        if (account.server == server) return account;
    ServerAccount added;
    added.server = server;
    record.accounts.push_back(std::move(added));
    return record.accounts.back();
}

std::optional<int64_t> published_id(const ServerAccount& account, std::string_view key) {
    for (const PublishedLevel& level : account.levels)
        if (level.key == key) return level.id;
    return std::nullopt;
}

// Forgetting first keeps one entry per key, and the entry moves to the end: with a as 1 and b as
// 2, remembering a as 5 leaves b as 2, then a as 5.
void remember_published(ServerAccount& account, std::string_view key, int64_t id) {
    forget_published(account, key);
    account.levels.push_back(PublishedLevel{std::string(key), id});
}

void forget_published(ServerAccount& account, std::string_view key) {
    std::erase_if(account.levels, [&](const PublishedLevel& level) { return level.key == key; });
}
