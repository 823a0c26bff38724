/*
 * Builds level documents by joining an ordered list of keys and raw JSON values, so a replaced
 * member keeps its place and the text is the same on each run. Values are pasted in unescaped and
 * unchecked, which lets a test plant broken JSON.
 */
#include "level_text.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> minimal_members() {
    return {
        {"tiles", R"([["air"]])"},
        {"start", R"({"row":0,"col":0})"},
        {"finish", "[]"},
        {"carrots", "[]"},
        {"enemies", "[]"},
        {"start_dialogue", "[]"},
        {"player_type", R"("nibly")"},
        {"timed_spawns", "[]"},
        {"timer", "null"},
    };
}

std::string join(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string out = "{";
    for (const auto& [key, value] : members) {
        // The string already holds the opening brace, so only a size above 1 means a member came
        // before.
        if (out.size() > 1) out += ',';
        out += '"' + key + "\":" + value;
    }
    return out + "}";
}

}  // namespace

std::string minimal_document() {
    return join(minimal_members());
}

// The other fields keep Level's defaults, which must therefore equal the document's values.
Level minimal_level() {
    Level level;
    level.tiles = {{TileKind::air}};
    return level;
}

std::string document_with(std::string_view key, std::string_view json) {
    auto members = minimal_members();
    for (auto& member : members) {
        if (member.first == key) {
            member.second = json;
            return join(members);
        }
    }
    members.emplace_back(key, json);
    return join(members);
}

std::string document_without(std::string_view key) {
    auto members = minimal_members();
    std::erase_if(members, [&](const auto& member) { return member.first == key; });
    return join(members);
}
