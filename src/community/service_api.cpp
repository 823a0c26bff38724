/*
 * Reads the service's JSON answers into plain structs, words its refusals for the user, and writes
 * the request bodies. Each answer is parsed from its text into a document local to the function,
 * and the fields taken from it are copied out. The reading helpers treat a missing field and one
 * of the wrong kind alike, as nothing; each reader then decides which fields it cannot do without.
 */
#include "community/service_api.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

std::optional<rapidjson::Document> parsed_object(std::string_view json) {
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError() || !document.IsObject()) return std::nullopt;
    return document;
}

std::optional<std::string> text(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) return std::nullopt;
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

std::optional<int64_t> number(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsInt64()) return std::nullopt;
    return member->value.GetInt64();
}

void put(Writer& w, const char* key, std::string_view value) {
    w.Key(key);
    w.String(value.data(), rapidjson::SizeType(value.size()));
}

std::string written(const rapidjson::StringBuffer& buffer) {
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

// Only the error text is required; a body that is not a JSON object, such as a proxy's HTML page,
// gives nothing whatever the status.
std::optional<ServiceRefusal> refusal_of(const NetResponse& response) {
    const std::optional<rapidjson::Document> document = parsed_object(response.body);
    if (!document) return std::nullopt;
    std::optional<std::string> error = text(*document, "error");
    if (!error) return std::nullopt;
    ServiceRefusal refusal;
    refusal.error = std::move(*error);
    refusal.line = number(*document, "line");
    refusal.column = number(*document, "column");
    refusal.id = number(*document, "id");
    // The wait given by the response itself goes before the one in the body.
    refusal.retry_after_seconds = response.retry_after_seconds ? response.retry_after_seconds
                                                               : number(*document, "retry_after");
    return refusal;
}

std::string refusal_line(const NetResponse& response) {
    const std::optional<ServiceRefusal> refusal = refusal_of(response);
    if (!refusal) return "the server answered HTTP " + std::to_string(response.status);
    std::string line = refusal->error;
    if (refusal->line && refusal->column) {
        line += " at line " + std::to_string(*refusal->line) + ", column " +
                std::to_string(*refusal->column);
    } else if (refusal->line) {
        line += " at line " + std::to_string(*refusal->line);
    }
    // The first case that fits wins, so a wait is told only when no status above has its own
    // words. A 409 without an id can still reach it.
    if (response.status == 409 && refusal->id) {
        line += ": the same level is published already as level " + std::to_string(*refusal->id);
    } else if (response.status == 413) {
        line += ": larger than the server takes";
    } else if (response.status == 401) {
        line += ": the server does not know this author's token";
    } else if (response.status == 403) {
        line += ": the level is another author's";
    } else if (refusal->retry_after_seconds) {
        line += ": try again in " + std::to_string(*refusal->retry_after_seconds) + " s";
    }
    return line;
}

std::optional<NewAuthor> new_author_from_json(std::string_view json) {
    const std::optional<rapidjson::Document> document = parsed_object(json);
    if (!document) return std::nullopt;
    const std::optional<int64_t> author = number(*document, "author");
    std::optional<std::string> name = text(*document, "name");
    std::optional<std::string> token = text(*document, "token");
    // An empty token is refused like a missing one, while an empty name is accepted.
    if (!author || !name || !token || token->empty()) return std::nullopt;
    return NewAuthor{*author, std::move(*name), std::move(*token)};
}

std::optional<UploadState> upload_state_from_json(std::string_view json) {
    const std::optional<rapidjson::Document> document = parsed_object(json);
    if (!document) return std::nullopt;
    const std::optional<int64_t> id = number(*document, "id");
    std::optional<std::string> status = text(*document, "status");
    if (!id || !status) return std::nullopt;
    // The reason is optional and reads as empty when absent.
    return UploadState{*id, std::move(*status), text(*document, "reason").value_or("")};
}

// The state of the upload under way, when there is one, in place of the level's own. An id of 5
// with status S and a pending object whose status is "queued" gives 5, "queued" and an empty
// reason.
std::optional<UploadState> upload_progress_from_json(std::string_view detail_json) {
    std::optional<UploadState> state = upload_state_from_json(detail_json);
    if (!state) return std::nullopt;
    const std::optional<rapidjson::Document> document = parsed_object(detail_json);
    // Used without a check because upload_state_from_json has already parsed the same text as an
    // object.
    const auto pending = document->FindMember("pending");
    // A pending field that is null or not an object counts as no pending upload.
    if (pending != document->MemberEnd() && pending->value.IsObject()) {
        std::optional<std::string> status = text(pending->value, "status");
        if (!status) return std::nullopt;
        state->status = std::move(*status);
        // Replaced even when the pending object has no reason, so that the level's own reason is
        // not shown with the pending status.
        state->reason = text(pending->value, "reason").value_or("");
    }
    return state;
}

// Any other status, an unknown one included, counts as finished, so a new waiting status must be
// added here.
bool upload_in_progress(const UploadState& state) {
    return state.status == "queued" || state.status == "proving";
}

std::string author_request_json(std::string_view name) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    put(w, "name", name);
    w.EndObject();
    return written(buffer);
}

std::string upload_request_json(std::string_view title, std::string_view level,
                                const std::optional<std::string>& replay) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    put(w, "title", title);
    put(w, "level", level);
    // The key is written in either case: without a replay its value is null, which differs from an
    // empty replay, written as an empty string.
    w.Key("replay");
    if (replay) {
        w.String(replay->data(), rapidjson::SizeType(replay->size()));
    } else {
        w.Null();
    }
    w.EndObject();
    return written(buffer);
}
