// The community list's logic without a window or a server: the command line, what each of
// the server's answers does to the list and to the play, and a community level's way out.

#include "shell/community_list.h"
#include "shell/recorded_play.h"

#include <gtest/gtest.h>

#include "api/api_json.h"
#include "game/play_flow.h"
#include "level/catalogue.h"

namespace {

// No server listens there: a request the list starts fails without leaving this machine.
constexpr const char* NOBODY = "http://127.0.0.1:1";

NetResponse answer(int status, std::string body = {}) {
    NetResponse response;
    response.status = status;
    response.content_type = "application/json";
    response.body = std::move(body);
    return response;
}

LevelSummary summary(int64_t id, std::string title) {
    LevelSummary s;
    s.id = id;
    s.title = std::move(title);
    s.author = "ann";
    s.status = UploadStatus::proven;
    s.character = "nibly";
    return s;
}

CommunityList list_with(std::vector<LevelSummary> levels, std::optional<int64_t> next = {}) {
    CommunityList list;
    list.server = NOBODY;
    list.page = LevelPage{std::move(levels), next};
    return list;
}

}  // namespace

TEST(ShellOptions, ReadsTheLevelAndTheServer) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> level_path;
        std::optional<std::string> server;
    };
    const Case cases[] = {
        {{"tovekin"}, {}, {}},
        {{"tovekin", "a.json", "b.json"}, "a.json", {}},
        {{"tovekin", "--server", "http://127.0.0.1:8480/"}, {}, "http://127.0.0.1:8480"},
        {{"tovekin", "a.json", "--server", "HTTP://Example:80"}, "a.json", "http://example"},
        {{"tovekin", "--server", "https://[::1]:9000", "a.json"}, "a.json", "https://[::1]:9000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Result<ShellOptions> options = read_shell_options(c.args);
        ASSERT_TRUE(options.has_value()) << error_name(options.error());
        EXPECT_EQ(options->level_path, c.level_path);
        EXPECT_EQ(options->server, c.server);
    }
}

TEST(ShellOptions, RefusesAServerOptionWithoutAWebAddress) {
    const std::vector<std::string> bare = {"tovekin", "--server"};
    EXPECT_EQ(read_shell_options(bare).error(), Error::InvalidCmdLine);
    for (const char* url : {"ftp://example", "file:///etc/passwd", "http://a@b/", "example"}) {
        const std::vector<std::string> args = {"tovekin", "--server", url};
        EXPECT_EQ(read_shell_options(args).error(), Error::InvalidUrl) << url;
    }
    EXPECT_EQ(community_list_for(ShellOptions{}), nullptr);
}

TEST(CommunityList, TakesTheListingOrSaysWhyNot) {
    const LevelPage page{{summary(3, "Up"), summary(2, "Down")}, 2};
    struct Case {
        const char* name;
        Result<NetResponse> got;
        bool listed;
        std::string line;
    };
    const Case cases[] = {
        {"a page", answer(200, level_page_json(page)), true, ""},
        {"an empty page", answer(200, R"({"levels": [], "next": null})"), true,
         "no community levels yet"},
        {"not a listing", answer(200, "<html>"), false,
         "the server's list of levels could not be read"},
        {"a refusal", answer(429, R"({"error": "RateLimited", "retry_after": 30})"), false,
         "RateLimited: try again in 30 s"},
        {"no server", std::unexpected(Error::ConnectionRefused), false,
         std::string("cannot reach ") + NOBODY + ": ConnectionRefused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityList list;
        list.server = NOBODY;
        list.cursor = 5;
        take_listing(list, c.got);
        EXPECT_EQ(list.line, c.line);
        EXPECT_EQ(list.page.has_value(), c.listed);
        if (c.listed) {
            EXPECT_EQ(list.cursor, 0u);
        }
    }
    CommunityList list;
    take_listing(list, answer(200, level_page_json(page)));
    EXPECT_EQ(list.page, page);
}

TEST(CommunityList, TheCursorStaysOnThePageAndTheSidesTurnIt) {
    CommunityList list = list_with({summary(1, "a"), summary(2, "b")}, 2);
    move_community_cursor(list, false, false, false, true);
    EXPECT_EQ(list.cursor, 0u);
    move_community_cursor(list, false, false, true, false);
    move_community_cursor(list, false, false, true, false);
    EXPECT_EQ(list.cursor, 1u);
    move_community_cursor(list, false, true, false, false);  // no page before the first
    EXPECT_FALSE(call_pending(list.listing));
    move_community_cursor(list, true, false, false, false);
    EXPECT_TRUE(call_pending(list.listing));
    EXPECT_EQ(list.page_number, 2);
    cancel_call(list.listing);

    CommunityList last = list_with({summary(1, "a")});
    last.page_number = 3;
    move_community_cursor(last, true, false, false, false);  // no page after the last
    EXPECT_FALSE(call_pending(last.listing));
    move_community_cursor(last, false, true, false, false);
    EXPECT_EQ(last.page_number, 2);
    cancel_call(last.listing);
}

TEST(CommunityList, AFetchedLevelIsPlayedAloneAndItsStartCounted) {
    CommunityList list = list_with({summary(7, "Seven")});
    choose_community_level(list, 0);
    ASSERT_TRUE(call_pending(list.file));
    choose_community_level(list, 0);  // one level on its way at a time
    cancel_call(list.file);

    ShellState shell;
    take_level_file(list, shell, answer(200, std::string(catalogue_entry(1))));
    ASSERT_TRUE(shell.game.play);
    EXPECT_TRUE(shell.game.flow.stands_alone);
    ASSERT_TRUE(list.playing);
    EXPECT_EQ(list.playing->id, 7);
    EXPECT_TRUE(call_pending(list.play_count));
    cancel_call(list.play_count);
}

TEST(CommunityList, ALevelThatCannotBePlayedLeavesTheListAsItWas) {
    struct Case {
        const char* name;
        Result<NetResponse> got;
        std::string line;
    };
    const Case cases[] = {
        {"not a level", answer(200, "{\"tiles\": 1"), "Seven cannot be played: UnexpectedToken"},
        {"gone", answer(404, R"({"error": "NotFound"})"), "NotFound"},
        {"no answer", std::unexpected(Error::NetworkTimeout),
         std::string("no answer in time from ") + NOBODY + ": NetworkTimeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityList list = list_with({summary(7, "Seven")});
        list.fetching = list.page->levels[0];
        ShellState shell;
        take_level_file(list, shell, c.got);
        EXPECT_FALSE(shell.game.play);
        EXPECT_FALSE(list.playing);
        EXPECT_FALSE(call_pending(list.play_count));
        EXPECT_EQ(list.line, c.line);
    }
}

TEST(CommunityList, AWinIsSentOnceAndTheClearsAnswerShown) {
    CommunityList list = list_with({summary(7, "Seven")});
    ShellState shell;
    ASSERT_TRUE(play_level_file_bytes(shell.game, catalogue_entry(1)).has_value());
    record_play_for(shell, RecordedFor::community_clear);
    list.playing = list.page->levels[0];
    after_community_play_frame(list, shell);
    EXPECT_FALSE(call_pending(list.clear));  // not won yet
    shell.game.play->won = true;
    after_community_play_frame(list, shell);
    EXPECT_TRUE(call_pending(list.clear));
    cancel_call(list.clear);
    after_community_play_frame(list, shell);
    EXPECT_FALSE(call_pending(list.clear));

    take_clear(list, answer(422, R"({"error": "ReplayDoesNotWin"})"));
    EXPECT_EQ(list.line, "ReplayDoesNotWin");
    take_clear(list, answer(201, R"({"frames": 135})"));
    EXPECT_EQ(list.line, std::string("clear verified by ") + NOBODY);

    shell.game.play.reset();  // the level left
    after_community_play_frame(list, shell);
    EXPECT_FALSE(list.playing);
}

TEST(CommunityList, AWonLevelThatStandsAloneGoesBackToTheList) {
    ShellState shell;
    ASSERT_TRUE(play_level_file_bytes(shell.game, catalogue_entry(1)).has_value());
    shell.game.flow.stands_alone = true;
    FrameSounds sounds;
    shell.game.flow.pending_action = PendingAction::retry;
    ASSERT_TRUE(update_play_frame(shell.game, {}, sounds).has_value());
    ASSERT_TRUE(shell.game.play);
    EXPECT_TRUE(shell.game.flow.stands_alone);  // a retry is the same level, still alone
    shell.game.flow.pending_action = PendingAction::next_level;
    ASSERT_TRUE(update_play_frame(shell.game, {}, sounds).has_value());
    EXPECT_FALSE(shell.game.play);  // not the catalogue's next level
}

TEST(CommunityList, ARowSaysWhatThePlayerWantsToKnow) {
    LevelSummary s = summary(1, "Up");
    s.rows = 10;
    s.cols = 40;
    s.difficulty = 3;
    EXPECT_EQ(summary_line(s),
              "Up by ann - nibly, 10x40, difficulty 3, 0 plays, none cleared yet, 0 likes");
    s.plays = 3;
    s.clears = 2;
    s.likes = 1;
    EXPECT_EQ(summary_line(s),
              "Up by ann - nibly, 10x40, difficulty 3, 3 plays, 67% cleared, 1 like");
}
