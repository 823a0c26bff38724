// The user's record of community servers: what is saved reads back the same, each server
// keeps its own author and token, and a record that is not one of ours is refused by name.

#include "community/community_record.h"

#include <gtest/gtest.h>

namespace {

// Builds one sample record and checks it as JSON text, as a set of accounts looked up by server
// address, and as lists of published levels. Each test that needs the record calls the builder
// again, so an edit in one test cannot reach the next. Key "@3" is published on the first server
// only, which lets a test tell the two accounts apart. The last test uses no record: it gives
// malformed text to the parser and compares the error values.
CommunityRecord two_servers() {
    CommunityRecord record;
    ServerAccount& local = account_for(record, "http://127.0.0.1:8480");
    local.author = 1;
    local.name = "Ann \"the builder\" \xc3\xa9";
    local.token = "t-local";
    remember_published(local, "/home/ann/levels/one.json", 12);
    remember_published(local, "@3", 13);
    ServerAccount& other = account_for(record, "https://levels.example");
    other.author = 7;
    other.name = "ann";
    other.token = "t-other";
    return record;
}

}  // namespace

TEST(CommunityRecord, ReadsBackWhatItWrote) {
    const CommunityRecord record = two_servers();
    EXPECT_EQ(community_record_from_json(community_record_json(record)), record);
    // An empty record survives the round trip, and an object without an accounts field reads as
    // the same empty record rather than as a MissingField error.
    EXPECT_EQ(community_record_from_json(community_record_json({})), CommunityRecord{});
    EXPECT_EQ(community_record_from_json("{}"), CommunityRecord{});
}

TEST(CommunityRecord, KeepsOneAccountAndTokenPerServer) {
    CommunityRecord record = two_servers();
    ASSERT_NE(find_account(record, "http://127.0.0.1:8480"), nullptr);
    EXPECT_EQ(find_account(record, "http://127.0.0.1:8480")->token, "t-local");
    EXPECT_EQ(find_account(record, "https://levels.example")->token, "t-other");
    // The port is part of a server's identity: 8481 finds nothing although 8480 on the same host
    // has an account.
    EXPECT_EQ(find_account(record, "http://127.0.0.1:8481"), nullptr);

    // Asking again for a server gives its account, not a second one.
    account_for(record, "https://levels.example").token = "t-new";
    EXPECT_EQ(record.accounts.size(), 2u);
    EXPECT_EQ(find_account(record, "https://levels.example")->token, "t-new");
    EXPECT_EQ(find_account(record, "http://127.0.0.1:8480")->token, "t-local");
}

TEST(CommunityRecord, RemembersEachPublishedLevelOnceOnItsServer) {
    CommunityRecord record = two_servers();
    ServerAccount& local = account_for(record, "http://127.0.0.1:8480");
    EXPECT_EQ(published_id(local, "/home/ann/levels/one.json"), 12);
    EXPECT_EQ(published_id(local, "@3"), 13);
    EXPECT_EQ(published_id(local, "@4"), std::nullopt);
    EXPECT_EQ(published_id(*find_account(record, "https://levels.example"), "@3"), std::nullopt)
        << "a level published on one server is not on another";

    // Publishing under a known key replaces its id, here 13 by 40, and adds no second entry, so
    // the list stays at two.
    remember_published(local, "@3", 40);
    EXPECT_EQ(published_id(local, "@3"), 40);
    EXPECT_EQ(local.levels.size(), 2u);
    // Forgetting takes out the one key and leaves the other published level with its id.
    forget_published(local, "@3");
    EXPECT_EQ(published_id(local, "@3"), std::nullopt);
    EXPECT_EQ(published_id(local, "/home/ann/levels/one.json"), 12);
}

TEST(CommunityRecord, RefusesARecordThatIsNotOneOfOurs) {
    struct Case {
        const char* json;
        Error error;
    };
    // Text that does not parse gives SyntaxError, a value of the wrong type gives UnexpectedToken,
    // and an absent server, token or level id gives MissingField. An id of 1.5 counts as a wrong
    // type, since ids are whole numbers.
    const Case cases[] = {
        {"", Error::SyntaxError},
        {"{\"accounts\": [", Error::SyntaxError},
        {"[]", Error::UnexpectedToken},
        {"{\"accounts\": {}}", Error::UnexpectedToken},
        {"{\"accounts\": [1]}", Error::UnexpectedToken},
        {"{\"accounts\": [{\"token\": \"t\"}]}", Error::MissingField},
        {"{\"accounts\": [{\"server\": \"http://a\"}]}", Error::MissingField},
        {"{\"accounts\": [{\"server\": \"http://a\", \"token\": 5}]}", Error::UnexpectedToken},
        {"{\"accounts\": [{\"server\": \"http://a\", \"token\": \"t\", \"author\": \"1\"}]}",
         Error::UnexpectedToken},
        {"{\"accounts\": [{\"server\": \"http://a\", \"token\": \"t\", \"levels\": [{\"key\": "
         "\"@1\"}]}]}",
         Error::MissingField},
        {"{\"accounts\": [{\"server\": \"http://a\", \"token\": \"t\", \"levels\": [{\"key\": "
         "\"@1\", \"id\": 1.5}]}]}",
         Error::UnexpectedToken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(community_record_from_json(c.json), std::unexpected(c.error));
    }
}
