/*
 * Converts levels, pages of levels, clears and lint warnings to JSON text and back. The writers
 * build on shared helpers that put fields into a JsonWriter. The readers parse the text, look up
 * each field by key and type, and give nullopt for the whole value as soon as a required part is
 * missing or wrong, so a caller never gets a half-filled record. A key renamed on one side must be
 * renamed on the other; unknown keys are ignored when reading.
 */
#include "api/api_json.h"

#include <rapidjson/document.h>

#include "api/json_fields.h"

namespace {

using Value = rapidjson::Value;

// Writes the fields without opening or closing an object, so that write_detail can add its own
// keys beside them. That flat layout is what lets read_summary run on a detail's top-level object.
void write_summary_fields(JsonWriter& w, const LevelSummary& s) {
    put_field(w, "id", s.id);
    put_field(w, "title", s.title);
    put_field(w, "author", s.author);
    put_field(w, "status", upload_status_name(s.status));
    put_field(w, "version", s.version);
    put_field(w, "created", s.created);
    put_field(w, "updated", s.updated);
    put_field(w, "rows", s.rows);
    put_field(w, "cols", s.cols);
    put_field(w, "character", s.character);
    put_field(w, "difficulty", s.difficulty);
    put_field(w, "plays", s.plays);
    put_field(w, "clears", s.clears);
    put_field(w, "likes", s.likes);
    put_field(w, "dislikes", s.dislikes);
}

void write_summary(JsonWriter& w, const LevelSummary& s) {
    w.StartObject();
    write_summary_fields(w, s);
    w.EndObject();
}

// The "pending" key is written in either case, with null when no version is waiting, and the
// reader takes null as none.
void write_detail(JsonWriter& w, const LevelDetail& d) {
    w.StartObject();
    write_summary_fields(w, d.summary);
    w.Key("proof");
    w.StartObject();
    put_field(w, "route_frames", d.proof.route_frames);
    put_field(w, "health_lost", d.proof.health_lost);
    put_field(w, "frames_searched", d.proof.frames_searched);
    w.Key("seconds");
    w.Double(d.proof.seconds);
    w.EndObject();
    w.Key("lint");
    w.StartArray();
    for (const LintWarningRecord& warning : d.lint) {
        w.StartObject();
        put_field(w, "row", warning.row);
        put_field(w, "col", warning.col);
        put_field(w, "reason", warning.reason);
        w.EndObject();
    }
    w.EndArray();
    put_field(w, "reason", d.reason);
    w.Key("pending");
    if (d.pending) {
        w.StartObject();
        put_field(w, "version", d.pending->version);
        put_field(w, "status", upload_status_name(d.pending->status));
        put_field(w, "reason", d.pending->reason);
        w.EndObject();
    } else {
        w.Null();
    }
    w.EndObject();
}

// For texts whose root must be an object. The root is checked here because FindMember may be
// called on objects only. Values found in the document live inside it, so the callers keep it in a
// local until they have copied what they need.
std::optional<rapidjson::Document> parsed(std::string_view json) {
    rapidjson::Document document;
    // The length is passed because a string_view need not end in a NUL.
    document.Parse(json.data(), json.size());
    if (document.HasParseError() || !document.IsObject()) return std::nullopt;
    return document;
}

// The three overloads are chosen by the type of `out`, which stays untouched on failure. This one
// wants an integer that fits 64 signed bits: 3 passes, while 3.0, "3" and 2^63 do not.
bool get(const Value& object, const char* key, int64_t& out) {
    const auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsInt64()) return false;
    out = found->value.GetInt64();
    return true;
}

bool get(const Value& object, const char* key, std::string& out) {
    const auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsString()) return false;
    // Copied by length, so an escaped NUL inside the text does not cut it short.
    out.assign(found->value.GetString(), found->value.GetStringLength());
    return true;
}

// Goes through the text overload and then the status names, so a name that is not known fails like
// a missing field, and with it the summary or pending version being read.
bool get(const Value& object, const char* key, UploadStatus& out) {
    std::string name;
    if (!get(object, key, name)) return false;
    const std::optional<UploadStatus> status = upload_status_from_name(name);
    if (!status) return false;
    out = *status;
    return true;
}

std::optional<LevelSummary> read_summary(const Value& v) {
    if (!v.IsObject()) return std::nullopt;
    LevelSummary s;
    // The chain stops at the first field that fails. What has been filled in by then is dropped
    // with `s`.
    const bool whole =
        get(v, "id", s.id) && get(v, "title", s.title) && get(v, "author", s.author) &&
        get(v, "status", s.status) && get(v, "version", s.version) &&
        get(v, "created", s.created) && get(v, "updated", s.updated) && get(v, "rows", s.rows) &&
        get(v, "cols", s.cols) && get(v, "character", s.character) &&
        get(v, "difficulty", s.difficulty) && get(v, "plays", s.plays) &&
        get(v, "clears", s.clears) && get(v, "likes", s.likes) && get(v, "dislikes", s.dislikes);
    if (!whole) return std::nullopt;
    return s;
}

// An empty array gives an empty list, which is a valid result; nullopt means that the value is not
// an array or that one of its items is malformed. A single bad item refuses the whole list.
std::optional<std::vector<LintWarningRecord>> read_lint(const Value& v) {
    if (!v.IsArray()) return std::nullopt;
    std::vector<LintWarningRecord> warnings;
    for (const Value& item : v.GetArray()) {
        LintWarningRecord warning;
        if (!item.IsObject() || !get(item, "row", warning.row) || !get(item, "col", warning.col) ||
            !get(item, "reason", warning.reason))
            return std::nullopt;
        warnings.push_back(std::move(warning));
    }
    return warnings;
}

}  // namespace

std::string level_summary_json(const LevelSummary& summary) {
    return json_written([&](JsonWriter& w) { write_summary(w, summary); });
}

std::string level_detail_json(const LevelDetail& detail) {
    return json_written([&](JsonWriter& w) { write_detail(w, detail); });
}

std::string level_page_json(const LevelPage& page) {
    return json_written([&](JsonWriter& w) {
        w.StartObject();
        w.Key("levels");
        w.StartArray();
        for (const LevelSummary& summary : page.levels)
            write_summary(w, summary);
        w.EndArray();
        w.Key("next");
        // Null marks the absence of a further page. The number is written directly because the
        // field is optional.
        if (page.next)
            w.Int64(*page.next);
        else
            w.Null();
        w.EndObject();
    });
}

std::string clears_json(const std::vector<ClearRecord>& clears) {
    return json_written([&](JsonWriter& w) {
        w.StartObject();
        w.Key("clears");
        w.StartArray();
        for (const ClearRecord& clear : clears) {
            w.StartObject();
            w.Key("player");
            // A clear without a player keeps the key with null, so the items have the same keys
            // throughout. clears_from_json turns the null back into an empty optional.
            if (clear.player)
                w.String(clear.player->data(), rapidjson::SizeType(clear.player->size()));
            else
                w.Null();
            put_field(w, "frames", clear.frames);
            put_field(w, "created", clear.created);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    });
}

// The result includes the surrounding quotes and the escapes, ready to be placed in a larger JSON
// text: a"b becomes "a\"b".
std::string json_string(std::string_view text) {
    return json_written(
        [&](JsonWriter& w) { w.String(text.data(), rapidjson::SizeType(text.size())); });
}

std::optional<LevelSummary> level_summary_from_json(std::string_view json) {
    const std::optional<rapidjson::Document> document = parsed(json);
    if (!document) return std::nullopt;
    return read_summary(*document);
}

// Summary fields, "proof" and "lint" are required. "reason" is optional at both levels: the result
// of get is ignored there, and a missing one leaves the member as it was constructed.
std::optional<LevelDetail> level_detail_from_json(std::string_view json) {
    const std::optional<rapidjson::Document> document = parsed(json);
    if (!document) return std::nullopt;
    const std::optional<LevelSummary> summary = read_summary(*document);
    if (!summary) return std::nullopt;
    LevelDetail detail;
    detail.summary = *summary;
    const auto proof = document->FindMember("proof");
    // Must come before the lookup of "seconds", which needs an object to search.
    if (proof == document->MemberEnd() || !proof->value.IsObject()) return std::nullopt;
    const auto seconds = proof->value.FindMember("seconds");
    // The test against MemberEnd stands before IsNumber in the chain, because the end iterator
    // must not be dereferenced. IsNumber also takes whole numbers, so "seconds": 2 reads as 2.0.
    if (!get(proof->value, "route_frames", detail.proof.route_frames) ||
        !get(proof->value, "health_lost", detail.proof.health_lost) ||
        !get(proof->value, "frames_searched", detail.proof.frames_searched) ||
        seconds == proof->value.MemberEnd() || !seconds->value.IsNumber())
        return std::nullopt;
    detail.proof.seconds = seconds->value.GetDouble();
    const auto lint = document->FindMember("lint");
    if (lint == document->MemberEnd()) return std::nullopt;
    std::optional<std::vector<LintWarningRecord>> warnings = read_lint(lint->value);
    if (!warnings) return std::nullopt;
    detail.lint = std::move(*warnings);
    get(*document, "reason", detail.reason);
    const auto pending = document->FindMember("pending");
    // A missing key, null or any other non-object means no pending version. An object is held to
    // more: without a valid version and status the whole detail is refused.
    if (pending != document->MemberEnd() && pending->value.IsObject()) {
        PendingVersion version;
        if (!get(pending->value, "version", version.version) ||
            !get(pending->value, "status", version.status))
            return std::nullopt;
        get(pending->value, "reason", version.reason);
        detail.pending = version;
    }
    return detail;
}

std::optional<LevelPage> level_page_from_json(std::string_view json) {
    const std::optional<rapidjson::Document> document = parsed(json);
    if (!document) return std::nullopt;
    const auto levels = document->FindMember("levels");
    if (levels == document->MemberEnd() || !levels->value.IsArray()) return std::nullopt;
    LevelPage page;
    // One malformed level refuses the page rather than being skipped, so a short list is never
    // passed off as a full one.
    for (const Value& item : levels->value.GetArray()) {
        std::optional<LevelSummary> summary = read_summary(item);
        if (!summary) return std::nullopt;
        page.levels.push_back(std::move(*summary));
    }
    int64_t next = 0;
    // Null, a missing key and a non-integer all leave page.next empty, which reads as the last
    // page.
    if (get(*document, "next", next)) page.next = next;
    return page;
}

std::optional<std::vector<ClearRecord>> clears_from_json(std::string_view json) {
    const std::optional<rapidjson::Document> document = parsed(json);
    if (!document) return std::nullopt;
    const auto clears = document->FindMember("clears");
    if (clears == document->MemberEnd() || !clears->value.IsArray()) return std::nullopt;
    std::vector<ClearRecord> result;
    for (const Value& item : clears->value.GetArray()) {
        ClearRecord clear;
        if (!item.IsObject() || !get(item, "frames", clear.frames) ||
            !get(item, "created", clear.created))
            return std::nullopt;
        // Declared anew for each item, as its content is moved into the record. The player is
        // optional, so a failed get leaves the clear without one instead of refusing the list.
        std::string player;
        if (get(item, "player", player)) clear.player = std::move(player);
        result.push_back(std::move(clear));
    }
    return result;
}

std::optional<std::vector<LintWarningRecord>> lint_warnings_from_json(std::string_view json) {
    // Parsed here rather than through parsed(), which turns away any root but an object; this text
    // is a bare array. read_lint checks the root's type itself.
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError()) return std::nullopt;
    return read_lint(document);
}
