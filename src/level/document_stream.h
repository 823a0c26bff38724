#pragma once
// The bytes a level document is parsed from, as the JSON parser reads them: a counted
// text (a NUL byte inside it is not its end), which remembers whether the parser looked
// past the last byte, and which can hand the parser a few made-up bytes before going on
// from a later point of the text.

#include <rapidjson/rapidjson.h>

#include <cstddef>
#include <string>
#include <string_view>

class DocumentStream {
  public:
    using Ch = char;

    explicit DocumentStream(std::string_view text)
        : text_(text), p_(text.data()), end_(text.data() + text.size()), origin_(text.data()) {}

    Ch Peek() { return RAPIDJSON_LIKELY(p_ != end_) ? *p_ : at_end(false); }
    Ch Take() { return RAPIDJSON_LIKELY(p_ != end_) ? *p_++ : at_end(true); }
    size_t Tell() const { return base_ + size_t(p_ - origin_); }

    // The parser asked for a byte past the last one: the text ended inside the document.
    bool ran_out() const { return ran_out_; }

    // Hands the parser `prefix` next, then the text from `offset` on. While the prefix is
    // read, offsets are told from `offset` on (the prefix is valid, so none is reported).
    void resume(std::string prefix, size_t offset);

    // Only a parse that writes into its input uses these.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch*) { return 0; }

  private:
    Ch at_end(bool take);

    std::string_view text_;
    std::string prefix_;
    const char* p_;
    const char* end_;
    const char* origin_;  // Tell() is base_ plus the distance from here
    size_t base_ = 0;
    size_t resume_at_ = 0;
    bool in_prefix_ = false;
    bool ran_out_ = false;
};
