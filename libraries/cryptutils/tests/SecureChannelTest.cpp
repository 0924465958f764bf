/*
 * Runs two ends of the secure channel against each other in memory, then one end against a Python
 * process. A session goes through request, response, sealed payloads and a signed shutdown, and
 * each direction keeps a counter, so payloads must be opened in the order they were sealed. The
 * tests carry the message bytes from end to end themselves, which lets them damage a message on
 * the way. Each end collects its log lines, and the failure tests compare them with exact texts.
 */
#include "TestPki.h"
#include "secureCommunicationCtrl.h"

#include "cryptutils/SecureDongleCommunication.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <cstring>
#include <sstream>

using cryptutils::SecureDongleCommunication;
using cryptutils::secureCommunicationCtrl;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Messages go to the peer script in this form, one to a text line.
std::string hex(const Bytes& data)
{
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t b : data) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// The reverse of hex; an odd last digit is dropped.
Bytes unhex(const std::string& text)
{
    Bytes data;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        data.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return data;
}

// A key folder and log of one end of the channel.
struct End {
    // Must stay declared above the channel: members are initialised in this order, and the
    // channel's initialiser already writes into this folder.
    testsupport::TempDir keys;
    secureCommunicationCtrl channel;
    // Takes every line whose level is not LOG_INFO, whatever its severity.
    std::vector<std::string> errors;
    std::vector<std::string> infos;

    // The key files are written while the channel's arguments are evaluated, so they exist before
    // its constructor runs. The callback captures this, so the object must stay at its address,
    // and it sees no line logged before it is set.
    End(const std::string& certificate, const std::string& key)
        : channel(TestPki::instance().path("ca.pem"), makeFolder(keys, certificate, key))
    {
        channel.setLogCallback([this](SecureDongleCommunication::LogLevel level, const std::string& text) {
            (level == SecureDongleCommunication::LOG_INFO ? infos : errors).push_back(text);
        });
    }

    // Static because it runs while the object is still being initialised; it works on the folder
    // passed in and on nothing else.
    static std::string makeFolder(const testsupport::TempDir& dir, const std::string& certificate, const std::string& key)
    {
        testsupport::writeFile(dir.file("certificate"), certificate);
        testsupport::writeFile(dir.file("privateKey"), key);
        return dir.path();
    }

    // Compares whole lines, prefix included. Lines pile up until a test clears them, so a match
    // may stem from an earlier call.
    bool logged(const std::string& text) const { return std::find(errors.begin(), errors.end(), text) != errors.end(); }

    Bytes request()
    {
        Bytes buffer(4096);
        uint32_t length = 0;
        EXPECT_TRUE(channel.createAuthenticationRequest(buffer.data(), 4096, &length));
        buffer.resize(length);
        return buffer;
    }

    // Each successful call moves the sender's counter on, so a sealed message that is never opened
    // leaves the other end behind. With 20 bytes of overhead the buffer takes at most 4076 bytes
    // of plain text.
    Bytes seal(const Bytes& plain)
    {
        Bytes buffer(4096);
        uint32_t length = 0;
        EXPECT_TRUE(channel.encryptPayload(buffer.data(), 4096, &length, plain.data(), plain.size()));
        buffer.resize(length);
        return buffer;
    }

    // On failure plain keeps its earlier content, so look at it only after a true result.
    bool open(const Bytes& message, Bytes& plain)
    {
        Bytes buffer(4096);
        uint32_t length = 0;
        if (!channel.decryptPayload(message.data(), message.size(), buffer.data(), 4096, &length))
            return false;
        plain.assign(buffer.begin(), buffer.begin() + length);
        return true;
    }
};

// Error lines arrive with this in front; the tests add just the part that differs.
const std::string kPrefix = "secureCommunicationCtrl, Error = ";

struct SecurePair : ::testing::Test {
    // Declared before the two ends because their initialisers read certificates and keys from it.
    const TestPki& pki = TestPki::instance();
    End initiator{pki.deviceCert, pki.deviceKey};
    End responder{pki.serverCert, pki.serverKey};

    // Carries the request one way and the response back. A failed ASSERT leaves this helper only,
    // and the calling test goes on with its next line.
    void connect()
    {
        const Bytes request = initiator.request();
        ASSERT_TRUE(responder.channel.handleAuthenticationRequest(request.data(), request.size()));
        Bytes response(4096);
        uint32_t length = 0;
        ASSERT_TRUE(responder.channel.createAuthenticationResponse(response.data(), 4096, &length));
        ASSERT_TRUE(initiator.channel.handleAuthenticationResponse(response.data(), length));
    }
};

// Builds a message with a dummy signature, enough for recognising its type and size. The length
// field stays at 4 and counts neither the signature length byte nor the signature: with three
// characters the message is 4 + 1 + 3 = 8 bytes.
Bytes shutdownLike(uint8_t signatureLength)
{
    Bytes message = {0xF0, 0x03, 0x00, 0x04, signatureLength};
    for (uint8_t i = 0; i < signatureLength; ++i)
        message.push_back('s');
    return message;
}

// Takes the first part by value, so the caller's message stays as it was and can be used in
// further cases.
Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(SecureChannelMessages, MessageTypeTable)
{
    secureCommunicationCtrl channel("", "");
    // 0x1A is 26: four header bytes and 22 characters of text. An error message has no signature,
    // so the field covers all of it.
    const Bytes error = concat({0xF0, 0x05, 0x00, 0x1A}, bytesOf("Authentication Failed!"));
    const Bytes shutdown = shutdownLike(3);
    // 0x14 is 20, the smallest length a payload may state, which leaves no room for plain text.
    Bytes payload = {0xF0, 0x04, 0x00, 0x14};
    payload.resize(20);
    // The length 9 covers the bytes up to and including 0x04. The signature length 2 and the two
    // characters come on top, which makes 12. 0x02D9 is 729, the number curve 9 maps to.
    Bytes response = {0xF0, 0x02, 0x00, 0x09, 0x02, 0xD9, 0x00, 0x01, 0x04, 0x02, 'x', 'y'};
    using MT = SecureDongleCommunication::MessageType;
    const struct {
        const char* name;
        Bytes data;
        MT type;
        // The size of the first message alone, signature included, so a reader knows where the
        // next one starts. It is 0 when the message is incomplete or invalid.
        uint32_t size;
    } cases[] = {
        {"empty", {}, MT::MT_INSUFFICIENT_BYTES, 0},
        {"1 byte", Bytes(error.begin(), error.begin() + 1), MT::MT_INSUFFICIENT_BYTES, 0},
        {"2 bytes", Bytes(error.begin(), error.begin() + 2), MT::MT_INSUFFICIENT_BYTES, 0},
        {"3 bytes", Bytes(error.begin(), error.begin() + 3), MT::MT_INSUFFICIENT_BYTES, 0},
        {"first byte F1", {0xF1, 0x05, 0x00, 0x04}, MT::MT_INVALID, 0},
        {"type 0", {0xF0, 0x00, 0x00, 0x04}, MT::MT_INVALID, 0},
        {"type 6", {0xF0, 0x06, 0x00, 0x04}, MT::MT_INVALID, 0},
        {"error", error, MT::MT_ERROR, 26},
        {"error then shutdown", concat(error, shutdown), MT::MT_ERROR, 26},
        {"shutdown then error", concat(shutdown, error), MT::MT_SHUTDOWN, 8},
        {"length beyond data", Bytes(error.begin(), error.end() - 1), MT::MT_INSUFFICIENT_BYTES, 0},
        {"shutdown, no signature length", Bytes(shutdown.begin(), shutdown.begin() + 4), MT::MT_INSUFFICIENT_BYTES, 0},
        {"shutdown, half a signature", Bytes(shutdown.begin(), shutdown.begin() + 6), MT::MT_INSUFFICIENT_BYTES, 0},
        {"shutdown", shutdown, MT::MT_SHUTDOWN, 8},
        {"response with signature", response, MT::MT_AUTH_RES, 12},
        {"payload", payload, MT::MT_PAYLOAD, 20},
        {"payload L=19", {0xF0, 0x04, 0x00, 0x13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, MT::MT_INVALID, 0},
        {"payload L=0", {0xF0, 0x04, 0x00, 0x00}, MT::MT_INVALID, 0},
        {"error L=3", {0xF0, 0x05, 0x00, 0x03}, MT::MT_INVALID, 0},
        {"error L=0", {0xF0, 0x05, 0x00, 0x00}, MT::MT_INVALID, 0},
        {"error, empty text", {0xF0, 0x05, 0x00, 0x04}, MT::MT_ERROR, 4},
    };
    for (const auto& c : cases) {
        // A value no case expects, so a call that leaves the size unwritten is noticed.
        uint32_t size = 12345;
        EXPECT_EQ(channel.getMessageType(c.data.data(), c.data.size(), &size), c.type) << c.name;
        EXPECT_EQ(size, c.size) << c.name;
    }
}

TEST(SecureChannelMessages, ErrorMessagesSizesAndCurveTable)
{
    secureCommunicationCtrl channel("", "");
    Bytes buffer(64, 0xAA);
    uint32_t length = 0;
    ASSERT_TRUE(channel.createErrorMessage(buffer.data(), 64, &length, "Authentication Failed!"));
    EXPECT_EQ(length, 26u);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 26), concat({0xF0, 0x05, 0x00, 0x1A}, bytesOf("Authentication Failed!")));
    std::string text;
    EXPECT_TRUE(channel.parseErrorMessage(buffer.data(), length, text));
    EXPECT_EQ(text, "Authentication Failed!");
    // Room for four characters and the terminator: the text is cut to fit and the call still
    // succeeds.
    char shortText[5];
    EXPECT_TRUE(channel.parseErrorMessage(buffer.data(), length, shortText, sizeof shortText));
    EXPECT_STREQ(shortText, "Auth");
    // A buffer of 25 is one byte short of the 26 needed; the refused call must leave this 7 in
    // place.
    length = 7;
    EXPECT_FALSE(channel.createErrorMessage(buffer.data(), 25, &length, "Authentication Failed!"));
    EXPECT_EQ(length, 7u);

    // The room is the buffer size less 20, and 0 from 20 downwards. 65535 is the most a two-byte
    // length can state, giving 65515; one byte more yields 0, not a capped value.
    const struct {
        uint32_t bufferSize;
        uint32_t room;
    } rooms[] = {{0, 0}, {19, 0}, {20, 0}, {21, 1}, {4096, 4076}, {65535, 65515}, {65536, 0}};
    for (const auto& r : rooms)
        EXPECT_EQ(channel.getMaxPayloadSize(r.bufferSize), r.room) << r.bufferSize;

    // The distance between the two numbers changes along the table, 720 for curve 1 but 693 for 15
    // and 691 for 24, and there are gaps at 19 and 23, so no single offset can replace it.
    const std::pair<int, int> curves[] = {{0, 0}, {1, 721}, {9, 729}, {14, 734}, {15, 708}, {18, 711}, {19, 0},
                                          {20, 712}, {22, 714}, {23, 0}, {24, 715}, {25, 716}, {26, 0}};
    for (const auto& c : curves) {
        EXPECT_EQ(cryptutils::ConvertCurveIdToNid(c.first), c.second) << c.first;
        // 0 stands for an unknown curve and belongs to several ids, so it has no way back to
        // check.
        if (c.second) {
            EXPECT_EQ(cryptutils::ConvertNidToCurveId(c.second), c.first);
        }
    }
    EXPECT_EQ(cryptutils::ConvertNidToCurveId(700), 0);

    // No key derived yet: payloads neither seal nor open.
    Bytes plain = {1, 2, 3};
    EXPECT_FALSE(channel.encryptPayload(buffer.data(), 64, &length, plain.data(), 3));
    EXPECT_FALSE(channel.isSecure());
}

TEST_F(SecurePair, ExchangeSealsBothWaysAndShutsDown)
{
    connect();
    EXPECT_TRUE(initiator.channel.isSecure());
    EXPECT_TRUE(responder.channel.isSecure());
    // The two ends set different bits, 0 and 2 here and 1 and 3 there, so the flags also tell
    // which part an end played.
    EXPECT_EQ(initiator.channel.flags(), 0x05);
    EXPECT_EQ(responder.channel.flags(), 0x0A);
    uint8_t keyA[32], keyB[32];
    ASSERT_TRUE(initiator.channel.getCommunicationKey(keyA, 32));
    ASSERT_TRUE(responder.channel.getCommunicationKey(keyB, 32));
    // The key itself is never handed over by the test; equal keys show that both ends derived it
    // from the same exchange.
    EXPECT_EQ(0, std::memcmp(keyA, keyB, 32));

    // Several rounds in both directions show that the counters of sender and receiver move on
    // together after each message.
    for (int i = 0; i < 3; ++i) {
        const Bytes up = bytesOf("to the button " + std::to_string(i));
        const Bytes sealed = initiator.seal(up);
        EXPECT_EQ(sealed.size(), up.size() + 20);
        Bytes opened;
        ASSERT_TRUE(responder.open(sealed, opened));
        EXPECT_EQ(opened, up);
        // 4076 bytes is the most that fits, as sealing adds 20 and the buffer holds 4096.
        const Bytes down = bytesOf(std::string(4076, static_cast<char>('a' + i)));
        ASSERT_TRUE(initiator.open(responder.seal(down), opened));
        EXPECT_EQ(opened, down);
    }

    Bytes shutdown(128);
    uint32_t length = 0;
    // Creating the message already ends the sender's session, before the other end has seen it, so
    // anything still to be sealed has to come first.
    ASSERT_TRUE(initiator.channel.createShutdownMessage(shutdown.data(), 128, &length));
    EXPECT_FALSE(initiator.channel.isSecure());
    uint32_t size = 0;
    EXPECT_EQ(responder.channel.getMessageType(shutdown.data(), length, &size), SecureDongleCommunication::MT_SHUTDOWN);
    EXPECT_EQ(size, length);
    // The signature travels as Base64 text whose tail may be "=" padding, which a decoder skips
    // when damaged: change a character in its middle to another alphabet character instead.
    const uint32_t middle = 5 + shutdown[4] / 2;
    // The signature starts at index 5, after the header and its length byte; one of 96 characters
    // would be changed at 5 + 48 = 53. The old character is kept to repair the message later.
    const uint8_t original = shutdown[middle];
    shutdown[middle] = original == 'A' ? 'B' : 'A';
    EXPECT_FALSE(responder.channel.handleShutdownMessage(shutdown.data(), length));
    EXPECT_TRUE(responder.logged(kPrefix + "Signature verification failed"));
    shutdown[middle] = original;
    // The refused message must not have ended the session, or the repaired one could not be
    // verified now.
    EXPECT_TRUE(responder.channel.handleShutdownMessage(shutdown.data(), length));
    EXPECT_FALSE(responder.channel.isSecure());
    EXPECT_EQ(responder.channel.curveId(), 0);
    // Exactly one reset line: the damaged message caused none.
    EXPECT_EQ(responder.infos, std::vector<std::string>{"secureCommunicationCtrl Reset!"});
}

TEST_F(SecurePair, PayloadFailuresLeaveCountersAlone)
{
    connect();
    const Bytes plain = bytesOf("screen data");
    const Bytes sealed = initiator.seal(plain);
    Bytes opened;

    Bytes flipped = sealed;
    // Index 6 lies behind the four header bytes, so type and length still parse and the failure
    // comes from the tag.
    flipped[6] ^= 0x01;
    EXPECT_FALSE(responder.open(flipped, opened));
    EXPECT_TRUE(responder.logged(kPrefix + "EVP_DecryptFinal_ex fails, tag mismatch?"));
    ASSERT_TRUE(responder.open(sealed, opened)); // the counter did not move
    EXPECT_EQ(opened, plain);
    EXPECT_FALSE(responder.open(sealed, opened)); // but now it has

    Bytes shortLength = sealed;
    // One below the smallest length. The sealed message has 11 + 20 = 31 bytes, so the high length
    // byte is already 0 and changing the low one is enough.
    shortLength[3] = 19;
    EXPECT_FALSE(responder.open(shortLength, opened));
    EXPECT_TRUE(responder.logged(kPrefix + "Reported size is wrong"));

    Bytes buffer(200);
    // A marker that the refused call must leave as it is; 69 bytes are one too few for 50 bytes of
    // data, 70 are just enough.
    uint32_t length = 99;
    const Bytes data(50, 7);
    EXPECT_FALSE(initiator.channel.encryptPayload(buffer.data(), 50 + 19, &length, data.data(), 50));
    EXPECT_TRUE(initiator.logged(kPrefix + "Invalid buffer or size (1)"));
    EXPECT_EQ(length, 99u);
    EXPECT_TRUE(initiator.channel.encryptPayload(buffer.data(), 50 + 20, &length, data.data(), 50));
    EXPECT_EQ(length, 70u);
    // Opens only if both counters still agree, so neither the refused sealing nor the failed
    // openings above used up a value.
    ASSERT_TRUE(responder.open(Bytes(buffer.begin(), buffer.begin() + length), opened));
    EXPECT_EQ(opened, data);
}

TEST_F(SecurePair, RejectsForeignAndMalformedAuthenticationMessages)
{
    // This end's certificate comes from another root. Its request is well formed and signed with
    // its own key, yet it is refused with the text also used for a damaged signature.
    End foreign(pki.foreignCert, pki.foreignKey);
    Bytes request = foreign.request();
    EXPECT_FALSE(responder.channel.handleAuthenticationRequest(request.data(), request.size()));
    EXPECT_TRUE(responder.logged(kPrefix + "Error: Signature verification failed"));
    EXPECT_EQ(responder.channel.flags(), 0);

    request = initiator.request();
    // The length is stored high byte first and ends where the signature length byte stands.
    // Cutting the message there removes that byte; three bytes more keep it and two characters of
    // the signature.
    const uint32_t signedLength = (request[2] << 8) | request[3];
    const struct {
        const char* name;
        // Works on a copy of the valid request. Edits inside the signed part would break the
        // signature too, so a more specific text shows that its check comes before the
        // verification.
        std::function<void(Bytes&)> change;
        uint32_t size; // 0: whole message
        std::string text;
    } cases[] = {
        {"NID 0", [](Bytes& m) { m[4] = 0; m[5] = 0; }, 0, "ConvertCurveIdToNid failed"},
        {"NID 700", [](Bytes& m) { m[4] = 0x02; m[5] = 0xBC; }, 0, "ConvertCurveIdToNid failed"},
        {"signature length byte missing", [](Bytes&) {}, signedLength, "Invalid Signature size"},
        {"signature cut short", [](Bytes&) {}, signedLength + 3, "Invalid Signature size"},
        {"K = 0", [](Bytes& m) { m[6] = 0; m[7] = 0; }, 0, "Invalid key size"},
        {"K = 1", [](Bytes& m) { m[6] = 0; m[7] = 1; }, 0, "Invalid key size"},
        {"K beyond signed part", [](Bytes& m) { m[6] = 0xFF; m[7] = 0xFF; }, 0, "Invalid key size"},
        {"point marker", [](Bytes& m) { m[9] = 0x05; }, 0, "Invalid Peer Public Key decode"},
        {"point off the curve", [](Bytes& m) { m[12] ^= 0x40; }, 0, "Invalid Peer Public Key decode"},
        {"signed marker byte changed", [](Bytes& m) { m[8] ^= 1; }, 0, "Error: Signature verification failed"},
        {"version", [](Bytes& m) { m[0] = 0xF1; }, 0, "Protocol version not supported"},
        {"type", [](Bytes& m) { m[1] = 2; }, 0, "No Authentication request"},
    };
    for (const auto& c : cases) {
        Bytes changed = request;
        c.change(changed);
        // Emptied for each case because the comparison below is with the whole list: a refusal
        // must log one line, no more.
        responder.errors.clear();
        const uint32_t size = c.size ? c.size : static_cast<uint32_t>(changed.size());
        EXPECT_FALSE(responder.channel.handleAuthenticationRequest(changed.data(), size)) << c.name;
        EXPECT_EQ(responder.errors, std::vector<std::string>{kPrefix + c.text}) << c.name;
    }
    // The untouched request is still accepted, so none of the refusals left anything behind that
    // blocks a later handshake.
    EXPECT_TRUE(responder.channel.handleAuthenticationRequest(request.data(), request.size()));
}

namespace {
std::string responderScript()
{
    return testsupport::sourceDir() + "/libraries/cryptutils/tests/peers/button_responder.py";
}

// Runs the script to its end and groups its output by the first word of each line, keeping the
// order: "payload ab" and "payload cd" become two entries under "payload". A bad exit code is
// reported but the output is still parsed, so callers check that the entries they need are there.
std::map<std::string, std::vector<std::string>> runResponder(const std::vector<std::string>& arguments,
                                                             const std::string& input)
{
    std::vector<std::string> all = {responderScript()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const testsupport::ProcessResult result = testsupport::runProcess("/usr/bin/python3", all, input, 60000);
    EXPECT_EQ(result.exitCode, 0) << result.output << result.error;
    std::map<std::string, std::vector<std::string>> lines;
    std::istringstream stream(result.output);
    std::string line;
    while (std::getline(stream, line)) {
        // Without a blank the whole line becomes the key and gets an empty value.
        const size_t blank = line.find(' ');
        lines[line.substr(0, blank)].push_back(blank == std::string::npos ? "" : line.substr(blank + 1));
    }
    return lines;
}
} // namespace

TEST(SecureChannelPeer, PythonButtonCompletesTheExchange)
{
    const TestPki& pki = TestPki::instance();
    End initiator(pki.deviceCert, pki.deviceKey);
    // Both runs of the script are separate processes and get the same state file path, so this
    // folder has to last until the second one ends.
    testsupport::TempDir state;
    const std::vector<std::string> files = {pki.path("ca.pem"), pki.path("server.pem"), pki.path("server.key"),
                                            state.file("state.json")};
    std::vector<std::string> arguments = {"respond"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    auto answer = runResponder(arguments, hex(initiator.request()));
    // Asserted before the access below, because operator[] on the map makes an empty list for a
    // missing key.
    ASSERT_EQ(answer["response"].size(), 1u);
    const Bytes response = unhex(answer["response"][0]);
    ASSERT_TRUE(initiator.channel.handleAuthenticationResponse(response.data(), response.size()));
    EXPECT_TRUE(initiator.channel.isSecure());

    Bytes opened;
    // The script sealed this payload in the same run as its response; it can be opened only now
    // that the response has given this end its key.
    ASSERT_TRUE(initiator.open(unhex(answer["payload"].at(0)), opened));
    EXPECT_EQ(opened, bytesOf("hello from the button"));

    const Bytes first = bytesOf("first block");
    const Bytes second(4076, 0x5A);
    Bytes shutdown(128);
    uint32_t length = 0;
    const Bytes sealedFirst = initiator.seal(first); // sealed in this order: counters start + 0, start + 1
    const Bytes sealedSecond = initiator.seal(second);
    std::string input = "payload " + hex(sealedFirst) + "\npayload " + hex(sealedSecond) + "\n";
    // Comes after both payloads are sealed, since this call ends the session on this side.
    ASSERT_TRUE(initiator.channel.createShutdownMessage(shutdown.data(), 128, &length));
    shutdown.resize(length);
    input += "shutdown " + hex(shutdown) + "\n";
    arguments[0] = "open";
    auto opened2 = runResponder(arguments, input);
    // The inner parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_TRUE(opened2["plain"] == (std::vector<std::string>{hex(first), hex(second)}));
    EXPECT_EQ(opened2["shutdown"], std::vector<std::string>{"ok"});

    const Bytes buttonShutdown = unhex(answer["shutdown"].at(0));
    EXPECT_TRUE(initiator.channel.handleShutdownMessage(buttonShutdown.data(), buttonShutdown.size()));
    // This end has created one shutdown message and handled another, yet one line is logged:
    // handling resets with a log line, creating does not.
    EXPECT_EQ(initiator.infos, std::vector<std::string>{"secureCommunicationCtrl Reset!"});
}

TEST(SecureChannelPeer, ResponseOnAnotherCurveFails)
{
    const TestPki& pki = TestPki::instance();
    End initiator(pki.deviceCert, pki.deviceKey);
    testsupport::TempDir state;
    // The last argument is 715, which the curve table pairs with curve 24.
    auto answer = runResponder({"respond", pki.path("ca.pem"), pki.path("server.pem"), pki.path("server.key"),
                                state.file("state.json"), "715"},
                               hex(initiator.request()));
    const Bytes response = unhex(answer["response"].at(0));
    EXPECT_FALSE(initiator.channel.handleAuthenticationResponse(response.data(), response.size()));
    // The failed response sets a bit of its own. It is masked out because the request sent earlier
    // may have set others.
    EXPECT_EQ(initiator.channel.flags() & 0x10, 0x10);
    EXPECT_FALSE(initiator.channel.isSecure());
}
