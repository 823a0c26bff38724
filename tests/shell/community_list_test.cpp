// The community list's logic without a window or a server: the command line, what each of
// the server's answers does to the list and to the play, and a community level's way out.

#include "shell/community_list.h"
#include "shell/recorded_play.h"

#include <gtest/gtest.h>

#include <functional>

#include "../net/local_servers.h"
#include "api/api_json.h"
#include "author/script_play.h"
#include "community/service_request.h"
#include "game/play_flow.h"
#include "level/catalogue.h"
#include "level/read_level.h"
#include "shell/community_list_layout.h"

namespace {

// No server listens there: a request the list starts fails without leaving this machine.
constexpr const char* NOBODY = "http://127.0.0.1:1";

// Stands in for what the network would have delivered, so a test can hand an answer straight to
// the take_ functions without a server. The status and body vary and the content type is JSON even
// when the body is not, as with the "<html>" case.
NetResponse answer(int status, std::string body = {}) {
    NetResponse response;
    response.status = status;
    response.content_type = "application/json";
    response.body = std::move(body);
    return response;
}

// Fields not set here keep their defaults, and ARowSaysWhatThePlayerWantsToKnow counts on that: it
// expects "0 plays" and "0 likes" from a summary whose counts were not touched. Two summaries made
// with the same id and title compare equal.
LevelSummary summary(int64_t id, std::string title) {
    LevelSummary s;
    s.id = id;
    s.title = std::move(title);
    s.author = "ann";
    s.status = UploadStatus::proven;
    s.character = "nibly";
    return s;
}

// Gives a list whose first page has already arrived, with no call under way. Without `next` the
// page is the last one, which is how the paging tests tell an end from a page that has a
// successor.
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
    // Options without a server give no list at all, so a caller has to check for null before using
    // it.
    EXPECT_EQ(community_list_for(ShellOptions{}), nullptr);
}

// An answer ends in one of two ways: the page is set and the cursor goes to the top, or the page
// stays unset and the line says why. An empty page counts as listed although it also sets a line.
// A refusal shows the server's own error name, with the wait added when retry_after is given, and
// a failed connection names the server.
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
        // The cursor starts past the end of both listed pages, so the check for 0 below can only
        // pass if taking the listing really moved it.
        list.cursor = 5;
        take_listing(list, c.got);
        EXPECT_EQ(list.line, c.line);
        EXPECT_EQ(list.page.has_value(), c.listed);
        if (c.listed) {
            EXPECT_EQ(list.cursor, 0u);
        }
    }
    CommunityList list;
    // Compares the whole page after a trip through JSON, including `next`, which the cases above
    // do not look at.
    take_listing(list, answer(200, level_page_json(page)));
    EXPECT_EQ(list.page, page);
}

// The four flags are right, left, down and up, in that order. Down and up move within the page and
// stop at its ends; right and left ask for the next and the previous page.
TEST(CommunityList, TheCursorStaysOnThePageAndTheSidesTurnIt) {
    CommunityList list = list_with({summary(1, "a"), summary(2, "b")}, 2);
    move_community_cursor(list, false, false, false, true);
    EXPECT_EQ(list.cursor, 0u);
    move_community_cursor(list, false, false, true, false);
    // The second step down starts from the last of the two rows and has to leave the cursor at 1.
    move_community_cursor(list, false, false, true, false);
    EXPECT_EQ(list.cursor, 1u);
    move_community_cursor(list, false, true, false, false);  // no page before the first
    EXPECT_FALSE(call_pending(list.listing));
    // The page has a `next`, so right starts a request. The query already names page 2 when the
    // request starts, before an answer has come.
    move_community_cursor(list, true, false, false, false);
    EXPECT_TRUE(call_pending(list.listing));
    EXPECT_EQ(list.query.page, 2);
    // Cancelling clears the pending state, so later checks of call_pending speak only of what
    // happens after this point. The other tests cancel for the same reason.
    cancel_call(list.listing);

    // What marks the last page is the missing `next`, not the page number: from page 3 right does
    // nothing, while left still asks for page 2.
    CommunityList last = list_with({summary(1, "a")});
    last.query.page = 3;
    move_community_cursor(last, true, false, false, false);  // no page after the last
    EXPECT_FALSE(call_pending(last.listing));
    move_community_cursor(last, false, true, false, false);
    EXPECT_EQ(last.query.page, 2);
    cancel_call(last.listing);
}

// Follows a chosen level from the request to the play: choosing starts the file call, and taking
// its answer starts the game, marks the flow as standing alone, remembers the level in `playing`
// and starts the play count call.
TEST(CommunityList, AFetchedLevelIsPlayedAloneAndItsStartCounted) {
    CommunityList list = list_with({summary(7, "Seven")});
    choose_community_level(list, 0);
    ASSERT_TRUE(call_pending(list.file));
    choose_community_level(list, 0);  // one level on its way at a time
    // Only the call is dropped. The level that was asked for stays remembered in the list, which
    // is why the answer handed over below is still credited to id 7.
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

// Whether the bytes are no level, the server refuses or no answer comes, nothing may be half
// started: no play, no `playing` and no play count for a level that never began. The reason goes
// into the line, and a level that cannot be read is named by its title.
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
        // choose_community_level is not called here, so the level on its way is set by hand; its
        // title is what the "Seven cannot be played" line shows.
        list.fetching = list.page->levels[0];
        ShellState shell;
        take_level_file(list, shell, c.got);
        EXPECT_FALSE(shell.game.play);
        EXPECT_FALSE(list.playing);
        EXPECT_FALSE(call_pending(list.play_count));
        EXPECT_EQ(list.line, c.line);
    }
}

// Steps after_community_play_frame through the life of a play: before the win it sends nothing, on
// the win it starts one clear request, on later frames of the same won play it sends nothing more,
// and once the play is gone it forgets the level.
TEST(CommunityList, AWinIsSentOnceAndTheClearsAnswerShown) {
    CommunityList list = list_with({summary(7, "Seven")});
    ShellState shell;
    ASSERT_TRUE(play_level_file_bytes(shell.game, catalogue_entry(1)).has_value());
    // The level was started directly and not through take_level_file, so the recording for a clear
    // and the `playing` entry below have to be set up by hand. A win is sent from that recording.
    record_play_for(shell, RecordedFor::community_clear);
    list.playing = list.page->levels[0];
    after_community_play_frame(list, shell);
    EXPECT_FALSE(call_pending(list.clear));  // not won yet
    // The win is set by hand, without frames that would earn it. Only the start of the request is
    // checked here; AWinAfterALostTryIsSentWithTheWholePlay checks that what is sent really wins.
    shell.game.play->won = true;
    after_community_play_frame(list, shell);
    EXPECT_TRUE(call_pending(list.clear));
    cancel_call(list.clear);
    // The play is still there and still won on this frame, so `won` alone must not be enough to
    // send, or each frame of the victory screen would send the clear again.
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

// The pending action is set by hand and carried out by the next update_play_frame. A retry must
// keep stands_alone; if it were lost, winning the second try would lead on into the catalogue.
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

// With 0 plays there is no share to work out, so the row says "none cleared yet" in place of a
// percentage. With 3 plays and 2 clears the share is 66.7, shown rounded as 67%. One like is
// written in the singular, and the size is rows by columns.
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

namespace {

ListingQuery query(const char* search, LevelSort sort = LevelSort::newest,
                   std::optional<PlayerKind> character = {}, int64_t page = 1) {
    return {search, sort, character, page};
}

// One frame of the list's update with the window at 864 x 864.
SelectInput frame_input() {
    SelectInput input;
    input.width = 864;
    input.height = 864;
    // Outside the window, so no box lies under the mouse until a case puts it there.
    input.mouse = {-1, -1};
    return input;
}

Vector2 middle(Rectangle box) {
    return {box.x + box.width / 2, box.y + box.height / 2};
}

}  // namespace

// Sort and page are always written, while the character and the search text are left out when
// unset. The search is percent-encoded byte by byte: the two bytes of \xC3\xA9 become %C3%A9, a
// space becomes %20 and "+" becomes %2B, since a bare "+" in a query is often read as a space.
TEST(CommunityList, AsksForTheQueryItShows) {
    struct Case {
        ListingQuery query;
        std::string path;
    };
    const Case cases[] = {
        {query(""), "/api/levels?sort=new&page=1"},
        {query("", LevelSort::plays, {}, 3), "/api/levels?sort=plays&page=3"},
        {query("", LevelSort::hard, PlayerKind::kitty, 1),
         "/api/levels?sort=hard&page=1&character=kitty"},
        {query("Walk", LevelSort::easy, PlayerKind::nibly, 2),
         "/api/levels?sort=easy&page=2&character=nibly&q=Walk"},
        // Nothing typed reaches the query as a part of it: no second parameter, no space.
        {query("a&sort=top b", LevelSort::newest, {}, 1),
         "/api/levels?sort=new&page=1&q=a%26sort%3Dtop%20b"},
        {query("\xC3\xA9t\xC3\xA9 100%+#", LevelSort::top, {}, 1),
         "/api/levels?sort=top&page=1&q=%C3%A9t%C3%A9%20100%25%2B%23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(listing_path(c.query), c.path);
    }
}

// The limit counts bytes, but edits work on whole UTF-8 characters. With one byte left "y" fits,
// while the two bytes of \xC3\xA9 are dropped together, since half a character would leave broken
// text. When typing and erasing meet in one frame the typing comes first: "ab" gains "c" and loses
// it again.
TEST(CommunityList, TheSearchFieldEditsWholeCharactersWithinTheServersLimit) {
    const std::string full(LEVEL_SEARCH_MAX_BYTES, 'x');
    const std::string one_short(LEVEL_SEARCH_MAX_BYTES - 1, 'x');
    struct Case {
        const char* name;
        std::string before;
        std::string typed;
        bool erase;
        std::string after;
    };
    const Case cases[] = {
        {"typed", "", "ab", false, "ab"},
        {"typed at the end", "ab", "c", false, "abc"},
        {"erased", "ab", "", true, "a"},
        {"a character of two bytes erased whole", "a\xC3\xA9", "", true, "a"},
        {"a character of four bytes erased whole", "\xF0\x9F\x90\xB1", "", true, ""},
        {"nothing to erase", "", "", true, ""},
        {"typed and erased in one frame", "ab", "c", true, "ab"},
        {"the last byte that fits", one_short, "y", false, one_short + "y"},
        {"a character that does not fit whole", one_short, "\xC3\xA9", false, one_short},
        {"nothing past the limit", full, "y", false, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityList list = list_with({summary(1, "a")});
        list.query.search = c.before;
        list.query.page = 4;
        edit_search(list, c.typed, c.erase);
        EXPECT_EQ(list.query.search, c.after);
        // An edit counts only if the text differs afterwards. Erasing an empty field, typing past
        // the limit or typing and erasing in one frame starts no wait and leaves the page at 4; a
        // real change goes back to page 1, because the old page number belongs to the old search.
        const bool changed = c.after != c.before;
        EXPECT_EQ(list.search_wait, changed ? SEARCH_PAUSE_FRAMES : 0u);
        EXPECT_EQ(list.query.page, changed ? 1 : 4);
        EXPECT_FALSE(call_pending(list.listing));  // not before typing pauses
    }
}

TEST(CommunityList, AnEditedSearchIsAskedForOnceTypingPauses) {
    CommunityList list = list_with({summary(1, "a")});
    edit_search(list, "w", false);
    // Starting at 1 makes this one step short of the full pause, so the request is still one frame
    // away when the next letter is typed.
    for (uint32_t frame = 1; frame < SEARCH_PAUSE_FRAMES; frame++)
        count_down_search(list);
    edit_search(list, "a", false);  // typing again waits afresh
    for (uint32_t frame = 1; frame < SEARCH_PAUSE_FRAMES; frame++)
        count_down_search(list);
    EXPECT_FALSE(call_pending(list.listing));
    // The one step that was missing: the wait reaches zero and the request starts, for both
    // letters together.
    count_down_search(list);
    EXPECT_TRUE(call_pending(list.listing));
    EXPECT_EQ(list.query.search, "wa");
    cancel_call(list.listing);
    // With no wait left to count, further frames must not ask again; this runs every frame, so it
    // would otherwise flood the server.
    count_down_search(list);  // asked once
    EXPECT_FALSE(call_pending(list.listing));
}

// Each list of labels is one full round, starting after the default and ending back on it: the
// sort begins at "new" and returns there after five turns, the character at "all" after three.
// Unlike typing, a turn asks the server at once.
TEST(CommunityList, TheSortAndTheFilterTurnRoundFromTheFirstPage) {
    struct Turn {
        const char* name;
        void (*turn)(CommunityList&);
        std::function<std::string(const ListingQuery&)> label;
        std::vector<std::string> labels;  // after each turn
    };
    const Turn turns[] = {
        {"the sort",
         next_listing_sort,
         [](const ListingQuery& q) { return sort_label(q.sort); },
         {"top", "most played", "easiest", "hardest", "new"}},
        {"the character",
         next_character_filter,
         [](const ListingQuery& q) { return character_label(q.character); },
         {"nibly", "kitty", "all"}},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        CommunityList list = list_with({summary(1, "a")});
        for (const std::string& label : t.labels) {
            // Set again before each turn, so that every turn, and not just the first, is seen to
            // go back to page 1.
            list.query.page = 3;
            t.turn(list);
            EXPECT_EQ(t.label(list.query), label);
            EXPECT_EQ(list.query.page, 1);
            EXPECT_TRUE(call_pending(list.listing));
            cancel_call(list.listing);
        }
    }
}

// Runs each key and click through a whole update of the list and checks the query, the cursor and
// whether a level is being fetched, so an input that also triggers something else shows up.
TEST(CommunityList, TheUpdateTakesTheListsKeysAndClicks) {
    struct Case {
        const char* name;
        std::function<void(SelectInput&)> input;
        ListingQuery query;  // after the frame
        uint32_t cursor;
        bool fetches_a_level;
    };
    const auto press = [](Key key) {
        // With nothing held on the frame before, the key counts as newly pressed and not merely as
        // held.
        return [key](SelectInput& in) { in.keys = input_after(0, key_bit(key)); };
    };
    const auto click = [](Rectangle box) {
        return [box](SelectInput& in) {
            in.mouse = middle(box);
            in.mouse_pressed = in.mouse_down = true;
        };
    };
    const Case cases[] = {
        {"nothing", [](SelectInput&) {}, query("ab", LevelSort::newest, {}, 2), 0, false},
        {"typed", [](SelectInput& in) { in.typed = "c"; }, query("abc", LevelSort::newest, {}, 1),
         0, false},
        {"Backspace", [](SelectInput& in) { in.erase = true; },
         query("a", LevelSort::newest, {}, 1), 0, false},
        {"F2", [](SelectInput& in) { in.next_sort = true; }, query("ab", LevelSort::top, {}, 1), 0,
         false},
        {"F3", [](SelectInput& in) { in.next_character = true; },
         query("ab", LevelSort::newest, PlayerKind::nibly, 1), 0, false},
        {"the sort's box clicked", click(community_sort_rect(864, 864)),
         query("ab", LevelSort::top, {}, 1), 0, false},
        {"the character's box clicked", click(community_character_rect(864, 864)),
         query("ab", LevelSort::newest, PlayerKind::nibly, 1), 0, false},
        {"Down", press(Key::down), query("ab", LevelSort::newest, {}, 2), 1, false},
        {"Enter", press(Key::enter), query("ab", LevelSort::newest, {}, 2), 0, true},
        {"the second row clicked", click(community_row_rect(1, 864, 864)),
         query("ab", LevelSort::newest, {}, 2), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityList list = list_with({summary(1, "a"), summary(2, "b")});
        // Starts from page 2 with a search already there: a changed query shows as a return to
        // page 1, while moving the cursor or choosing a level must keep both.
        list.query = query("ab", LevelSort::newest, {}, 2);
        SelectInput input = frame_input();
        c.input(input);
        update_community_list(list, input);
        EXPECT_EQ(list.query, c.query);
        EXPECT_EQ(list.cursor, c.cursor);
        EXPECT_EQ(call_pending(list.file), c.fetches_a_level);
        // Which calls a case started varies, so both are cancelled whether or not they are
        // pending.
        cancel_call(list.listing);
        cancel_call(list.file);
    }
}

// A refresh replaces the page under a player who is looking at it. The cursor follows its level by
// id: on level 2 at row 1, a fresh page 2, 1, 3 moves it to row 0. If the level is gone it keeps
// its row, held within the page: row 1 of {1, 3}, but row 0 of {1}. The line survives even an
// empty page, which otherwise would have its own message.
TEST(CommunityList, AFreshListingKeepsTheCursorOnItsLevelAndTheLine) {
    struct Case {
        const char* name;
        std::vector<int64_t> fresh;  // the ids of the fresh page
        uint32_t cursor;
    };
    const Case cases[] = {
        {"the level moved up", {2, 1, 3}, 0},
        {"the level stayed", {1, 2, 3}, 1},
        {"the level gone", {1, 3}, 1},
        {"the page shorter", {1}, 0},
        {"the page empty", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityList list = list_with({summary(1, "a"), summary(2, "b"), summary(3, "c")});
        list.cursor = 1;
        list.line = "clear verified";
        refresh_listing(list);
        EXPECT_EQ(list.line, "clear verified");
        // The cancelled call leaves the list still refreshing, so the answer below is taken as a
        // refresh and not as a new page, which would send the cursor to the top.
        cancel_call(list.listing);
        LevelPage fresh;
        for (int64_t id : c.fresh)
            fresh.levels.push_back(summary(id, "x"));
        take_listing(list, answer(200, level_page_json(fresh)));
        EXPECT_EQ(list.cursor, c.cursor);
        EXPECT_EQ(list.line, "clear verified");
        EXPECT_EQ(list.page, fresh);
    }
}

// An empty answer has two messages: "no community levels yet" when nothing narrows the query, as
// in TakesTheListingOrSaysWhyNot, and "no level matches" when a search or a character does. The
// second half clears the search to show that the filter alone is enough.
TEST(CommunityList, ANewQueryStartsAtTheTopAndSaysWhenNothingMatches) {
    CommunityList list = list_with({summary(1, "a"), summary(2, "b")});
    list.cursor = 1;
    list.query.search = "zzz";
    fetch_listing_page(list, 1);
    cancel_call(list.listing);
    take_listing(list, answer(200, R"({"levels": [], "next": null})"));
    EXPECT_EQ(list.line, "no level matches");
    EXPECT_EQ(list.cursor, 0u);

    list.query.search.clear();
    list.query.character = PlayerKind::kitty;
    take_listing(list, answer(200, R"({"levels": [], "next": null})"));
    EXPECT_EQ(list.line, "no level matches");
}

TEST(CommunityList, AnEndedPlaysCountsAreAskedForOnceItsCallsHaveAnswered) {
    // The clear waits on a server that never answers; the list is not asked again
    // meanwhile, and no frame waits for either.
    SilentServer silent;
    CommunityList list = list_with({summary(7, "Seven")});
    list.playing = list.page->levels[0];
    // Started by hand against the silent server, so the call stays pending for as long as the test
    // needs it.
    list.clear =
        start_call(service_request(NetMethod::Post, silent.url(""), "/api/levels/7/clears"));
    ShellState shell;  // the level left
    // The play has ended while its clear is still unanswered. Asking for the listing now could
    // bring counts without that clear, so the refresh is only noted and follow_community_calls
    // starts it later.
    after_community_play_frame(list, shell);
    EXPECT_FALSE(list.playing);
    for (int frame = 0; frame < 10; frame++)
        follow_community_calls(list, shell);
    EXPECT_FALSE(call_pending(list.listing));

    cancel_call(list.clear);  // answered
    follow_community_calls(list, shell);
    EXPECT_TRUE(call_pending(list.listing));
    EXPECT_TRUE(list.refreshing);
    cancel_call(list.listing);
    follow_community_calls(list, shell);
    EXPECT_FALSE(call_pending(list.listing));  // once
}

// A walk over four rows: thorns under the two cells at the left end, the finish six cells
// to the right of the start; the start dialogue shows on the first try only.
constexpr const char* THORNS_TO_THE_LEFT = R"({"tiles": [
  ["air","air","air","air","air","air","air","air","air","air","air","air"],
  ["air","air","air","air","air","air","air","air","air","air","air","air"],
  ["air","air","air","air","air","air","air","air","air","air","air","air"],
  ["grass_thorn_top","grass_thorn_top","grass","grass","grass","grass","grass","grass","grass",
   "grass","grass","grass"]],
 "start": {"row": 2, "col": 4}, "start_facing": "right", "finish": [{"row": 2, "col": 10}],
 "carrots": [], "enemies": [], "finish_dialogue": [],
 "start_dialogue": [{"text": "Mind the thorns.", "source": {"row": 2, "col": 4}}],
 "is_final_level": false, "player_type": "nibly", "timed_spawns": [], "timer": null})";

// Plays a level through to a loss, a retry and a win, then checks the recording that went with the
// win by playing it again. A recording that began at the retry would lack the frames of the lost
// try and the start dialogue.
TEST(CommunityList, AWinAfterALostTryIsSentWithTheWholePlay) {
    CommunityList list = list_with({summary(7, "Thorns")});
    list.fetching = list.page->levels[0];
    ShellState shell;
    take_level_file(list, shell, answer(200, THORNS_TO_THE_LEFT));
    cancel_call(list.play_count);
    ASSERT_TRUE(list.playing);
    // The keys held on the last frame, carried from call to call so that input_after can tell a
    // new press from a key that stays down.
    uint16_t held_before = 0;
    std::vector<ScriptRun> sent;  // the recording as it stood when the win was sent
    // One window frame: the devices' keys played (and recorded), then the win looked at.
    const auto frame = [&](Key key, bool down) {
        const uint16_t held = down ? key_bit(key) : 0;
        const InputFrame input = input_after(held_before, held);
        held_before = held;
        FrameSounds sounds;
        ASSERT_TRUE(update_play_frame(shell.game, input, sounds).has_value());
        // Copied before the win is looked at, because after_community_play_frame takes the
        // recording away on the winning frame. On later frames there is none and the last copy
        // stays.
        if (shell.game.recording) sent = shell.game.recording->runs;
        after_community_play_frame(list, shell);
    };
    // Enter goes up and down on alternate frames, since a key that stays down is pressed only
    // once. The limit of 600 frames here and below makes a play that gets stuck fail the test
    // instead of running for ever.
    for (int i = 0; i < 600 && !shell.game.play->dialogue.lines.empty(); i++)
        frame(Key::enter, i % 2 == 1);
    for (int i = 0; i < 600 && !shell.game.play->over; i++)
        frame(Key::left, true);  // onto the thorns until the last health point goes
    ASSERT_TRUE(shell.game.play->over);
    ASSERT_FALSE(shell.game.play->won);
    // Lets go of every key for one frame, so that Enter on the next frame is a fresh press.
    frame(Key::enter, false);
    frame(Key::enter, true);  // tried again
    ASSERT_FALSE(shell.game.play->over);
    for (int i = 0; i < 600 && !shell.game.play->won; i++)
        frame(Key::right, true);
    ASSERT_TRUE(shell.game.play->won);
    EXPECT_TRUE(call_pending(list.clear));
    cancel_call(list.clear);
    EXPECT_FALSE(shell.game.recording);  // taken for the clear

    // The server plays the recording from the level's first frame: the loss, the retry and
    // the win.
    const Result<ParsedLevel> level = read_level(THORNS_TO_THE_LEFT);
    ASSERT_TRUE(level.has_value());
    // Plays the copied runs on a freshly read level, so nothing of the play above can help them
    // win.
    const Result<bool> wins = script_wins(*level, 0, sent);
    ASSERT_TRUE(wins.has_value());
    EXPECT_TRUE(*wins);
}
