#include "level/read_level.h"

#include <rapidjson/reader.h>

#include <cstring>
#include <new>

#include "level/level_handler.h"
#include "level/number_text.h"
#include "level/throwing_allocator.h"

namespace {

using JsonReader =
    rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, ThrowingAllocator>;

// Numbers come as their text, strings are checked to be UTF-8, nesting takes no call stack,
// and strings are decoded in place over the bytes already read (a copy of the document)
// rather than collected on the side, which saves a third of the time.
constexpr unsigned PARSE_FLAGS = rapidjson::kParseNumbersAsStringsFlag |
                                 rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag;

struct Stop {
    Error error;
    size_t offset;
};

// The end of the JSON number that starts at `at`, or where and why it is not one.
std::expected<size_t, Stop> scan_number(std::string_view text, size_t at) {
    size_t i = at;
    auto digits = [&]() -> std::expected<void, Stop> {
        const size_t from = i;
        while (i < text.size() && is_digit(text[i]))
            ++i;
        if (i > from) return {};
        if (i == text.size()) return std::unexpected(Stop{Error::UnexpectedEndOfInput, i});
        return std::unexpected(Stop{Error::SyntaxError, i});
    };
    if (i < text.size() && text[i] == '-') ++i;
    if (i < text.size() && text[i] == '0') {
        ++i;
    } else if (auto ok = digits(); !ok) {
        return std::unexpected(ok.error());
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (auto ok = digits(); !ok) return std::unexpected(ok.error());
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (auto ok = digits(); !ok) return std::unexpected(ok.error());
    }
    return i;
}

// Whether the parser stopped because the text ended inside the document, from where it
// stopped: past the terminator (it took it as part of a character), or at it, having looked
// at it, unless the fault lies in the last bytes it took: a malformed character, or two
// escapes that are no surrogate pair.
bool ran_out(const rapidjson::ParseResult& result, size_t offset, size_t stopped_at, size_t size) {
    if (stopped_at != size) return stopped_at > size;
    switch (result.Code()) {
        case rapidjson::kParseErrorStringInvalidEncoding:
            return false;
        case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
            // only the high surrogate's escape, maybe with the next backslash, ends the text
            return offset + 7 >= size;
        default:
            return true;
    }
}

std::expected<Level, Stop> parse(std::string_view bytes) {
    // The parser reads a terminated text, and decodes strings over the bytes it has read: it
    // works on a copy. A NUL byte inside the document ends its reading too, which is told
    // apart from the end by where it stopped. Past the terminator it may take up to three
    // more bytes of a cut-off UTF-8 character.
    std::string text(bytes);
    text.append(4, '\0');
    LevelHandler handler;
    size_t start = 0;  // where this parse began in the text
    for (;;) {
        rapidjson::InsituStringStream stream(text.data() + start);
        JsonReader reader;
        const rapidjson::ParseResult result = reader.Parse<PARSE_FLAGS>(stream, handler);
        const size_t stopped_at = start + stream.Tell();
        const size_t offset = start + result.Offset();
        if (!result.IsError()) {
            if (stopped_at != bytes.size())
                return std::unexpected(Stop{Error::SyntaxError, stopped_at});
            return handler.take_level();
        }
        if (handler.failed()) return std::unexpected(Stop{handler.error(), offset});
        if (result.Code() != rapidjson::kParseErrorNumberTooBig) {
            if (ran_out(result, offset, stopped_at, bytes.size())) {
                return std::unexpected(Stop{Error::UnexpectedEndOfInput, bytes.size()});
            }
            return std::unexpected(Stop{Error::SyntaxError, offset});
        }
        // The parser gives up on numbers beyond a double's range, such as 1e400 or 0e400,
        // though they are JSON and some are valid here (0e400 is 0). Read this one here and
        // let a fresh parser go on behind it, brought to the same nesting by a few made-up
        // bytes written over the end of what has been read. They are always fewer: each open
        // object took at least {"row": and each array [, the number at least five bytes.
        const auto end = scan_number(bytes, offset);
        if (!end) return std::unexpected(end.error());
        if (!handler.RawNumber(bytes.data() + offset, rapidjson::SizeType(*end - offset), true)) {
            return std::unexpected(Stop{handler.error(), offset});
        }
        const std::string prefix = handler.nesting_prefix();
        if (prefix.size() > *end) return std::unexpected(Stop{Error::Unexpected, offset});
        start = *end - prefix.size();
        std::memcpy(text.data() + start, prefix.data(), prefix.size());
    }
}

}  // namespace

Result<ParsedLevel> read_level(std::string_view bytes, size_t* error_offset) try {
    std::expected<Level, Stop> level = parse(bytes);
    if (!level) {
        if (error_offset) *error_offset = level.error().offset;
        return std::unexpected(level.error().error);
    }
    return std::move(*level);
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
