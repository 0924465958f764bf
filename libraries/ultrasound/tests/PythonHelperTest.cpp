// A python3-grpcio server built from the schema by protoc, started by the receiver in place of the
// helper program: the wire format and the payload decoding meet an implementation of another kind.
#include "PayloadCases.h"
#include "StandInHelper.h"

#include <testsupport/IsolatedTest.h>

#include <ultrasound/UltrasoundReceiverFactory.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ultrasoundtest;

TEST(UltrasoundPythonHelper, StreamsThePayloadTableAndRecordsTheMode)
{
    if (!testsupport::runsInOwnNamespaces("UltrasoundPythonHelper.StreamsThePayloadTableAndRecordsTheMode",
                                          "ULTRASOUND_PYTHON_NS"))
        return;
    testsupport::TempDir dir;
    const testsupport::ProcessResult generated = testsupport::runProcess(
        "protoc", {"--proto_path=" + testsupport::sourceDir() + "/libraries/ultrasound/src/grpc",
                   "--proto_path=/usr/include", "--python_out=" + dir.path(), "sonichandoff.proto"});
    ASSERT_EQ(generated.exitCode, 0) << generated.error;

    std::ofstream payloads(dir.file("payloads.txt"));
    for (const PayloadCase& c : payloadCases())
        payloads << c.hex << '\n';
    payloads.close();
    testsupport::ScopedEnv env;
    env.set("SONICHANDOFF_PY_MODULES", dir.path());
    env.set("SONICHANDOFF_PAYLOADS", dir.file("payloads.txt"));
    env.set("SONICHANDOFF_JOURNAL", dir.file("journal.txt"));
    const std::string server = testsupport::sourceDir() + "/libraries/ultrasound/tests/peers/sonichandoff_server.py";
    const std::string helper = dir.file("SonicHandoff");
    std::ofstream(helper) << "#!/bin/bash\nexec -a SonicHandoff /usr/bin/python3 \"$SONICHANDOFF_SERVER\" \"$@\"\n";
    ::chmod(helper.c_str(), 0755);
    env.set("SONICHANDOFF_SERVER", server);

    auto recorder = std::make_shared<Recorder>();
    auto receiver = ultrasound::factory::createUltrasoundReceiver(helper);
    receiver->setListener(recorder);
    auto journal = [&] { return readText(dir.file("journal.txt")); };
    ASSERT_TRUE(pollUntil([&] { return journal().find("listening port=49201") != std::string::npos; }, 30000))
        << journal();

    receiver->startListening(5);
    std::vector<std::pair<std::uint64_t, PayloadCase>> expected;
    for (size_t i = 0; i < payloadCases().size(); ++i) {
        if (payloadCases()[i].decodes)
            expected.emplace_back(i, payloadCases()[i]);
    }
    ASSERT_TRUE(recorder->waitUntil([&] { return recorder->data.size() >= expected.size(); }));
    {
        std::lock_guard<std::mutex> lock(recorder->mutex);
        ASSERT_EQ(recorder->data.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(recorder->data[i].timestamp, expected[i].first);
            EXPECT_EQ(recorder->data[i].baseunitSN, expected[i].second.serial) << expected[i].second.hex;
            EXPECT_EQ(recorder->data[i].passcode, expected[i].second.passcode) << expected[i].second.hex;
        }
    }
    EXPECT_NE(journal().find("startListening PowerSaving"), std::string::npos) << journal();

    receiver->getVersion();
    receiver->getHistory(30);
    receiver->stopListening();
    EXPECT_EQ(recorder->versions, (std::vector<std::pair<int, std::string>>{{0, "python-1"}}));
    ASSERT_EQ(recorder->histories.size(), 1u);
    EXPECT_EQ(recorder->histories[0].second.at(0).baseunitSN, bytesOfHex(payloadCases()[0].hex));
    EXPECT_EQ(recorder->stops, std::vector<int>{0});
    ASSERT_TRUE(recorder->waitUntil([&] { return !recorder->streamEnds.empty(); }));
    EXPECT_EQ(recorder->streamEnds, std::vector<int>{0});

    receiver->quitUltrasound();
    EXPECT_EQ(recorder->quits, std::vector<int>{0});
    EXPECT_TRUE(pollUntil([&] { return journal().find("exit") != std::string::npos; }, 20000)) << journal();
    EXPECT_NE(journal().find("getHistory 30"), std::string::npos);
}
