#include "button/link/ByteSum.h"
#include "button/link/CBlockCircularBuffer.h"
#include "button/link/MultiplexingLayer.h"
#include "button/link/ReportLayer.h"
#include "button/link/TrafficLoggerEmb.h"

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QByteArray>

#include <sys/stat.h>

namespace {

std::tm at(int h, int m, int s)
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 17;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    return t;
}

TrafficLoggerEmb::Options options(const testsupport::TempDir& dir, bool marker)
{
    TrafficLoggerEmb::Options o;
    o.folder = dir.file("logs/traffic");
    o.marker = dir.file("marker");
    if (marker)
        testsupport::writeFile(o.marker, "");
    o.localTime = [] { return at(14, 3, 7); };
    return o;
}

TEST(TrafficLogger, WritesNothingWithoutTheMarker)
{
    testsupport::TempDir dir;
    TrafficLoggerEmb logger(options(dir, false));
    EXPECT_FALSE(logger.enabled());
    logger.logSent("\x00\xff", 2);
    struct stat st{};
    EXPECT_NE(::stat(dir.file("logs").c_str(), &st), 0);
}

TEST(TrafficLogger, FormatsRecordsAndMasksPacketPayloads)
{
    testsupport::TempDir dir;
    TrafficLoggerEmb logger(options(dir, true));
    ASSERT_TRUE(logger.enabled());
    EXPECT_EQ(logger.filePath(), dir.file("logs/traffic") + "/traffic_20261217_140307.log");
    logger.logReceived("\xfe\x00", 2);
    logger.logReceived(std::string(5, '\0').data(), 5);
    logger.logSent("\x00\xff\x00\x12\x00\x00", 6);
    // A data report with a packet of channel 2 carrying "key!" and one acknowledgement-only packet.
    const std::string sent = std::string("\x00\xff\x00\x00\x01\x2c", 6) + std::string("\x02\x00\x04\x00\x01\x00\x00\x00", 8) +
                             "key!" + std::string("\x01\x00\x00\x00\x00\x00\x07\x00", 8) + std::string(3, '\0');
    logger.logSent(sent.data(), uint32_t(sent.size()));
    // No trailing zeros: no count.
    logger.logReceived("\x01\x02", 2);
    const std::string text = testsupport::readFile(logger.filePath());
    EXPECT_EQ(text,
              "RECV, 000001, 0002 bytes, 14:03:07:000, fe (0001 more 0s)\n"
              "RECV, 000002, 0005 bytes, 14:03:07:000, (0005 more 0s)\n"
              "SEND, 000003, 0006 bytes, 14:03:07:000, 00 ff 00 12 (0002 more 0s)\n"
              "SEND, 000004, 0029 bytes, 14:03:07:000, 00 ff 00 00 01 2c 02 00 04 00 01 00 00 00 xx xx xx xx 01 00 00 00 "
              "00 00 07 (0004 more 0s)\n"
              "RECV, 000005, 0002 bytes, 14:03:07:000, 01 xx \n");
    struct stat st{};
    ASSERT_EQ(::stat(logger.filePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.file("logs/traffic").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(TrafficLogger, CapturedReportsMatchThePythonReformatter)
{
    testsupport::TempDir dir;
    TrafficLoggerEmb logger(options(dir, true));
    // Reports of a real link: a reset, then data reports with packets of two channels.
    MultiplexingLayer mux;
    auto in1 = std::make_shared<CBlockCircularBuffer>(4096, "in", 4096);
    auto out1 = std::make_shared<CBlockCircularBuffer>(4096, "out", 4096);
    auto in2 = std::make_shared<CBlockCircularBuffer>(4096, "in", 4096);
    auto out2 = std::make_shared<CBlockCircularBuffer>(4096, "out", 4096);
    mux.addChannel(1, in1, out1);
    mux.addChannel(2, in2, out2);
    ReportLayer reports(255, 256, &mux);
    std::string lines;
    std::vector<char> report(256);
    auto capture = [&](const char* dir, const char* data, uint32_t length) {
        lines += std::string("{\"dir\": \"") + dir + "\", \"hex\": \"" + QByteArray(data, int(length)).toHex().toStdString() +
                 "\", \"time\": [14, 3, 7]}\n";
    };
    reports.composeResetReport(report.data(), 0, 0x0102030405060708ull);
    logger.logSent(report.data(), 256);
    capture("SEND", report.data(), 256);
    out1->write("secret-signature", 16);
    out2->write(std::string(600, 'k').data(), 600);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(reports.composeDataReport(report.data(), nullptr, nullptr, 0));
        logger.logSent(report.data(), 256);
        capture("SEND", report.data(), 256);
        // The same bytes as the peer would see them, without the report ID.
        logger.logReceived(report.data() + 1, 255);
        capture("RECV", report.data() + 1, 255);
    }
    const std::string unknown("\x00\x42\x13\x37\x00", 5);
    logger.logSent(unknown.data(), 5);
    capture("SEND", unknown.data(), 5);

    const auto python = testsupport::runProcess(
        "/usr/bin/python3", {testsupport::sourceDir() + "/app/button/link/tests/traffic_format.py"}, lines);
    ASSERT_EQ(python.exitCode, 0) << python.error;
    const std::string written = testsupport::readFile(logger.filePath());
    EXPECT_EQ(written, python.output);
    EXPECT_EQ(written.find("73 65 63 72 65 74"), std::string::npos); // "secret"
    EXPECT_EQ(written.find("6b 6b"), std::string::npos);             // "kk"
    EXPECT_NE(written.find("xx xx"), std::string::npos);
}

TEST(TrafficLogger, EmptiesTheFileAfterTheRecordThatPassesTheLimit)
{
    testsupport::TempDir dir;
    auto o = options(dir, true);
    o.sizeLimit = 200;
    TrafficLoggerEmb logger(o);
    const std::string report(30, '\x01');
    for (int i = 0; i < 2; ++i)
        logger.logReceived(report.data(), 30); // 2 x 135 bytes: past 200 after the second
    EXPECT_EQ(testsupport::readFile(logger.filePath()), "");
    logger.logReceived("\xfe", 1);
    EXPECT_EQ(testsupport::readFile(logger.filePath()), "RECV, 000003, 0001 bytes, 14:03:07:000, fe \n");
}

} // namespace
