#pragma once
// The built-in levels and their winning replays, as the service would be sent them.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "level/catalogue.h"

constexpr int BUILT_IN_LEVELS = int(LEVEL_COUNT);

// Level `n` (1 to BUILT_IN_LEVELS) as a file's text.
inline std::string built_in_level(int n) {
    return std::string(catalogue_entry(size_t(n - 1)));
}

// Its replay in tests/fixtures/replays, which wins it from its first frame.
inline std::string built_in_replay(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "/level-%02d.replay", n);
    std::ifstream file(std::string(REPLAY_DIR) + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Three cells wide, a floor of rock, the finish two cells right of the start, and a carrot
// inside the floor (which lint warns about).
constexpr const char* SHORT_WALK = R"({"tiles":[["air","air","air"],["rock","rock","rock"]],)"
                                   R"("start":{"row":0,"col":0},"finish":[{"row":0,"col":2}],)"
                                   R"("carrots":[{"row":1,"col":1}],"enemies":[],)"
                                   R"("start_dialogue":[],"player_type":"nibly",)"
                                   R"("timed_spawns":[],"timer":null})";

// The start and the finish each in a cell of its own, walled in by rock.
constexpr const char* WALLED_IN = R"({"tiles":[["rock","rock","rock","rock","rock"],)"
                                  R"(["rock","air","rock","air","rock"],)"
                                  R"(["rock","rock","rock","rock","rock"]],)"
                                  R"("start":{"row":1,"col":1},"finish":[{"row":1,"col":3}],)"
                                  R"("carrots":[],"enemies":[],"start_dialogue":[],)"
                                  R"("player_type":"nibly","timed_spawns":[],"timer":null})";
