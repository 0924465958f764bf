#include "button/link/ButtonControlCommands.h"

#include <testsupport/Process.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include <cstring>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string serialized(CButtonControlCommand& record, uint32_t* capacityAfter = nullptr)
{
    uint32_t capacity = record.messageLength();
    std::string out(capacity, '\x55');
    EXPECT_TRUE(record.serialize(&out[0], capacity));
    if (capacityAfter)
        *capacityAfter = capacity;
    return out;
}

// The golden messages, each also built by python3's struct from the record layouts.
TEST(ButtonControlCommands, GoldenMessagesAgreeWithPythonStruct)
{
    CGetConfigList none;
    CGetConfigList ssid;
    ssid.setNames({"ssid"});
    CSetConfigList one;
    one.addEntry("a", "bc");
    CNotifyBaseUnitInfo info;
    CSendGetParameterMessage get;
    get.setName("ssid");
    CSendSetParameterMessage set;
    set.setName(std::string(64, 'n') + "cut");
    set.setValue(std::string(128, 'v'));

    uint32_t infoCapacity = 0;
    const std::vector<std::string> ours = {serialized(none), serialized(ssid), serialized(one),
                                           serialized(info, &infoCapacity), serialized(get), serialized(set)};
    EXPECT_EQ(infoCapacity, 25u);
    EXPECT_EQ(one.payloadLength(), 9u);
    EXPECT_EQ(info.payloadLength(), 20u);
    EXPECT_EQ(ours[0], std::string("\x0c\x00\x00\x00\x02\x00\x00", 7));
    EXPECT_EQ(ours[1], std::string("\x0c\x00\x00\x00\x08\x00\x01\x00\x04ssid", 13));
    EXPECT_EQ(ours[4].size(), 74u);

    const char* script = R"(
import struct
def text(t): return struct.pack('>H', len(t)) + t
msgs = [
    struct.pack('>BIH', 12, 2, 0),
    struct.pack('>BIH', 12, 8, 1) + text(b'ssid'),
    struct.pack('>BIH', 11, 9, 1) + text(b'a') + text(b'bc'),
    struct.pack('>BIHH', 58, 20, 2, 0) + text(b'0.0.0') + struct.pack('>H', 1) + text(b'0.0.0'),
    struct.pack('>BI64s5s', 15, 69, b'ssid', b''),
    struct.pack('>BI64s128s', 14, 192, b'n' * 64, b'v' * 128),
]
print('\n'.join(m.hex() for m in msgs))
)";
    const auto python = testsupport::runProcess("/usr/bin/python3", {"-c", script});
    ASSERT_EQ(python.exitCode, 0) << python.error;
    const QList<QByteArray> lines = QByteArray::fromStdString(python.output).trimmed().split('\n');
    ASSERT_EQ(lines.size(), int(ours.size()));
    for (size_t i = 0; i < ours.size(); ++i)
        EXPECT_EQ(QByteArray::fromStdString(ours[i]).toHex(), lines[int(i)]) << i;
}

TEST(ButtonControlCommands, SerializeRefusesAShortBufferWritingNothing)
{
    CNotifyBaseUnitInfo info;
    CSendGetParameterMessage get;
    CGetConfigList list;
    list.setNames({"a", "bb"});
    CButtonControlCommand* records[] = {&info, &get, &list};
    for (CButtonControlCommand* record : records) {
        uint32_t capacity = record->messageLength() - 1;
        std::string out(capacity + 1, '\x55');
        EXPECT_FALSE(record->serialize(&out[0], capacity));
        EXPECT_EQ(out, std::string(out.size(), '\x55'));
        EXPECT_EQ(capacity, record->messageLength() - 1);
    }
    // A text the 16-bit length field cannot carry is refused rather than written short.
    CSetConfigList big;
    big.addEntry(std::string(70000, 'k'), "v");
    uint32_t capacity = big.messageLength();
    std::string out(capacity, '\0');
    EXPECT_FALSE(big.serialize(&out[0], capacity));
}

// Replies in heap blocks of their exact size, so that a read past the end is an ASan finding.
std::unique_ptr<char[]> exact(const std::string& bytes)
{
    std::unique_ptr<char[]> block(new char[bytes.size() ? bytes.size() : 1]);
    std::memcpy(block.get(), bytes.data(), bytes.size());
    return block;
}

TEST(ButtonControlCommands, RepliesAreReadWithinTheirLength)
{
    struct Case {
        const char* name;
        std::string reply;
        bool result;
        size_t entries;
    };
    const std::string full = std::string("\x01\x00\x02", 3) + std::string("\x00\x01k\x00\x02vv", 7) +
                             std::string("\x00\x02kk\x00\x00", 6);
    const std::vector<Case> cases = {
        {"two entries", full, true, 2},
        {"status 0", std::string("\x00\x00\x00", 3), false, 0},
    };
    for (const Case& c : cases) {
        CGetConfigList list;
        auto block = exact(c.reply);
        EXPECT_EQ(list.parseReply(block.get(), uint32_t(c.reply.size())), c.result) << c.name;
        EXPECT_EQ(list.values().size(), c.entries) << c.name;
    }
    {
        CGetConfigList list;
        auto block = exact(full);
        ASSERT_TRUE(list.parseReply(block.get(), uint32_t(full.size())));
        EXPECT_EQ(list.names(), (std::vector<std::string>{"k", "kk"}));
        EXPECT_EQ(list.values(), (std::vector<std::string>{"vv", ""}));
    }
    // Every truncation of a reply that claims more is refused whole.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        CGetConfigList list;
        auto block = exact(full.substr(0, cut));
        EXPECT_FALSE(list.parseReply(block.get(), uint32_t(cut))) << cut;
        EXPECT_TRUE(list.names().empty()) << cut;
    }
    for (size_t cut = 0; cut < 2; ++cut) {
        auto block = exact(std::string("\x01\x01", 2).substr(0, cut));
        EXPECT_FALSE(CSetConfigList::parseReply(block.get(), uint32_t(cut)) && cut == 0);
    }
    struct InfoCase {
        std::string reply;
        bool valid, update;
    };
    for (const InfoCase& c : std::vector<InfoCase>{{std::string("\x00", 1), false, false},
                                                   {std::string("\x00\x01", 2), true, true},
                                                   {std::string("\x00\x00", 2), true, false},
                                                   {std::string("\x01\x01", 2), false, false}}) {
        bool update = false;
        auto block = exact(c.reply);
        EXPECT_EQ(CNotifyBaseUnitInfo::parseReply(block.get(), uint32_t(c.reply.size()), update), c.valid);
        EXPECT_EQ(update, c.update);
    }
    // The item list of command 58 read back; truncated lists change nothing.
    CNotifyBaseUnitInfo source;
    source.setFirstInfo("1.2.3");
    source.setSecondInfo("4.5.6.7");
    const std::string message = serialized(source);
    const std::string payload = message.substr(5);
    for (size_t cut = 0; cut <= payload.size(); ++cut) {
        CNotifyBaseUnitInfo read;
        auto block = exact(payload.substr(0, cut));
        EXPECT_EQ(read.parse(block.get(), uint32_t(cut)), cut == payload.size()) << cut;
        EXPECT_EQ(read.secondInfo(), cut == payload.size() ? "4.5.6.7" : "0.0.0") << cut;
    }
}

} // namespace
