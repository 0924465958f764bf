// The in-process test Base Unit on its own thread: it serves openssl s_client while this thread
// blocks in the child process, then a whole session up to "ready to share".
#include "PeerThread.h"
#include "SessionFixture.h"

namespace {

using namespace sessiontest;

TEST(PeerThread, ServesABlockingOpensslClientAndASession)
{
    LogText::install();
    baseunitpeer::PeerThread peer{PeerOptions()};
    ASSERT_TRUE(peer.start());
    if (!testsupport::findProgram("openssl").empty()) {
        const auto r = testsupport::runProcess(
            "openssl",
            {"s_client", "-connect", "127.0.0.1:" + std::to_string(peer.port()), "-tls1_2", "-groups", "sect283k1",
             "-CAfile", testsupport::sourceDir() + "/tests/pki/ca.pem", "-verify_return_error"},
            std::string(), 20000);
        EXPECT_NE(r.output.find("ECDHE-ECDSA-AES256-GCM-SHA384"), std::string::npos) << r.output << r.error;
        EXPECT_NE(r.output.find("Verify return code: 0 (ok)"), std::string::npos) << r.output;
    }
    UPServer server(peer.address(), QStringLiteral("4.0.0"), false, std::make_shared<EDSNetworkConnectionClient>(),
                    testCa());
    bool ready = false;
    QObject::connect(&server, &UPServer::sgReadyToShare, [&] { ready = true; });
    server.connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return ready; }, 15000));
    bool authenticated = false;
    peer.run([&](baseunitpeer::BaseUnitPeer& p) {
        for (int i = 0; i < p.sessionCount(); ++i)
            authenticated = authenticated || p.session(i)->record().authenticated;
    });
    EXPECT_TRUE(authenticated);
}

} // namespace
