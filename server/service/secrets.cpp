/*
 * Wraps OpenSSL for making tokens, hashing them, comparing secrets and converting base64. Tokens
 * and digests leave as lowercase hex, two characters a byte.
 */
#include "service/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

namespace {

std::string hex(const unsigned char* bytes, size_t count) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // High half first: 0x3f becomes "3f".
        text += DIGITS[bytes[i] >> 4];
        text += DIGITS[bytes[i] & 15];
    }
    return text;
}

}  // namespace

std::optional<std::string> new_token() {
    std::array<unsigned char, TOKEN_BYTES> bytes{};
    // RAND_bytes returns 1 only on success; otherwise no token is made.
    if (RAND_bytes(bytes.data(), int(bytes.size())) != 1) return std::nullopt;
    return hex(bytes.data(), bytes.size());
}

std::string sha256_hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    // SHA-256 sets length to 32, less than the array holds, so the text has 64 characters.
    return hex(digest.data(), length);
}

bool same_secret(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp takes the same time wherever the bytes differ; only a difference in length
    // returns early.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string base64_encode(std::string_view bytes) {
    // Every three bytes, or part of three, take four characters: 5 bytes give 4 * (7 / 3) = 8.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    text.resize(size_t(written));
    return text;
}

std::optional<std::string> base64_decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes(3 * (text.size() / 4), '\0');
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (written < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes, so "TQ==" reports 3 and the two '=' bring it
    // down to 1.
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    bytes.resize(size_t(written) - padding);
    return bytes;
}
