/*
 * Turns a proof order and its answer into bytes and back. The encoders write a first line and then
 * named fields through FieldWriter; the decoders split the bytes with read_fields into a map, then
 * convert and check the values. Fields are found by name, so their order does not matter when
 * reading. A decoder gives either a complete message or none: one missing or malformed field that
 * it needs refuses the whole.
 */
#include "proof_wire.h"

#include <charconv>
#include <map>
#include <utility>
#include <vector>

namespace {

// Compared byte for byte, newline included, so both sides must hold the same text. The two lines
// differ, so an order cannot be read as an answer.
constexpr std::string_view ORDER_LINE = "tovekin prove order 1\n";
constexpr std::string_view ANSWER_LINE = "tovekin prove answer 1\n";

using Fields = std::map<std::string, std::string, std::less<>>;

struct FieldWriter {
    std::string out;
    // add("level", "ab") writes "level 2", a newline, "ab" and a newline. The length counts the
    // value alone, so the value may hold newlines or zero bytes. The name must not be empty or
    // hold a space or newline, or read_fields refuses the message.
    void add(std::string_view name, std::string_view bytes) {
        out += name;
        out += ' ';
        out += std::to_string(bytes.size());
        out += '\n';
        out += bytes;
        out += '\n';
    }
    // The temporary string lives until the inner add has returned, so the view stays valid.
    void add(std::string_view name, int64_t n) { add(name, std::string_view(std::to_string(n))); }
    void add(std::string_view name, double x) {
        char text[32];
        // If the conversion failed, an empty value would be written, which number_field refuses on
        // reading.
        const auto [end, ec] = std::to_chars(text, text + sizeof text, x);  // round-trips
        add(name, std::string_view(text, ec == std::errc() ? size_t(end - text) : 0));
    }
};

// The fields after the first line, each name at most once.
std::optional<Fields> read_fields(std::string_view bytes, std::string_view first_line) {
    if (!bytes.starts_with(first_line)) return std::nullopt;
    bytes.remove_prefix(first_line.size());
    Fields fields;
    // For "level 2", newline, "ab", newline: the space is at 5 and the newline at 7, so the length
    // is 2. After the header is removed, bytes[2] is the closing newline, and removing 3 bytes
    // ends the loop. A message with no fields gives an empty map, which the decoders then refuse
    // for what it lacks.
    while (!bytes.empty()) {
        const size_t space = bytes.find(' ');
        const size_t newline = bytes.find('\n');
        // Refuses an empty name, and a newline before the space, which means a line without a
        // length.
        if (space == 0 || space == std::string_view::npos || newline == std::string_view::npos ||
            newline < space) {
            return std::nullopt;
        }
        const std::string_view name = bytes.substr(0, space);
        const std::string_view length_text = bytes.substr(space + 1, newline - space - 1);
        size_t length = 0;
        const auto [end, ec] =
            std::from_chars(length_text.data(), length_text.data() + length_text.size(), length);
        // from_chars stops at the first character that is not a digit, so the check on `end` is
        // what refuses "2x". A minus sign or a number too large for size_t sets ec.
        if (ec != std::errc() || end != length_text.data() + length_text.size() ||
            length_text.empty()) {
            return std::nullopt;
        }
        bytes.remove_prefix(newline + 1);
        // Uses >= because the closing newline must still follow the value: a length of 2 with 2
        // bytes left is refused. It also keeps bytes[length] in range and length + 1 from
        // overflowing.
        if (length >= bytes.size() || bytes[length] != '\n') return std::nullopt;
        // The map copies name and value, so the fields do not depend on `bytes` afterwards. A
        // repeated name makes emplace fail.
        if (!fields.emplace(name, bytes.substr(0, length)).second) return std::nullopt;
        bytes.remove_prefix(length + 1);
    }
    return fields;
}

// A number field, whole; none when missing or not a number of its type.
template <typename Number>
std::optional<Number> number_field(const Fields& fields, std::string_view name) {
    const auto it = fields.find(name);
    if (it == fields.end()) return std::nullopt;
    Number n = 0;
    const std::string& text = it->second;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Refuses text left over after the number; empty text, a leading space or a plus sign already
    // fails in from_chars.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

std::optional<int64_t> integer_field(const Fields& fields, std::string_view name) {
    return number_field<int64_t>(fields, name);
}

std::optional<std::string> text_field(Fields& fields, std::string_view name) {
    const auto it = fields.find(name);
    if (it == fields.end()) return std::nullopt;
    // Moves the value out but leaves the name in the map, so a field can be taken only once while
    // fields.size() stays the same.
    return std::move(it->second);
}

// Used in both directions. A status without a row here would be written with no status field, and
// decode_answer would refuse the answer.
constexpr std::pair<ProofStatus, std::string_view> STATUS_NAMES[] = {
    {ProofStatus::Proven, "proven"},
    {ProofStatus::Unproven, "unproven"},
    {ProofStatus::Impossible, "impossible"},
};

std::optional<Error> error_named(std::string_view name) {
    // Looks for the name by trying each byte value in turn. The counter is an int because a
    // uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int kind = 0; kind <= UINT8_MAX; ++kind) {
        if (error_name(Error(kind)) == name) return Error(kind);
    }
    return std::nullopt;
}

}  // namespace

std::string encode_order(const ProveOrder& order) {
    FieldWriter w{std::string(ORDER_LINE)};
    w.add("level", order.request.level_text);
    // Left out when there is no replay, so an empty script, written with length 0, stays distinct
    // from none.
    if (order.request.replay_script) w.add("replay", *order.request.replay_script);
    w.add("search_frames", order.search_frames);
    w.add("search_seconds", order.search_seconds);
    // A member of a local is not moved on return by itself; std::move saves copying the whole
    // message.
    return std::move(w.out);
}

std::optional<ProveOrder> decode_order(std::string_view bytes) {
    std::optional<Fields> fields = read_fields(bytes, ORDER_LINE);
    if (!fields) return std::nullopt;
    ProveOrder order;
    std::optional<std::string> level = text_field(*fields, "level");
    const std::optional<int64_t> frames = integer_field(*fields, "search_frames");
    const std::optional<double> seconds = number_field<double>(*fields, "search_seconds");
    // Written as !(x >= 0) so that NaN, which from_chars can read, is refused too; x < 0 would let
    // it through.
    if (!level || !frames || !seconds || *frames < 0 || !(*seconds >= 0)) return std::nullopt;
    order.request.level_text = std::move(*level);
    // The one field that may be missing: its absence means an order without a replay.
    order.request.replay_script = text_field(*fields, "replay");
    order.search_frames = *frames;
    order.search_seconds = *seconds;
    return order;
}

std::string encode_answer(const ProveAnswer& answer) {
    FieldWriter w{std::string(ANSWER_LINE)};
    if (const Error* error = std::get_if<Error>(&answer)) {
        w.add("error", std::string_view(error_name(*error)));
        return std::move(w.out);
    }
    const ProofOutcome& o = std::get<ProofOutcome>(answer);
    for (const auto& [status, name] : STATUS_NAMES) {
        if (status == o.status) w.add("status", name);
    }
    w.add("reason", o.reason);
    w.add("replay", o.replay_script);
    w.add("route_png", o.route_png);
    w.add("route_frames", o.figures.route_frames);
    // A plain int would convert equally well to int64_t and to double, so the cast is needed to
    // choose an overload of add.
    w.add("health_lost", int64_t(o.figures.health_lost));
    w.add("frames_searched", o.figures.frames_searched);
    w.add("seconds", o.figures.seconds);
    w.add("difficulty", int64_t(o.difficulty));
    w.add("by_authors_replay", int64_t(o.by_authors_replay));
    w.add("lint", o.lint_json);
    w.add("sim_version", int64_t(o.sim_version));
    return std::move(w.out);
}

std::optional<ProveAnswer> decode_answer(std::string_view bytes) {
    std::optional<Fields> fields = read_fields(bytes, ANSWER_LINE);
    if (!fields) return std::nullopt;
    if (const auto error = text_field(*fields, "error")) {
        const std::optional<Error> kind = error_named(*error);
        // The size still counts the error field taken above, so 1 means that it stood alone. An
        // answer with both an error and outcome fields is refused.
        if (!kind || fields->size() != 1) return std::nullopt;
        return ProveAnswer(*kind);
    }
    ProofOutcome o;
    const std::optional<std::string> status = text_field(*fields, "status");
    bool known_status = false;
    for (const auto& [kind, name] : STATUS_NAMES) {
        if (status && *status == name) {
            o.status = kind;
            known_status = true;
        }
    }
    std::optional<std::string> reason = text_field(*fields, "reason");
    std::optional<std::string> replay = text_field(*fields, "replay");
    std::optional<std::string> png = text_field(*fields, "route_png");
    std::optional<std::string> lint = text_field(*fields, "lint");
    const std::optional<int64_t> route_frames = integer_field(*fields, "route_frames");
    const std::optional<int64_t> health_lost = integer_field(*fields, "health_lost");
    const std::optional<int64_t> searched = integer_field(*fields, "frames_searched");
    const std::optional<double> seconds = number_field<double>(*fields, "seconds");
    const std::optional<int64_t> difficulty = integer_field(*fields, "difficulty");
    const std::optional<int64_t> by_replay = integer_field(*fields, "by_authors_replay");
    const std::optional<int64_t> version = integer_field(*fields, "sim_version");
    // encode_answer writes all of these whatever the status, with empty text or zeros where there
    // is nothing to tell, so a gap means a broken message.
    if (!known_status || !reason || !replay || !png || !lint || !route_frames || !health_lost ||
        !searched || !seconds || !difficulty || !by_replay || !version) {
        return std::nullopt;
    }
    // Checked as int64_t before the casts to int below, which could otherwise change the value. A
    // difficulty of 0 is allowed, being what an outcome holds when none was set.
    if (*health_lost < 0 || *health_lost > INT32_MAX || *difficulty < 0 || *difficulty > 5 ||
        *version < 0 || *version > INT32_MAX || (*by_replay != 0 && *by_replay != 1)) {
        return std::nullopt;
    }
    o.reason = std::move(*reason);
    o.replay_script = std::move(*replay);
    o.route_png = std::move(*png);
    o.lint_json = std::move(*lint);
    // Filled by position, so this must follow the order in which ProofFigures declares its
    // members.
    o.figures = {*route_frames, int(*health_lost), *searched, *seconds};
    o.difficulty = int(*difficulty);
    o.by_authors_replay = *by_replay == 1;
    o.sim_version = int(*version);
    return ProveAnswer(std::move(o));
}
