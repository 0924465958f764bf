// The "/init" handshake from the service's side, and eight clients at it at once.

#include "ServiceTestSupport.h"

using namespace service_test;
using calendarlink::handshakeProof;

namespace {

const std::string kSeed = calendarlink::kDefaultHandshakeSeed;
const std::string kRefused = "{\n\t\"stage\" : \"synack\",\n\t\"status\" : \"error\"\n}\n";
const std::string kFieldsMissing = "{\n\t\"status\" : \"error\"\n}\n";

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

TEST(Handshake, BothStagesGiveTheKeyAndRefuseEverythingElse)
{
    ServiceUnderTest service;
    const int port = service.port();
    const std::string s1 = handshakeProof(kSeed, calendarlink::kServiceSynAckLabel);
    const std::string c = handshakeProof(s1, calendarlink::kClientAckLabel);

    // Stage one: exactly this reply, with the proof of the seed.
    EXPECT_EQ(post(port, "/init?stage=syn&secret=" + kSeed).body,
              "{\n\t\"secret\" : \"" + s1 + "\",\n\t\"stage\" : \"synack\",\n\t\"status\" : \"ok\"\n}\n");
    const struct {
        const char* what;
        std::string query, body, reply;
    } refused[] = {
        {"another seed", "/init?stage=syn&secret=Velto-Diaryfeed2", "", kRefused},
        {"stage word in capitals", "/init?stage=SYN&secret=" + kSeed, "", kRefused},
        {"unknown stage", "/init?stage=fin&secret=" + kSeed, "", kRefused},
        {"upper-case proof", "/init?stage=ack&secret=" + upper(c), "", kRefused},
        {"no secret", "/init?stage=syn", "", kFieldsMissing},
        {"no stage", "/init?secret=" + kSeed, "", kFieldsMissing},
        {"secret only in the body, stage only in the query", "/init?stage=syn", "secret=" + kSeed, kFieldsMissing},
    };
    for (const auto& r : refused) {
        LogLines::instance().clear();
        EXPECT_EQ(post(port, r.query, r.body).body, r.reply) << r.what;
        const bool missing = r.reply == kFieldsMissing;
        EXPECT_EQ(LogLines::instance().count("4 [CalendarServiceApp::handleHandshakeData] Failed to verify"), missing)
            << r.what;
        EXPECT_EQ(LogLines::instance().count("4 [CalendarServiceApp::handleHandshakeData] Incorrect parameters"), !missing)
            << r.what;
    }
    // Refusals left the first stage standing: stage two with the lower-case proof works.
    const Reply second = post(port, "/init?stage=ack&secret=" + c);
    const std::string s2 = handshakeProof(c, calendarlink::kServiceApiKeyLabel);
    EXPECT_EQ(second.json["secret"].asString(), s2);
    EXPECT_EQ(second.json["status"].asString(), "ok");
    const std::string key = handshakeProof(s2, calendarlink::kApiKeyLabel);
    EXPECT_EQ(post(port, "/dbCount?clientkey=" + key).json["status"].asString(), "ok");
}

TEST(Handshake, StateBetweenTheStages)
{
    ServiceUnderTest service;
    const int port = service.port();
    const auto ack = [&](const std::string& firstAnswer) {
        return post(port, "/init?stage=ack&secret=" + handshakeProof(firstAnswer, calendarlink::kClientAckLabel));
    };
    // Stage two before any stage one proves the empty text.
    EXPECT_EQ(post(port, "/init?stage=ack&secret=" + std::string(64, '0')).body, kRefused);
    EXPECT_EQ(ack("").json["status"].asString(), "ok");

    // Two stage ones: only the answer to the second counts.
    const std::string first = post(port, "/init?stage=syn&secret=" + kSeed).json["secret"].asString();
    EXPECT_EQ(post(port, "/init?stage=syn&secret=" + kSeed).json["secret"].asString(), first) << "the same seed, the same proof";
    EXPECT_EQ(ack(first).json["status"].asString(), "ok");

    // Fields in the body win when it holds both; otherwise the query's are read.
    EXPECT_EQ(post(port, "/init?stage=fin&secret=x", "stage=syn&secret=" + kSeed).json["status"].asString(), "ok");
    EXPECT_EQ(post(port, "/init?stage=syn&secret=" + kSeed, "stage=fin").json["status"].asString(), "ok");

    // The key follows from the seed: a second handshake gives the same one.
    const std::string key = handshake(port);
    EXPECT_EQ(key, keyOfSeed(kSeed));
    EXPECT_EQ(handshake(port), key);
}

// The seed is a setting: a service configured with another one refuses the built-in seed, and
// the key of its own seed is the only one it takes.
TEST(Handshake, SeedIsASetting)
{
    const std::string seed = "Another-Seed-16c";
    ServiceUnderTest service(0, true, seed);
    EXPECT_EQ(handshake(service.port()), "");
    EXPECT_EQ(post(service.port(), "/dbCount?clientkey=" + keyOfSeed(kSeed)).json["status"].asString(), "error");
    const std::string key = handshake(service.port(), seed);
    EXPECT_EQ(key, keyOfSeed(seed));
    EXPECT_EQ(post(service.port(), "/dbCount?clientkey=" + key).json["status"].asString(), "ok");
}

// Eight clients run the handshake at once, again and again; every reply is one of the forms
// above, and afterwards the last complete handshake's key opens the keyed routes.
TEST(Handshake, EightClientsAtOnce)
{
    ServiceUnderTest service;
    const int port = service.port();
    std::atomic<int> bad{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < 8; ++t) {
        clients.emplace_back([&] {
            for (int round = 0; round < 10; ++round) {
                const Reply first = post(port, "/init?stage=syn&secret=" + kSeed);
                if (first.json["status"].asString() != "ok")
                    ++bad;
                const std::string c = handshakeProof(first.json["secret"].asString(), calendarlink::kClientAckLabel);
                const Reply second = post(port, "/init?stage=ack&secret=" + c);
                const std::string status = second.json["status"].asString();
                if (status != "ok" && second.body != kRefused)
                    ++bad;
            }
        });
    }
    for (auto& client : clients)
        client.join();
    EXPECT_EQ(bad.load(), 0);
    const std::string key = handshake(port);
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(post(port, "/dbCount?clientkey=" + key).json["status"].asString(), "ok");
}
