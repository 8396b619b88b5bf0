/*
 * Drives the save back end over real HTTP, with each test run once per storage engine. SetUp
 * builds a store and a server on top of it; the helpers then send one request per client and
 * reduce the answer to a status or to parsed JSON. Tests tell outcomes apart by status: 200 done,
 * 400 refused, 404 no copy, 409 not newer, 413 too large. A random player id keeps tests apart
 * where engines share a database.
 */
#include "CloudBackEnd.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

using namespace Orchardine;
using namespace Orchardine::Testing;

namespace
{
// The back end on one engine, asked through a plain HTTP client that sends paths exactly as given.
class BackEndTest : public ::testing::TestWithParam<StoreEngine>
{
protected:
    void SetUp() override
    {
        store = MakeStore(GetParam(), folder.Path());
        // A fatal failure here makes GoogleTest skip the test body, so no test touches a null
        // `backEnd`.
        ASSERT_NE(store, nullptr);
        backEnd = std::make_unique<CloudBackEnd>(*store);
    }

    httplib::Client Client() const
    {
        httplib::Client client("127.0.0.1", backEnd->Port());
        // The refused paths below rely on their escapes, such as %2F, reaching the server
        // unaltered by the client.
        client.set_url_encode(false);
        return client;
    }
    static std::string Body(const std::string& json, int count, std::int64_t time)
    {
        // The ordered variant keeps members as inserted; the plain one would sort them. `json`
        // goes in as a string, so its quotes are escaped: {"a":1} is sent as "{\"a\":1}".
        return nlohmann::ordered_json{{"json", json},
                                      {"metadata", {{"timestampUnix", time}, {"saveCount", count}}}}
            .dump();
    }
    // The status of a POST of `body` to /player/file.
    int Upload(const std::string& file, const std::string& body)
    {
        auto result = Client().Post(("/" + player + "/" + file).c_str(), body, "application/json");
        // No answer gives -1, which matches no HTTP status, so a dropped connection fails the
        // comparison instead of crashing.
        return result ? result->status : -1;
    }
    nlohmann::json Download(const std::string& file)
    {
        // Every failure becomes a null value. Indexing that null with a key yields null again, so
        // a check such as `Download("save")["json"]` fails cleanly.
        auto result = Client().Get(("/" + player + "/" + file).c_str());
        if (!result || result->status != 200) return nullptr;
        return nlohmann::json::parse(result->body);
    }

    // Destroyed in reverse order: the server thread stops before its store goes, and the store
    // goes before the folder holding its file.
    TempDir folder;
    std::unique_ptr<Cloud::ICloudStore> store;
    std::unique_ptr<CloudBackEnd> backEnd;
    std::string player = NewUserId();
};
} // namespace

TEST_P(BackEndTest, KeepsOneCopyPerPlayerAndFileAndAnswers404WithoutOne)
{
    EXPECT_EQ(Client().Get(("/" + player + "/save").c_str())->status, 404);
    ASSERT_EQ(Upload("save", Body(R"({"saveCount":3})", 3, 1700000000)), 200);
    ASSERT_EQ(Upload("progress", Body("{}", 1, 1700000000)), 200);

    auto result = Client().Get(("/" + player + "/save").c_str());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body,
              R"({"json":"{\"saveCount\":3}","metadata":{"timestampUnix":1700000000,"saveCount":3}})")
        << "the download body has the upload's members, in order";
    EXPECT_EQ(Client().Get(("/" + NewUserId() + "/save").c_str())->status, 404) << "another player has none";

    EXPECT_EQ(Client().Delete(("/" + player + "/save").c_str())->status, 200);
    EXPECT_EQ(Client().Delete(("/" + player + "/save").c_str())->status, 404);
    EXPECT_EQ(Download("save"), nullptr);
    EXPECT_NE(Download("progress"), nullptr);
}

TEST_P(BackEndTest, OnlyAStrictlyNewerStampReplacesTheStoredSave)
{
    ASSERT_EQ(Upload("save", Body("five", 5, 1700000000)), 200);
    EXPECT_EQ(Upload("save", Body("four, later", 4, 1800000000)), 409) << "the count decides first";
    EXPECT_EQ(Upload("save", Body("five again", 5, 1700000000)), 409) << "an equal stamp is not newer";
    // Same stamp as the line above, but also the same text, so a client that lost the first answer
    // may send again.
    EXPECT_EQ(Upload("save", Body("five", 5, 1700000000)), 200) << "a repeated upload of the stored save";
    EXPECT_EQ(Download("save")["json"], "five");
    EXPECT_EQ(Upload("save", Body("five, later", 5, 1700000001)), 200) << "the time breaks a tie";
    EXPECT_EQ(Download("save")["json"], "five, later");
}

// Two devices racing: whatever order the uploads land in, the highest count stays.
TEST_P(BackEndTest, RacingUploadsCannotRollAPlayerBack)
{
    std::vector<int> counts(64);
    for (int i = 0; i < 64; ++i)
        counts[i] = i + 1;
    // The fixed seed repeats the same shuffle on each run; only the interleaving of the threads
    // varies.
    std::shuffle(counts.begin(), counts.end(), std::mt19937(7));
    std::vector<std::thread> devices;
    for (int device = 0; device < 8; ++device)
        devices.emplace_back(
            [&, device]
            {
                // Device 3 sends entries 3, 11, 19 up to 59, so the eight threads cover all 64
                // without overlap. Statuses are ignored because a lower count arriving late is
                // rightly answered 409.
                for (int i = device; i < 64; i += 8)
                    Upload("save", Body("count " + std::to_string(counts[i]), counts[i], 1700000000));
            });
    for (auto& device : devices)
        device.join();
    nlohmann::json stored = Download("save");
    EXPECT_EQ(stored["json"], "count 64");
    EXPECT_EQ(stored["metadata"]["saveCount"], 64);
}

TEST_P(BackEndTest, RefusesBadIdsNamesAndBodiesBeforeAnyUse)
{
    ASSERT_EQ(Upload("save", Body("mine", 1, 1700000000)), 200);
    std::string longId(129, 'a');
    for (const std::string& path : std::vector<std::string>{
             "/../save", "/" + player + "/..", "/%2E%2E/" + player, "/x%2F" + player + "/save",
             "/" + player + "%2Fsave/x", "/" + player, "/" + player + "/save/more", "/" + longId + "/save",
             "/" + player + "/sa%20ve", "//save"})
    {
        auto result = Client().Get(path.c_str());
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 400) << path;
        // Count 99 would beat the stored count 1, so a wrongly accepted upload would show in the
        // final check.
        EXPECT_EQ(Client().Post(path.c_str(), Body("theirs", 99, 1800000000), "application/json")->status,
                  400)
            << path;
    }
    // 128 characters pass the id check and merely find nothing; 129 were refused with 400 above.
    EXPECT_EQ(Client().Get(("/" + std::string(128, 'a') + "/save").c_str())->status, 404) << "the longest id";

    for (const std::string& body :
         {std::string("not json"), std::string("null"), std::string(R"({"json":""})"),
          std::string(R"({"json":"x"})"),
          std::string(R"({"jsn":"x","metadata":{"timestampUnix":0,"saveCount":1}})"),
          std::string(R"({"json":"x","metadata":{"saveCount":"many"}})"),
          std::string(R"({"json":"a\u0000b","metadata":{"saveCount":9}})")})
        EXPECT_EQ(Upload("save", body), 400) << body;
    // The text alone fills the limit, so the JSON around it pushes the body over.
    EXPECT_EQ(Upload("save", Body(std::string(Cloud::CloudServer::MAX_BODY_BYTES, 'x'), 99, 0)), 413);
    EXPECT_EQ(Download("save")["json"], "mine") << "nothing refused reached the store";
}

INSTANTIATE_TEST_SUITE_P(Engines, BackEndTest, ::testing::Values(StoreEngine::Sqlite, StoreEngine::Postgres),
                         EngineName);
