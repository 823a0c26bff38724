#pragma once
// Small level documents for the tests: a valid minimal one, and the same with one member
// changed, added or left out.

#include <string>
#include <string_view>

#include "level/level.h"

// {"tiles":[["air"]],"start":{"row":0,"col":0},"finish":[],"carrots":[],"enemies":[],
//  "start_dialogue":[],"player_type":"nibly","timed_spawns":[],"timer":null}
std::string minimal_document();

// The level minimal_document() reads as.
Level minimal_level();

// minimal_document() with the member `key` given `json` as its value (in its place, or
// added at the end when the minimal document does not have it).
std::string document_with(std::string_view key, std::string_view json);

// minimal_document() without the member `key`.
std::string document_without(std::string_view key);
