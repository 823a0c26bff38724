#pragma once
// Tokens and hashes: a token is shown once to its owner and only its SHA-256 is kept.

#include <optional>
#include <string>
#include <string_view>

constexpr size_t TOKEN_BYTES = 32;  // 256 random bits

// A new token from the system's random source, as lower-case hex; nullopt when the
// source fails.
std::optional<std::string> new_token();

// SHA-256 of the bytes as lower-case hex.
std::string sha256_hex(std::string_view bytes);

// Compares two equal-length strings in time that does not depend on where they differ.
bool same_secret(std::string_view a, std::string_view b);

std::string base64_encode(std::string_view bytes);
std::optional<std::string> base64_decode(std::string_view text);
