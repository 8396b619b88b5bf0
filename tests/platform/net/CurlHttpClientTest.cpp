/*
 * Runs the curl HTTP client against two loopback servers, one that echoes requests and one that
 * accepts connections but never answers. Send starts a request and gives back an id, Poll runs the
 * callbacks of finished requests on the calling thread, and Cancel and Shutdown end requests
 * early. The silent server makes blocking visible, because a request to it can end only by
 * time-out, cancellation or shutdown. A last test covers the percent-encoding of URL segments.
 */
#include "platform/net/CurlHttpClient.h"
#include "platform/net/Url.h"
#include "SilentServer.h"
#include "support/HttpServerThread.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>

#include <chrono>
#include <optional>
#include <thread>

using namespace Orchardine::Platform;
using Orchardine::Testing::HttpServerThread;
using Orchardine::Testing::SilentServer;

namespace
{
using Clock = std::chrono::steady_clock;

// An HTTP server on 127.0.0.1 that echoes what it got.
class EchoServer
{
public:
    EchoServer()
    {
        server.Post("/echo",
                    [](const httplib::Request& in, httplib::Response& out)
                    {
                        // A non-empty X-Status header, whatever its value, gives 418.
                        out.status = in.get_header_value("X-Status").empty() ? 200 : 418;
                        out.set_content(in.method + " " + in.body, "text/plain");
                    });
        serving = std::make_unique<HttpServerThread>(server);
    }
    std::string Url() const { return serving->Url() + "/echo"; }

private:
    // Declared before the serving thread, so it is destroyed after it and the thread never
    // outlives the server it uses.
    httplib::Server server;
    std::unique_ptr<HttpServerThread> serving; // started once the routes are set
};

// Polls until `done` holds, for at most `seconds` of wall time.
template <class F> bool PollUntil(IHttpClient& client, F done, double seconds = 10.0)
{
    // The condition is tested before the first poll and once more after the deadline, so an answer
    // delivered by the last poll still counts.
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && Clock::now() < until)
    {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

HttpRequest Post(const std::string& url, const std::string& body)
{
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body;
    return request;
}
} // namespace

TEST(CurlHttpClient, AnswersComeOnPollAndASilentServerHoldsBackNoOtherRequest)
{
    SilentServer silent;
    EchoServer echo;
    CurlHttpClient client;
    std::optional<HttpResponse> stuck, answered, teapot;
    HttpRequest hanging;
    hanging.url = silent.Url();
    // Far longer than the 10 seconds PollUntil allows, so this request cannot leave the pending
    // list by timing out. It is sent first, so a client working through requests one by one would
    // be stuck on it.
    hanging.timeoutSeconds = 60;
    client.Send(hanging, [&](const HttpResponse& r) { stuck = r; });
    client.Send(Post(echo.Url(), "seven"), [&](const HttpResponse& r) { answered = r; });
    HttpRequest refused = Post(echo.Url(), "");
    refused.headers.emplace_back("X-Status", "418");
    client.Send(refused, [&](const HttpResponse& r) { teapot = r; });

    // Gives the echo answers time to arrive, so that the next check tests callbacks held back
    // until Poll and not merely slow ones.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(answered) << "no callback runs outside Poll";
    ASSERT_TRUE(PollUntil(client, [&] { return answered && teapot; }));
    EXPECT_TRUE(answered->IsSuccess());
    EXPECT_EQ(answered->status, 200);
    EXPECT_EQ(answered->body, "POST seven");
    EXPECT_EQ(teapot->status, 418);
    EXPECT_EQ(teapot->error, "HTTP/1.1 418 I'm a teapot");
    EXPECT_FALSE(stuck);
    // Only the request to the silent server is left.
    EXPECT_EQ(client.PendingCount(), 1u);
}

// Quitting while a request waits for a server that never answers must not wait for its time-out.
TEST(CurlHttpClient, ShutdownStopsRequestsInFlightAtOnce)
{
    SilentServer silent;
    CurlHttpClient client;
    std::optional<HttpResponse> first, late;
    HttpRequest request;
    request.url = silent.Url();
    request.timeoutSeconds = 60;
    client.Send(request, [&](const HttpResponse& r) { first = r; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // connected, waiting for the answer

    auto before = Clock::now();
    client.Shutdown();
    // The 5 second bound is loose for slow machines yet far below the 60 second time-out.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - before).count(), 5.0);

    client.Send(request, [&](const HttpResponse& r) { late = r; });
    // Poll returns the number of callbacks it ran. The request sent after Shutdown is still
    // answered, with a connection error, so both are counted here.
    EXPECT_EQ(client.Poll(), 2);
    ASSERT_TRUE(first && late);
    EXPECT_EQ(first->result, HttpResponse::Result::ConnectionError);
    EXPECT_EQ(first->error, "the HTTP client was shut down");
    EXPECT_EQ(late->result, HttpResponse::Result::ConnectionError);
}

TEST(CurlHttpClient, ACancelledRequestIsStoppedAndNeverAnswered)
{
    SilentServer silent;
    CurlHttpClient client;
    bool called = false;
    HttpRequest request;
    request.url = silent.Url();
    request.timeoutSeconds = 0.3;
    int id = client.Send(request, [&](const HttpResponse&) { called = true; });
    client.Cancel(id);
    // Cancel takes the request off the pending count at once, without a Poll.
    EXPECT_EQ(client.PendingCount(), 0u);
    // Waits 0.5 seconds against a time-out of 0.3, so a time-out answer would be ready by now if
    // the request were still running.
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // past its time-out
    EXPECT_EQ(client.Poll(), 0);
    EXPECT_FALSE(called);
}

TEST(Url, EncodesEverythingButLettersDigitsAndDashes)
{
    EXPECT_EQ(Url::EncodeSegment("aZ09-_~"), "aZ09-_~");
    // Dots are encoded too, so a segment of ".." cannot climb out of its path.
    EXPECT_EQ(Url::EncodeSegment("../a/b"), "%2E%2E%2Fa%2Fb");
    // Encoding works on UTF-8 bytes, so the two bytes of ü become two escapes.
    EXPECT_EQ(Url::EncodeSegment("50% ü"), "50%25%20%C3%BC");
}
