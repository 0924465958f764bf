// The link against the python3 Button model over the simulated HID link: reset handshake, then
// 4 MiB each way on channels 1 to 3 while the model drops, repeats and corrupts its reports. A test
// pump stands in for the report threads: an input thread, an output thread, and this thread
// feeding and draining the channels' buffers.
#include "button/link/CBlockCircularBuffer.h"
#include "button/link/Functions.h"
#include "button/link/MultiplexingLayer.h"
#include "button/link/ReportLayer.h"

#include <hid/hid.h>
#include <hid/hidapi_exports.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <array>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace {

constexpr int kModelChannels = 3;
constexpr uint32_t kBytes = 4u << 20;
constexpr int kReportLength = 4096;

struct StreamEnd {
    std::shared_ptr<CBlockCircularBuffer> in = std::make_shared<CBlockCircularBuffer>(1 << 20, "usbInBuffer", 4096);
    std::shared_ptr<CBlockCircularBuffer> out = std::make_shared<CBlockCircularBuffer>(1 << 20, "usbOutBuffer", 4096);
    std::mt19937 source;
    uint32_t written = 0, received = 0;
    QCryptographicHash sentHash{QCryptographicHash::Sha256};
    QCryptographicHash receivedHash{QCryptographicHash::Sha256};
};

TEST(ButtonModel, StreamsCrossALossyLinkIntactAndInOrder)
{
    testsupport::TempDir dir;
    const std::string socketPath = dir.file("button");
    QProcess model;
    model.setProcessChannelMode(QProcess::SeparateChannels);
    model.setStandardErrorFile(QString::fromStdString(dir.file("model.err")));
    model.start(QStringLiteral("/usr/bin/python3"),
                {QString::fromStdString(testsupport::sourceDir() + "/tests/peers/button/button_model.py"),
                 QString::fromStdString(socketPath), QStringLiteral("--input-length"), QString::number(kReportLength),
                 QStringLiteral("--output-length"), QString::number(kReportLength), QStringLiteral("--channels"),
                 QStringLiteral("1,2,3"), QStringLiteral("--bytes"), QString::number(kBytes),
                 QStringLiteral("--drop-every"), QStringLiteral("13"), QStringLiteral("--repeat-every"),
                 QStringLiteral("29"), QStringLiteral("--flip-every"), QStringLiteral("31"), QStringLiteral("--timeout"),
                 QStringLiteral("200")});
    ASSERT_TRUE(model.waitForStarted(20000));
    ASSERT_TRUE(model.waitForReadyRead(20000));
    ASSERT_EQ(model.readLine().trimmed(), QByteArray("READY"));

    // The model serves the Gen3 product id; the Gen2 id is tried first and is absent.
    rawhid::SimulatedHidLink link;
    link.path = socketPath;
    link.vendorId = 0x2F4E;
    link.productId = 0x0103;
    link.inputReportLength = kReportLength;
    link.outputReportLength = kReportLength;
    hid::setExportedBackEndFactory([link] { return hid::make_simulated_hid({link}); });
    hid_exit();
    std::unique_ptr<IUsbLayer> usb = Functions::createUsbLayer(0, 0, nullptr);
    ASSERT_TRUE(usb->isOpen());
    EXPECT_EQ(usb->productIdText().toStdString(), "0x0103");
    ASSERT_EQ(usb->maxInputReportLength(), kReportLength - 1);
    ASSERT_EQ(usb->maxOutputReportLength(), kReportLength);

    MultiplexingLayer mux;
    std::array<StreamEnd, kModelChannels> ends;
    for (int c = 0; c < kModelChannels; ++c) {
        ends[size_t(c)].source.seed(uint32_t(100 + c));
        ASSERT_TRUE(mux.addChannel(uint8_t(c + 1), ends[size_t(c)].in, ends[size_t(c)].out));
    }
    ReportLayer reports(usb->maxInputReportLength(), usb->maxOutputReportLength(), &mux);
    reports.setFillWait(30);
    reports.setResetPending(true);

    std::atomic<bool> stop{false}, linked{false};
    std::atomic<int> resets{0}, sendFailures{0}, inputEnded{-1};
    std::thread input([&] {
        std::vector<char> buffer(kReportLength);
        while (!stop) {
            uint16_t length = uint16_t(buffer.size());
            const auto result = usb->mfReceiveReport(buffer.data(), length);
            if (result == IUsbLayer::NoReport) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            if (result != IUsbLayer::ReportReceived) {
                inputEnded = int(result);
                break;
            }
            bool resetReceived = false;
            uint64_t peerTime = 0;
            reports.processPacket(buffer.data(), length, resetReceived, peerTime);
            if (resetReceived && !linked) {
                mux.resetAllChannels();
                for (uint8_t id = 2; id <= kModelChannels; ++id)
                    mux.resetChannel(id, true);
                ++resets;
                linked = true;
            }
        }
    });
    std::thread output([&] {
        std::vector<char> report(kReportLength);
        while (!stop && !linked) {
            reports.composeResetReport(report.data(), 0, 12345);
            usb->mfSendReport(report.data(), uint16_t(report.size()));
            for (int i = 0; i < 100 && !linked; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        while (!stop) {
            uint32_t fresh = 0, resent = 0;
            if (!reports.composeDataReport(report.data(), &fresh, &resent))
                continue;
            usb->mfSendReport(report.data(), uint16_t(report.size()));
            bool ok = false;
            usb->lastSendResult(ok);
            if (!ok)
                ++sendFailures;
        }
    });

    QByteArray resultLine;
    std::vector<char> chunk(1 << 16);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(200);
    for (;;) {
        const bool running = linked;
        bool done = running;
        for (StreamEnd& e : ends) {
            if (!running)
                break;
            const uint32_t room = std::min<uint32_t>({e.out->getNumBytesForWrite(), uint32_t(chunk.size()), kBytes - e.written});
            for (uint32_t i = 0; i < room; ++i)
                chunk[i] = char(e.source());
            if (room && e.out->write(chunk.data(), room)) {
                e.sentHash.addData(chunk.data(), int(room));
                e.written += room;
            }
            const uint32_t readable = std::min<uint32_t>(e.in->getNumBytesForRead(), uint32_t(chunk.size()));
            if (readable && e.in->read(chunk.data(), readable, true)) {
                e.receivedHash.addData(chunk.data(), int(readable));
                e.received += readable;
            }
            done = done && e.written == kBytes && e.received >= kBytes && e.out->getNumBytesForRead() == 0;
        }
        // The model's one JSON line, once every stream is through on its side.
        if (model.canReadLine() || model.waitForReadyRead(1))
            while (model.canReadLine()) {
                const QByteArray line = model.readLine().trimmed();
                if (line.startsWith('{'))
                    resultLine = line;
            }
        if (done && !resultLine.isEmpty())
            break;
        if (std::chrono::steady_clock::now() > deadline || model.state() == QProcess::NotRunning)
            break;
    }
    stop = true;
    input.join();
    output.join();
    usb.reset();
    model.waitForFinished(20000);
    hid::setExportedBackEndFactory(nullptr);
    hid_exit();

    ASSERT_TRUE(linked);
    EXPECT_EQ(resets.load(), 1);
    EXPECT_EQ(sendFailures.load(), 0);
    const QJsonObject result = QJsonDocument::fromJson(resultLine).object();
    ASSERT_TRUE(result.value("ok").toBool()) << resultLine.toStdString() << testsupport::readFile(dir.file("model.err")) << " input ended " << inputEnded.load()
        << " send failures " << sendFailures.load() << " model " << int(model.state());
    for (int c = 0; c < kModelChannels; ++c) {
        const QString id = QString::number(c + 1);
        StreamEnd& e = ends[size_t(c)];
        EXPECT_EQ(e.received, kBytes) << c;
        EXPECT_EQ(result.value("received").toObject().value(id).toString().toStdString(),
                  e.sentHash.result().toHex().toStdString())
            << c;
        EXPECT_EQ(result.value("sent").toObject().value(id).toString().toStdString(),
                  e.receivedHash.result().toHex().toStdString())
            << c;
    }
}

} // namespace
