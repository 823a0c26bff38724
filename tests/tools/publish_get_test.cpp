// tovekin-tool publish and get against a stand-in for the community service: the first
// upload creates the author and keeps its token privately, the same file again updates its
// level, every refusal is one clear line, and get writes back the bytes the service holds.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "community/community_store.h"
#include "fake_service.h"
#include "scratch_dir.h"
#include "tool_run.h"

namespace {

// A level file of the reader's fixtures.
std::string fixture(const std::string& name) {
    return read_bytes(std::string(LEVEL_FIXTURES) + "/" + name);
}

// Each test gets a scratch directory and a service of its own, so ids and tokens start again at 1.
// The level file is a copy that a test may edit.
class PublishTest : public ::testing::Test {
  protected:
    void SetUp() override {
        service.start();
        level_path = scratch / "castle.json";
        write_bytes(level_path, fixture("two_cells.json"));
        token_file = scratch / "token.json";
    }

    // Passes the same level, server and token file each time, so repeated calls act as one user
    // coming back: the first needs --name, later ones find the token kept.
    ToolRun publish(std::vector<std::string> extra) {
        std::vector<std::string> args = {"publish",     level_path,     "--server",
                                         service.url(), "--token-file", token_file};
        args.insert(args.end(), extra.begin(), extra.end());
        return run_tool(scratch, args);
    }

    ScratchDir scratch;
    FakeService service;
    std::string level_path;
    std::string token_file;
};

}  // namespace

TEST_F(PublishTest, FirstPublishCreatesTheAuthorKeepsItsTokenAndFollowsTheProof) {
    const ToolRun run = publish({"--name", "ann", "--title", "The castle"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The upload's answer gives queued, then two looks give proving and proven, where the tool
    // stops.
    EXPECT_EQ(run.out, "level 1: queued\nlevel 1: proving\nlevel 1: proven\n");
    EXPECT_NE(run.err.find("created the author ann"), std::string::npos) << run.err;
    // Only the error stream needs this search, as the output was compared in full above.
    EXPECT_EQ(run.err.find("token-1"), std::string::npos) << "the token was shown";

    // Stops here if the count is wrong, because levels[1] would otherwise insert an empty level
    // and hide the cause.
    ASSERT_EQ(service.levels.size(), 1u);
    EXPECT_EQ(service.levels[1].title, "The castle");
    EXPECT_EQ(service.levels[1].text, fixture("two_cells.json")) << "the file's text, as it is";
    EXPECT_EQ(service.levels[1].author_token, "token-1");

    struct stat info {};
    ASSERT_EQ(::stat(token_file.c_str(), &info), 0);
    // The mask leaves the permission bits: the file holds a token, so only its owner may read or
    // write it.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const Result<CommunityRecord> record = load_community_record(token_file);
    ASSERT_TRUE(record.has_value());
    const ServerAccount* account = find_account(*record, service.url());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->token, "token-1");
    EXPECT_EQ(account->name, "ann");
    // The id is recorded under the level's path, and this is what turns the next publish of that
    // file into an update.
    EXPECT_EQ(published_id(*account, level_path), 1);
}

TEST_F(PublishTest, TheSameFileAgainUpdatesItsLevel) {
    // With --no-wait the tool ends after the upload's answer, without a look at the proof.
    ASSERT_EQ(publish({"--name", "ann", "--no-wait"}).status, 0);
    // A newline at the end changes the bytes but not the level they describe.
    write_bytes(level_path, fixture("two_cells.json") + "\n");  // edited since
    const ToolRun again = publish({"--no-wait"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "level 1: queued\n");
    EXPECT_EQ(service.count("PUT /api/levels/1"), 1);
    EXPECT_EQ(service.count("POST /api/levels"), 1);
    // The second run gave no --name, so it had to use the token kept by the first.
    EXPECT_EQ(service.count("POST /api/authors"), 1) << "a second author was made";
    EXPECT_EQ(service.levels[1].versions, 2);

    // Its proof is followed on the new version, not on the one still listed.
    service.proof_steps = {"queued", "proving", "unproven"};
    // Set before the publish, because the service copies the steps and the reason when it takes
    // the upload.
    service.proof_reason = "the search ran out of time";
    // This upload is version 3. The service keeps "proven" as the level's own status and puts the
    // new steps under "pending", so a tool that read the wrong one would print proven and exit
    // with 0.
    const ToolRun followed = publish({});
    EXPECT_EQ(followed.status, 1) << "an unproven level is not listed";
    EXPECT_EQ(followed.out,
              "level 1: queued\nlevel 1: proving\nlevel 1: unproven: the search ran out of time\n");
}

TEST_F(PublishTest, ABusyServerIsAskedAgainLaterWhileTheProofIsFollowed) {
    service.busy_looks = 1;
    const ToolRun run = publish({"--name", "ann"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "level 1: queued\nlevel 1: proving\nlevel 1: proven\n");
    // One look is answered 429 and leaves the proof where it was, then two more show proving and
    // proven: 1 + 2 = 3.
    EXPECT_EQ(service.count("GET /api/levels/1"), 3);
}

TEST_F(PublishTest, AReplayGoesWithTheLevel) {
    const std::string script = scratch / "win.txt";
    write_bytes(script, "# a win\n30 right\n");
    const ToolRun run = publish({"--name", "ann", "--replay", script, "--no-wait"});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(service.levels[1].replay.has_value());
    // The script arrives as written, with its comment line.
    EXPECT_EQ(*service.levels[1].replay, "# a win\n30 right\n");

    // The very first line is broken, hence the ":1: " after the script's path in the message.
    write_bytes(script, "jump sideways\n");
    const ToolRun bad = publish({"--replay", script, "--no-wait"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("publish: " + script + ":1: "), std::string::npos) << bad.err;
    // The file already has level 1, so a script that slipped through would have gone out as a PUT,
    // not as a POST.
    EXPECT_EQ(service.count("PUT /api/levels/1"), 0) << "a broken script was sent";
}

TEST_F(PublishTest, EveryRefusalIsOneClearLine) {
    // Creates the author and the level first, so that each case below is an update with a valid
    // token and gets as far as the prepared refusal.
    ASSERT_EQ(publish({"--name", "ann", "--no-wait"}).status, 0);
    struct Case {
        FakeService::Refusal refusal;
        const char* line;
    };
    // The wait comes from the Retry-After header in the third case (30) and from the body in the
    // fourth (3600). The last body is not JSON and names no error, which leaves only the HTTP
    // status to report.
    const Case cases[] = {
        {{400, R"({"error":"UnknownField","line":3,"column":7})", std::nullopt},
         "publish: refused: UnknownField at line 3, column 7\n"},
        {{413, R"({"error":"PayloadTooLarge"})", std::nullopt},
         "publish: refused: PayloadTooLarge: larger than the server takes\n"},
        {{429, R"({"error":"RateLimited"})", 30},
         "publish: refused: RateLimited: try again in 30 s\n"},
        {{429, R"({"error":"QuotaExceeded","retry_after":3600})", std::nullopt},
         "publish: refused: QuotaExceeded: try again in 3600 s\n"},
        {{503, "<html>busy</html>", std::nullopt},
         "publish: refused: the server answered HTTP 503\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Set anew for each case, as one upload uses it up.
        service.refuse_next_upload = c.refusal;
        const ToolRun run = publish({"--no-wait"});
        EXPECT_EQ(run.status, 1);
        // Compared in full, so an extra line would fail as well.
        EXPECT_EQ(run.err, c.line);
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(PublishTest, TheSameLevelFromAnotherFileNamesTheLevelThatHasIt) {
    ASSERT_EQ(publish({"--name", "ann", "--no-wait"}).status, 0);
    const std::string copy = scratch / "copy.json";
    write_bytes(copy, fixture("two_cells.json"));
    // The copy's path has no id in the token file, so the tool sends a new level rather than an
    // update, and the service finds the same text under id 1. publish() cannot be used here
    // because it always sends level_path.
    const ToolRun run = run_tool(scratch, {"publish", copy, "--server", service.url(),
                                           "--token-file", token_file, "--no-wait"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "publish: refused: DuplicateLevel: the same level is published already as level 1\n");
}

TEST_F(PublishTest, WhatNeedsNoTripIsRefusedAtHome) {
    // A level the game does not read.
    write_bytes(level_path, "{\n  \"tiles\": [[\"air\"]],\n  nope\n}\n");
    const ToolRun broken = publish({"--name", "ann"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err.rfind(level_path + ": error: SyntaxError at line 3, column 3", 0), 0u)
        << broken.err;

    // No author yet and nobody at a terminal to name one.
    write_bytes(level_path, fixture("two_cells.json"));
    const ToolRun nameless = publish({});
    EXPECT_EQ(nameless.status, 1);
    EXPECT_EQ(nameless.err,
              "publish: no author on " + service.url() + " yet: give --name NAME to create one\n");
    // Covers both runs above: neither the broken level nor the missing name may cost a request.
    // The message is built only on failure, when front() has an entry to return.
    EXPECT_TRUE(service.requests.empty()) << service.requests.front();

    const ToolRun taken_first = publish({"--name", "ann", "--no-wait"});
    ASSERT_EQ(taken_first.status, 0);
    // Another token file knows nothing of ann, so the tool asks for the author again and the
    // service answers that the name is taken.
    const ToolRun taken =
        run_tool(scratch, {"publish", level_path, "--server", service.url(), "--token-file",
                           scratch / "other.json", "--name", "ann"});
    EXPECT_EQ(taken.status, 1);
    EXPECT_EQ(taken.err, "publish: the author was refused: NameTaken\n");
}

TEST_F(PublishTest, AServiceThatIsGoneIsSaidSo) {
    const std::string url = service.url();
    service.stop();
    // publish() asks for service.url() again after the stop, and the message is expected to name
    // the address taken before it.
    const ToolRun run = publish({"--name", "ann"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "publish: cannot reach " + url + ": ConnectionRefused\n");
    const ToolRun get = run_tool(scratch, {"get", "1", "--server", url});
    EXPECT_EQ(get.status, 1);
    EXPECT_EQ(get.err, "get: cannot reach " + url + ": ConnectionRefused\n");
}

TEST_F(PublishTest, GetWritesBackTheBytesTheServiceHolds) {
    ASSERT_EQ(publish({"--name", "ann", "--no-wait"}).status, 0);
    const std::string out = scratch / "got.json";
    const ToolRun to_file = run_tool(scratch, {"get", "1", "--server", service.url(), "-o", out});
    EXPECT_EQ(to_file.status, 0) << to_file.err;
    EXPECT_EQ(read_bytes(out), fixture("two_cells.json"));
    // The slash at the end of the server's address must make no difference. Without -o the bytes
    // go to the output, with nothing added to them.
    const ToolRun to_stdout = run_tool(scratch, {"get", "1", "--server", service.url() + "/"});
    EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
    EXPECT_EQ(to_stdout.out, fixture("two_cells.json"));

    const ToolRun missing = run_tool(scratch, {"get", "99", "--server", service.url()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "get: no level 99 on " + service.url() + "\n");

    // Replaces the file of level 1, which still exists, so the request succeeds and only the
    // content is wrong.
    service.file_override = "<html>not a level</html>";
    const std::string refused = scratch / "refused.json";
    const ToolRun garbage =
        run_tool(scratch, {"get", "1", "--server", service.url(), "-o", refused});
    EXPECT_EQ(garbage.status, 1);
    EXPECT_EQ(
        garbage.err.rfind("get: the server sent level 1 in a form the game does not read: ", 0), 0u)
        << garbage.err;
    // The content is checked before anything is written, so a refused download leaves no file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(utf8_path(refused)));
}

TEST_F(PublishTest, WithoutATokenFileTheUsersDataFolderKeepsTheToken) {
    // The test does not create this folder: the tool has to make it and the "tovekin" folder
    // inside it.
    const std::string data = scratch / "data";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    // Runs the tool directly, since publish() always passes --token-file and would bypass the
    // default place.
    const ToolRun run = run_tool(
        scratch, {"publish", level_path, "--server", service.url(), "--name", "ann", "--no-wait"});
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string place = data + "/tovekin/community.json";
    struct stat info {};
    ASSERT_EQ(::stat(place.c_str(), &info), 0);
    // The default place must be as private as a file named with --token-file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const Result<CommunityRecord> record = load_community_record(place);
    ASSERT_TRUE(record.has_value());
    ASSERT_NE(find_account(*record, service.url()), nullptr);
    EXPECT_EQ(find_account(*record, service.url())->token, "token-1");
}
