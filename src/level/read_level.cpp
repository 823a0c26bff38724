#include "level/read_level.h"

#include <rapidjson/reader.h>

#include <cstdlib>
#include <new>

#include "level/document_stream.h"
#include "level/level_handler.h"

namespace {

// The parser's working stack, which reports running out of memory by throwing like the
// rest of the reader instead of going on with a null pointer.
class ThrowingAllocator {
  public:
    static const bool kNeedFree = true;
    void* Malloc(size_t size) {
        if (size == 0) return nullptr;
        void* p = std::malloc(size);
        if (p == nullptr) throw std::bad_alloc();
        return p;
    }
    void* Realloc(void* original, size_t, size_t new_size) {
        if (new_size == 0) {
            std::free(original);
            return nullptr;
        }
        void* p = std::realloc(original, new_size);
        if (p == nullptr) throw std::bad_alloc();
        return p;
    }
    static void Free(void* p) { std::free(p); }
};

using JsonReader =
    rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, ThrowingAllocator>;

constexpr unsigned PARSE_FLAGS = rapidjson::kParseNumbersAsStringsFlag |
                                 rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseIterativeFlag;

struct Stop {
    Error error;
    size_t offset;
};

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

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

std::expected<Level, Stop> parse(std::string_view bytes) {
    DocumentStream stream(bytes);
    LevelHandler handler(stream);
    for (;;) {
        JsonReader reader;
        const rapidjson::ParseResult result = reader.Parse<PARSE_FLAGS>(stream, handler);
        if (!result.IsError()) break;
        if (handler.failed()) return std::unexpected(Stop{handler.error(), handler.error_offset()});
        if (result.Code() != rapidjson::kParseErrorNumberTooBig) {
            if (stream.ran_out())
                return std::unexpected(Stop{Error::UnexpectedEndOfInput, bytes.size()});
            return std::unexpected(Stop{Error::SyntaxError, result.Offset()});
        }
        // The parser gives up on numbers beyond a double's range, such as 1e400 or 0e400,
        // though they are JSON and some are valid here (0e400 is 0). Read this one here and
        // let a fresh parser go on behind it.
        const size_t start = result.Offset();
        const auto end = scan_number(bytes, start);
        if (!end) return std::unexpected(end.error());
        if (!handler.RawNumber(bytes.data() + start, rapidjson::SizeType(*end - start), true)) {
            return std::unexpected(Stop{handler.error(), *end});
        }
        stream.resume(handler.nesting_prefix(), *end);
    }
    // The parser also ends at a NUL byte, which is no whitespace.
    if (stream.Tell() != bytes.size())
        return std::unexpected(Stop{Error::SyntaxError, stream.Tell()});
    return handler.take_level();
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
