#include "TestServer.h"

#include <rest/QueryText.h>
#include <rest/Refused.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Method = rest::RestServer::RequestMethod;
using Parameters = rest::RestServer::Parameters;

namespace {

rest::RestServer::TextHandler echo(const std::string& name)
{
    return [name](const Parameters& parameters, const std::string& body) {
        std::string text = name;
        for (const auto& p : parameters)
            text += " " + p.first + "=" + p.second;
        return body.empty() ? text : text + " body=" + body;
    };
}

} // namespace

TEST(RouterTest, RegistrationRules)
{
    TestServer server;
    auto& router = *server.router;
    EXPECT_TRUE(router.registerHandler(Method::Get, "/a", echo("first")));
    EXPECT_FALSE(router.registerHandler(Method::Get, "/a", echo("second")));
    EXPECT_TRUE(router.registerHandler(Method::Get, "/a/:x", echo("x")));
    EXPECT_FALSE(router.registerHandler(Method::Get, "/a/:y", echo("y"))); // same pattern
    EXPECT_TRUE(router.registerHandler(Method::Post, "/a/:y", echo("post y")));
    EXPECT_FALSE(router.registerHandler(Method::Get, "/a/", echo("bad")));
    EXPECT_TRUE(router.registerHandler(Method::Get, "/", echo("root")));
    EXPECT_EQ(server.request("GET", "/a"), okReply("application/json", "first"));
    EXPECT_EQ(server.request("GET", "/"), okReply("application/json", "root"));
}

TEST(RouterTest, Precedence)
{
    TestServer server;
    auto& router = *server.router;
    ASSERT_TRUE(router.registerHandler(Method::Get, "/a/b", echo("static")));
    ASSERT_TRUE(router.registerHandler(Method::Post, "/a/:x", echo("dynamic")));
    ASSERT_TRUE(router.registerHandler(Method::Get, "/only/:x", echo("only")));
    ASSERT_TRUE(router.registerHandler(Method::Get, "/q", echo("q")));
    ASSERT_TRUE(router.registerHandler(Method::Delete, "/d/:id/:id", echo("twice")));

    struct Row {
        const char* method;
        const char* target;
        std::string reply;
    };
    const Row rows[] = {
        {"POST", "/a/b", kNotAllowed},                                    // static path wins, without the method
        {"POST", "/a/c", okReply("application/json", "dynamic x=c")},     // dynamic route
        {"GET", "/a/b", okReply("application/json", "static")},
        {"POST", "/only/1", kNotFound},                                   // dynamic of another method: 404
        {"GET", "/only/5?x=9", okReply("application/json", "only x=9")},  // the query parameter wins
        {"GET", "/q?x=1", okReply("application/json", "q x=1")},
        {"DELETE", "/d/1/2", okReply("application/json", "twice id=2")},  // the later value wins
        {"GET", "/nothing", kNotFound},
        {"GET", "/A/b", kNotFound},                                       // no case folding
        {"GET", "/a/b/", kNotFound},                                      // no folding of a trailing '/'
    };
    for (const Row& row : rows)
        EXPECT_EQ(server.request(row.method, row.target), row.reply)
            << row.method << " " << row.target;
    EXPECT_EQ(server.request("POST", "/a/c", "payload"), okReply("application/json", "dynamic x=c body=payload"));
}

TEST(RouterTest, HandlerForms)
{
    TestServer server;
    auto& router = *server.router;
    std::atomic<int> actions{0};
    ASSERT_TRUE(router.registerHandler(Method::Get, "/empty", rest::RestServer::PlainTextHandler([] { return std::string(); })));
    ASSERT_TRUE(router.registerHandler(Method::Put, "/act", rest::RestServer::ActionHandler([&](const Parameters&, const std::string&) { ++actions; })));
    ASSERT_TRUE(router.registerHandler(Method::Get, "/plain", rest::RestServer::PlainActionHandler([&] { ++actions; })));
    ASSERT_TRUE(router.registerHandler(Method::Get, "/general",
                                       rest::RestServer::GeneralHandler([](const Parameters&, const std::vector<unsigned char>&,
                                                                           std::vector<unsigned char>& body, std::string&) {
                                           body = {'r', 'a', 'w', 0, '!'};
                                       })));
    EXPECT_EQ(server.request("GET", "/empty"), okReply("application/json", ""));
    EXPECT_EQ(server.request("PUT", "/act", "x"), okReply("application/json", "{}"));
    EXPECT_EQ(server.request("GET", "/plain"), okReply("application/json", "{}"));
    EXPECT_EQ(server.request("GET", "/general"), okReply("", std::string("raw\0!", 5)));
    EXPECT_EQ(actions.load(), 2);
}

// A handler that refuses (rest::Refused) is answered 409 with its JSON body, not an action's "{}";
// one that cannot read the request (rest::BadRequest) gets 400 with no body, its reason kept out of
// the reply.
TEST(RouterTest, RefusalsAnswer409WithTheirBodyAndBadRequests400)
{
    TestServer server;
    auto& router = *server.router;
    ASSERT_TRUE(router.registerHandler(Method::Put, "/refused", rest::RestServer::ActionHandler([](const Parameters&, const std::string&) {
        throw rest::Refused("{\"error\":\"busy\"}");
    })));
    ASSERT_TRUE(router.registerHandler(Method::Get, "/unreadable", rest::RestServer::PlainTextHandler([]() -> std::string {
        throw rest::BadRequest("the secret reason");
    })));
    EXPECT_EQ(server.request("PUT", "/refused"),
              "HTTP/1.1 409 Conflict\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: 16\r\n\r\n"
              "{\"error\":\"busy\"}");
    EXPECT_EQ(server.request("GET", "/unreadable"), "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
}

TEST(RouterTest, RemovalGoesBackTo404)
{
    TestServer server;
    auto& router = *server.router;
    ASSERT_TRUE(router.registerHandler(Method::Get, "/s", echo("s")));
    ASSERT_TRUE(router.registerHandler(Method::Post, "/s", echo("s")));
    ASSERT_TRUE(router.registerHandler(Method::Get, "/d/:x", echo("d")));
    router.removeHandler(Method::Post, "/d/:x"); // never registered for POST: nothing changes
    router.removeHandler(Method::Get, "/d/:y");  // same pattern, other name: does not count
    EXPECT_EQ(server.request("GET", "/d/1"), okReply("application/json", "d x=1"));
    router.removeHandler(Method::Get, "/d/:x");
    EXPECT_EQ(server.request("GET", "/d/1"), kNotFound);
    router.removeHandler(Method::Get, "/s");
    EXPECT_EQ(server.request("GET", "/s"), kNotAllowed);
    router.removeHandler(Method::Post, "/s");
    EXPECT_EQ(server.request("GET", "/s"), kNotFound);
    EXPECT_TRUE(router.registerHandler(Method::Get, "/d/:y", echo("again")));
}

// Routes come and go while 8 clients keep requesting: every reply is one of the three possible ones.
TEST(RouterTest, RegistrationWhileRequestsFlood)
{
    TestServer server;
    auto& router = *server.router;
    ASSERT_TRUE(router.registerHandler(Method::Get, "/stable", echo("stable")));
    std::atomic<bool> running{true};
    std::atomic<int> bad{0};
    std::atomic<int> served{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 8; ++i) {
        clients.emplace_back([&, i] {
            while (running) {
                const std::string target = (i % 2) ? "/flip/7" : "/flop";
                const std::string reply = server.request("GET", target);
                if (reply != kNotFound && reply != okReply("application/json", "flip x=7")
                    && reply != okReply("application/json", "flop"))
                    ++bad;
                if (server.request("GET", "/stable") != okReply("application/json", "stable"))
                    ++bad;
                ++served;
            }
        });
    }
    for (int round = 0; round < 200; ++round) {
        router.registerHandler(Method::Get, "/flip/:x", echo("flip"));
        router.registerHandler(Method::Get, "/flop", echo("flop"));
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        router.removeHandler(Method::Get, "/flip/:x");
        router.removeHandler(Method::Get, "/flop");
    }
    running = false;
    for (auto& client : clients)
        client.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_GT(served.load(), 8);
}
