// A seeded, bounded mutation loop through the three datagram parsers. Each mutant lives in a buffer
// of exactly its size, so that a read beyond the datagram is caught under AddressSanitizer.
#include "DnsBytes.h"
#include "MessageCapture.h"

#include "discovery/DiscoveryConstants.h"
#include "discovery/MdnsMessage.h"
#include "discovery/SsdpMessage.h"
#include "discovery/TlppReply.h"

#include <QHostAddress>

#include <gtest/gtest.h>

#include <random>

using namespace dnsbytes;

namespace {

std::vector<QByteArray> corpus()
{
    // A DNS header takes 12 bytes, so pointer(12) refers to this name, provided that ptrRecord
    // directly follows the header.
    const QByteArray ptrOwner = labels({"_reflexia2s", "_tcp", "local"});
    const QByteArray ptrRecord = record(ptrOwner, 12, 120, labels({"RoomA"}, false) + pointer(12));
    QByteArray tlpp(128, '\0');
    tlpp.replace(0, 4, "TLPP");
    tlpp.replace(16, 9, "12345Room");
    tlpp.replace(98, 7, "Beam15s");
    // Vendor 3 with product 3 leads to the branch that removes the name's five-character prefix.
    // The model name matters only in mutants where neither byte is above 1 any more.
    tlpp[118] = 3;
    tlpp[119] = 3;
    // Two DNS messages, two SSDP texts and one TLPP record, each well formed, so that small edits
    // get past the first checks. In the DNS seeds 12, 33, 16 and 1 are the record types PTR, SRV,
    // TXT and A.
    return {
        header(0x8400, 4) + ptrRecord + record(labels({"RoomA"}, false) + pointer(12), 33, 9, srv(4000))
            + record(labels({"RoomA"}, false) + pointer(12), 16, 9, txt({"vendor=Velto", "WiFiSSID=W", "VendorId=7"}))
            + record(labels({"host", "local"}), 1, 9, a(10, 0, 0, 5)),
        header(0x8400, 2) + record(roomOwner(), 33, 120, srv(6542)) + record(roomOwner(), 16, 1, txt({"ProductId=3"})),
        QByteArray("HTTP/1.1 200 OK\r\nST: urn:velto-com:baseunit\r\nLOCATION: 10.0.0.7:6542\r\nHOSTNAME: R\r\n"
                   "ROOMNAME-BASE64: UmF1bQ==\r\nVID: 259\r\nPID: 3\r\nPROTOCOL: RFX1\r\nSERVER: S\r\nSERIALNUMBER: 1\r\n\r\n"),
        QByteArray("NOTIFY * HTTP/1.1\r\nNT: urn:reflexia-com:device\r\nNTS: ssdp:alive\r\nPROTOCOL: UPC\r\n\r\n"),
        tlpp,
    };
}

// Applies one to four edits in place. Each works on the result of the one before, which may have
// cut the data to nothing, hence the size checks in the cases.
void mutate(std::vector<uint8_t>& bytes, std::mt19937& random)
{
    // Gives 0 to bound - 1; the test for 0 avoids a division by zero.
    auto pick = [&](size_t bound) { return bound ? size_t(random() % bound) : 0; };
    const int edits = 1 + int(random() % 4);
    for (int i = 0; i < edits; ++i) {
        switch (random() % 7) {
        case 0: // flip a bit
            if (!bytes.empty())
                bytes[pick(bytes.size())] ^= uint8_t(1u << (random() % 8));
            break;
        case 1: // any byte
            if (!bytes.empty())
                bytes[pick(bytes.size())] = uint8_t(random());
            break;
        case 2: // a compression pointer anywhere
            if (bytes.size() > 1) {
                const size_t at = pick(bytes.size() - 1);
                // The two top bits mark a compression pointer and the other bits are its offset.
                // With two random bits here the target is 0 to 1023, so it can lie before, at or
                // beyond the end.
                bytes[at] = uint8_t(0xC0 | (random() % 4));
                bytes[at + 1] = uint8_t(random());
            }
            break;
        case 3: // cut the end
            // The new length is 0 to the current size, so a mutant may become empty or stay whole.
            bytes.resize(pick(bytes.size() + 1));
            break;
        case 4: // a count or length at its largest
            // Bytes 6 and 7 are the answer count in a DNS header. 0xFF in byte 6 claims at least
            // 65280 records in a short message.
            if (bytes.size() > 8)
                bytes[6 + pick(2)] = 0xFF;
            break;
        case 5: { // repeat a slice
            if (bytes.empty())
                break;
            const size_t from = pick(bytes.size());
            const size_t length = std::min<size_t>(pick(32) + 1, bytes.size() - from);
            // The slice is copied out first, because a vector must not be given a range of itself
            // to insert. It has 1 to 32 bytes, so four edits add at most 128.
            std::vector<uint8_t> slice(bytes.begin() + long(from), bytes.begin() + long(from + length));
            bytes.insert(bytes.begin() + long(pick(bytes.size() + 1)), slice.begin(), slice.end());
            break;
        }
        default: // line ends and separators the text parser looks for
            if (!bytes.empty()) {
                static const uint8_t special[] = {'\r', '\n', ':', '=', ' ', 0};
                bytes[pick(bytes.size())] = special[random() % sizeof(special)];
            }
            break;
        }
    }
}

} // namespace

TEST(ParserMutation, SeededMutantsNeverBreakTheParsers)
{
    MessageCapture quiet; // the number warnings of the SSDP parser
    const std::vector<QByteArray> seeds = corpus();
    const std::vector<std::string> services{devicediscovery::kMdnsServiceBaseUnit, devicediscovery::kMdnsServiceBaseUnitUpc};
    const std::vector<std::string> targets{devicediscovery::kSsdpTargetBaseUnit, "urn:reflexia-com:device"};
    // The fixed seed repeats the same number sequence in each run, so a reported round can be
    // reached again by running the loop from its start. An added or removed draw in mutate()
    // changes the mutants that follow.
    std::mt19937 random(20240611u);
    // Counts acceptances, not mutants: each round offers its datagram to all three parsers,
    // whichever protocol the seed came from.
    int accepted = 0;
    for (int round = 0; round < 30000; ++round) {
        // Seeds take turns, which gives each of the five 6000 rounds.
        const QByteArray& seed = seeds[size_t(round) % seeds.size()];
        std::vector<uint8_t> bytes(seed.begin(), seed.end());
        mutate(bytes, random);
        // Exactly sized heap copy, handed over without another copy.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() ? bytes.size() : 1]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        // fromRawData only refers to the memory, so `exact` must outlive `datagram`. An ordinary
        // QByteArray keeps a zero byte after its data, which would hide a read one past the end.
        const QByteArray datagram = QByteArray::fromRawData(reinterpret_cast<const char*>(exact.get()), int(bytes.size()));

        BaseUnitProperties mdns;
        if (devicediscovery::mdns::parseResponse(datagram, services, mdns)) {
            ++accepted;
            // Field checks apply to accepted datagrams only. An address may be missing, but if
            // present it must be one that QHostAddress can read.
            EXPECT_TRUE(mdns.ip.empty() || !QHostAddress(QString::fromStdString(mdns.ip)).isNull()) << round;
            EXPECT_TRUE(mdns.commandPort >= 0 && mdns.commandPort <= 65535) << round;
            EXPECT_TRUE(mdns.protocolType == 0 || mdns.protocolType == 3 || mdns.protocolType == 4) << round;
        }
        BaseUnitProperties ssdp;
        if (devicediscovery::ssdp::parseMessage(std::string(datagram.constData(), size_t(datagram.size())), targets, ssdp)) {
            ++accepted;
            EXPECT_TRUE(ssdp.protocolType >= 2 && ssdp.protocolType <= 4) << round;
        }
        BaseUnitProperties tlpp;
        if (devicediscovery::tlpp::parseReply(datagram, tlpp)) {
            ++accepted;
            EXPECT_GE(datagram.size(), devicediscovery::tlpp::kReplySize) << round;
            // The name starts at byte 16 of a 128-byte record, which leaves 112 bytes. A longer
            // one would have run past the record, even where the datagram itself is longer.
            EXPECT_LE(tlpp.ssid.size(), 112u) << round;
        }
    }
    // The loop also reaches the accepting paths, not only the early rejections.
    EXPECT_GT(accepted, 1000);
}
