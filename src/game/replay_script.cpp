/*
 * Converts replay scripts between text and runs of held keys, with one table of key names serving
 * both directions. Parsing goes line by line and stops at the first bad one, reporting its number
 * and the reason. Formatting merges runs first, so text that is parsed and formatted again may
 * have fewer lines, and it loses its comments.
 */
#include "game/replay_script.h"

#include <charconv>
#include <iterator>

#include "sim/input.h"

namespace {

struct KeyName {
    std::string_view name;
    Key key;
};

// The order here is also the order in which keys are written out: "space+right" comes back as
// "right+space".
constexpr KeyName KEY_NAMES[] = {
    {"left", Key::left},           {"right", Key::right}, {"up", Key::up},
    {"down", Key::down},           {"space", Key::space}, {"lshift", Key::left_shift},
    {"rshift", Key::right_shift},  {"enter", Key::enter}, {"escape", Key::escape},
    {"backspace", Key::backspace}, {"pad_a", Key::pad_a},
};
static_assert(std::size(KEY_NAMES) == KEY_COUNT, "a name per key");

// "left right ... pad_a", for messages.
std::string all_key_names() {
    std::string names;
    for (const KeyName& k : KEY_NAMES) {
        if (!names.empty()) names += ' ';
        names += k.name;
    }
    return names;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim_end(std::string_view s) {
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::expected<uint16_t, std::string> parse_keys(std::string_view keys) {
    // The dash stands only for the whole field; in "-+left" it is an unknown key.
    if (keys == "-") return 0;
    uint16_t held = 0;
    while (true) {
        const size_t plus = keys.find('+');
        const std::string_view name = keys.substr(0, plus);
        bool known = false;
        for (const KeyName& k : KEY_NAMES) {
            if (k.name == name) {
                // Naming a key twice sets the same bit again and does no harm.
                held |= key_bit(k.key);
                known = true;
            }
        }
        if (!known) {
            return std::unexpected("unknown key \"" + std::string(name) +
                                   "\" (keys: " + all_key_names() + ", or - for none)");
        }
        // After a trailing '+' the loop goes round once more with an empty name, which is refused
        // as unknown.
        if (plus == std::string_view::npos) return held;
        keys.remove_prefix(plus + 1);
    }
}

std::expected<ScriptRun, std::string> parse_line(std::string_view line) {
    const size_t space = line.find_first_of(" \t");
    if (space == std::string_view::npos) return std::unexpected("expected COUNT KEYS");
    const std::string_view count = line.substr(0, space);
    ScriptRun run;
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), run.frames);
    // The number must fill the whole field: "3x" stops early at the x, and a count too large for
    // 32 bits sets ec.
    if (ec != std::errc() || end != count.data() + count.size() || run.frames == 0) {
        return std::unexpected("the count \"" + std::string(count) +
                               "\" is not a positive whole number");
    }
    std::string_view keys = line.substr(space);
    while (!keys.empty() && is_blank(keys.front()))
        keys.remove_prefix(1);
    if (keys.empty()) return std::unexpected("expected keys after the count (- for none)");
    // Blanks at the line's end are already trimmed, so one found here separates two words, as in
    // "right + space".
    if (keys.find_first_of(" \t") != std::string_view::npos) {
        return std::unexpected("keys are joined by '+', without spaces");
    }
    auto held = parse_keys(keys);
    if (!held) return std::unexpected(held.error());
    run.held = *held;
    return run;
}

}  // namespace

std::expected<std::vector<ScriptRun>, ScriptError> parse_replay_script(std::string_view text) {
    std::vector<ScriptRun> runs;
    size_t line_number = 0;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        const std::string_view line = trim_end(text.substr(0, newline));
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Skipped lines count too, so the number in an error matches the line in the text.
        ++line_number;
        // The blank test comes first because front() needs a line that isn't empty. A '#' after
        // leading blanks starts no comment and fails in parse_line.
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') {
            continue;
        }
        auto run = parse_line(line);
        if (!run) return std::unexpected(ScriptError{line_number, run.error()});
        runs.push_back(*run);
    }
    return runs;
}

std::string format_replay_script(std::span<const ScriptRun> script) {
    std::vector<ScriptRun> merged;
    for (const ScriptRun& run : script) {
        // The parser refuses a count of 0, so such a run is dropped. The runs around it can then
        // merge: 30 right, 0 none, 5 right gives "35 right".
        if (run.frames == 0) continue;
        if (!merged.empty() && merged.back().held == run.held) {
            merged.back().frames += run.frames;
        } else {
            merged.push_back(run);
        }
    }
    std::string text;
    for (const ScriptRun& run : merged) {
        text += std::to_string(run.frames);
        text += ' ';
        if (run.held == 0) text += '-';
        bool first = true;
        for (const KeyName& k : KEY_NAMES) {
            if (!(run.held & key_bit(k.key))) continue;
            if (!first) text += '+';
            text += k.name;
            first = false;
        }
        text += '\n';
    }
    return text;
}

// Summed in 64 bits, as several 32-bit counts together can exceed 32 bits.
uint64_t script_frames(std::span<const ScriptRun> script) {
    uint64_t frames = 0;
    for (const ScriptRun& run : script)
        frames += run.frames;
    return frames;
}
