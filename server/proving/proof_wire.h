#pragma once
// What the service and its prove child say to each other over the child's stdin and
// stdout: a first line naming the message, then fields, each "NAME LENGTH\n", the bytes
// and a newline. Binary-safe (the route map's PNG travels as it is) and read with every
// length checked against what is left, so a broken message is refused, never overrun.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "files/error.h"
#include "proof.h"

// The largest messages read: a level, its replay and room for their fields; an outcome
// with a route map of the largest size drawn.
constexpr size_t MAX_REQUEST_BYTES = size_t(8) << 20;
constexpr size_t MAX_OUTCOME_BYTES = size_t(64) << 20;

struct ProveOrder {
    ProofRequest request;
    int64_t search_frames = 0;
    double search_seconds = 0;
};

std::string encode_order(const ProveOrder& order);
std::optional<ProveOrder> decode_order(std::string_view bytes);

// The child's answer: the outcome, or the kind of error that stopped the proof (the level
// unreadable, out of memory).
using ProveAnswer = std::variant<ProofOutcome, Error>;

std::string encode_answer(const ProveAnswer& answer);
std::optional<ProveAnswer> decode_answer(std::string_view bytes);
