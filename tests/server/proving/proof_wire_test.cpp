// The messages between the service and its prove child.

#include <gtest/gtest.h>

#include "proving/proof_wire.h"

namespace {

// Gives the fields values that are easy to get wrong on the wire: an empty reason, a script of
// several lines, and bytes that look like the message's own structure.
ProofOutcome sample_outcome() {
    ProofOutcome o;
    o.status = ProofStatus::Proven;
    o.reason = "";
    o.replay_script = "# a comment\n30 right\n1 right+space\n";
    // The explicit length keeps the string from stopping at the first NUL; 17 counts the literal's
    // 16 bytes and its closing NUL. A decoder that split on newlines instead of counting bytes
    // would break here.
    o.route_png = std::string("\x89PNG\r\n\x1a\n\0\0\n42 9\n", 17);  // newlines, NULs
    o.figures = {1234, 2, 5'000'000, 3.25};
    o.difficulty = 3;
    o.by_authors_replay = true;
    o.lint_json = R"([{"row":1,"col":2,"reason":"carrot inside a block"}])";
    o.sim_version = 7;
    return o;
}

TEST(ProofWire, OrdersAndAnswersComeBackAsSent) {
    // 45.5 has an exact binary form, and the budget is compared for equality after its trip
    // through the message.
    const ProveOrder order{{"{\"tiles\":[]}\n", "10 -\n"}, 40'000'000, 45.5};
    const std::optional<ProveOrder> got = decode_order(encode_order(order));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->request.level_text, order.request.level_text);
    EXPECT_EQ(got->request.replay_script, order.request.replay_script);
    EXPECT_EQ(got->search_frames, order.search_frames);
    EXPECT_EQ(got->search_seconds, order.search_seconds);

    // A missing replay must come back as missing. An optional holding an empty string would be
    // true and fail the check below.
    const ProveOrder no_replay{{"level", std::nullopt}, 1, 0};
    const std::optional<ProveOrder> without = decode_order(encode_order(no_replay));
    ASSERT_TRUE(without);
    EXPECT_FALSE(without->request.replay_script);

    const ProofOutcome sent = sample_outcome();
    // The optional is empty when the message is refused; otherwise the variant inside holds either
    // an outcome or an error.
    const std::optional<ProveAnswer> answer = decode_answer(encode_answer(sent));
    ASSERT_TRUE(answer);
    const ProofOutcome* o = std::get_if<ProofOutcome>(&*answer);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->status, sent.status);
    EXPECT_EQ(o->replay_script, sent.replay_script);
    EXPECT_EQ(o->route_png, sent.route_png);
    EXPECT_EQ(o->figures.route_frames, sent.figures.route_frames);
    EXPECT_EQ(o->figures.health_lost, sent.figures.health_lost);
    EXPECT_EQ(o->figures.frames_searched, sent.figures.frames_searched);
    EXPECT_EQ(o->figures.seconds, sent.figures.seconds);
    EXPECT_EQ(o->difficulty, sent.difficulty);
    EXPECT_EQ(o->by_authors_replay, sent.by_authors_replay);
    EXPECT_EQ(o->lint_json, sent.lint_json);
    EXPECT_EQ(o->sim_version, sent.sim_version);

    const std::optional<ProveAnswer> error = decode_answer(encode_answer(Error::OutOfMemory));
    ASSERT_TRUE(error);
    // std::get throws on the wrong alternative, so the kind is settled first.
    ASSERT_TRUE(std::holds_alternative<Error>(*error));
    EXPECT_EQ(std::get<Error>(*error), Error::OutOfMemory);
}

TEST(ProofWire, EveryCutOfAMessageIsRefused) {
    const std::string answer = encode_answer(sample_outcome());
    // Runs from the empty message to one that lacks just its last byte. A cut right after a whole
    // field leaves nothing malformed, so it is refused only because required fields are missing.
    for (size_t n = 0; n < answer.size(); ++n) {
        EXPECT_FALSE(decode_answer(std::string_view(answer).substr(0, n))) << "cut at " << n;
    }
    const std::string order = encode_order({{"level text", "5 left\n"}, 10, 1});
    for (size_t n = 0; n < order.size(); ++n) {
        EXPECT_FALSE(decode_order(std::string_view(order).substr(0, n))) << "cut at " << n;
    }
}

TEST(ProofWire, BrokenMessagesAreRefused) {
    const std::string first = "tovekin prove order 1\n";
    // A field is its name and byte count, a newline, that many bytes, and another newline:
    // "search_frames 1" announces the single byte "5".
    const std::string good_tail = "search_frames 1\n5\nsearch_seconds 1\n1\n";
    // The rows after the first two break one rule each. The length of 23 digits does not fit in 64
    // bits, so it tests the parsing of the number and not only the comparison with what is left.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", "\x01\x02garbage\n"},
        {"another message", "tovekin prove answer 1\nerror 11\nOutOfMemory\n"},
        {"length past the end", first + "level 999\nabc\n" + good_tail},
        {"length beyond any size", first + "level 99999999999999999999999\nabc\n" + good_tail},
        {"negative length", first + "level -1\nabc\n" + good_tail},
        {"no newline after the bytes", first + "level 3\nabcX" + good_tail},
        {"a field twice", first + "level 1\na\nlevel 1\nb\n" + good_tail},
        {"no level", first + good_tail},
        {"a budget that is not a number",
         first + "level 1\na\nsearch_frames 2\n1x\n" + "search_seconds 1\n1\n"},
        {"a negative budget", first + "level 1\na\nsearch_frames 2\n-1\nsearch_seconds 1\n1\n"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(decode_order(c.bytes)) << c.name;
    }
    EXPECT_FALSE(decode_answer("tovekin prove answer 1\nerror 8\nNoSuchOne\n"));
    std::string bad_difficulty = encode_answer(sample_outcome());
    const size_t at = bad_difficulty.find("difficulty 1\n3\n");
    ASSERT_NE(at, std::string::npos);
    // The old and new text are both 15 bytes, so the framing stays whole and the message can be
    // refused only for its value, 9, which lies above the highest difficulty of 5.
    bad_difficulty.replace(at, 15, "difficulty 1\n9\n");
    EXPECT_FALSE(decode_answer(bad_difficulty));
}

}  // namespace
