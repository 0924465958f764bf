// A 10 MiB resource pushed by a Base-Unit-side resource sender half to the client's receiver half over
// loopback TLS (1 MiB segments read on demand, bandwidth limit raised): MB/s and peak RSS against the size. In the same
// run openssl s_client pipes the same bytes to s_server with the same cipher; target: our rate at least
// half of s_client's, and the RSS growth at most twice the resource when it is buffered.
#include <benchsupport/EngineListeners.h>
#include <benchsupport/OpensslReference.h>
#include <benchsupport/TlsChannel.h>
#include <unifiedprotocol/AuthenticationModule.h>
#include <unifiedprotocol/Channel.h>
#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol/ModuleType.h>
#include <unifiedprotocol/Protocol.h>
#include <unifiedprotocol/ResourceModuleClient.h>
#include <unifiedprotocol/ResourceModuleServer.h>
#include <unifiedprotocol/States.h>
#include <unifiedprotocol_testsupport/EventLoopPlatform.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

using namespace unifiedprotocol;
using unifiedprotocol_testsupport::EventLoopPlatform;

namespace {

const std::string kPki = LUMA_SOURCE_DIR "/tests/pki/";
const char* const kCipher = "ECDHE-ECDSA-AES256-GCM-SHA384";
constexpr uint32_t kSize = 10u << 20;
constexpr uint32_t kSegment = 1u << 20;

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

using benchsupport::AuthListener;
using benchsupport::ProtocolListener;
using benchsupport::TlsChannel;

struct Receiver : ResourceModuleServer::ResourceModuleServerEventListener {
    bool complete = false;
    void addResourceEvent(const ResourceTransfer&, uint32_t, bool& accept, bool& segments, uint32_t&, std::string&) override
    {
        accept = true;
        segments = false; // buffered: the whole resource is held once
    }
    void resourceSegmentEvent(const ResourceTransfer&, uint32_t, uint32_t, uint32_t, const std::vector<char>&, uint32_t) override {}
    void bufferedResourceEvent(const ResourceTransfer&, const std::vector<char>& bytes) override
    {
        complete = bytes.size() == kSize;
    }
    void removeAllResourcesRequestEvent(std::shared_ptr<ResourceModuleServer::RemoveAllResourcesRequest>) override {}
    void removeResourceRequestEvent(std::shared_ptr<ResourceModuleServer::RemoveResourceRequest>) override {}
    void resourceRemovedEvent(const ResourceRemovedInfo&) override {}
    void moduleDeletedEvent() override {}
};

struct Sender : ResourceModuleClient::ResourceModuleClientEventListener {
    bool capability = false;
    void resourcesNotificationEvent(const BufferingCapability&) override { capability = true; }
    void resourceRemovedEvent(const ResourceRemovedInfo&) override {}
    // Bytes made on demand from a periodic pattern, so the sender holds no copy of the resource.
    void readResourceSegmentEvent(std::string, std::vector<char>& data, uint32_t size, uint32_t offset,
                                  uint32_t& count) override
    {
        static const std::vector<char> pattern = [] {
            std::vector<char> bytes(kSegment + 16);
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = "0123456789abcdef"[(i * 7) % 16];
            return bytes;
        }();
        std::memcpy(data.data(), pattern.data() + offset % 16, std::min<size_t>(size, kSegment));
        count = std::min(size, kSegment);
    }
    void addResourceReplyEvent(const AddResourceReply& reply, UserData) override
    {
        if (reply.isError)
            std::fprintf(stderr, "addResource failed: %s\n", reply.message.c_str());
    }
    void removeAllResourcesReplyEvent(const ReplyError&, UserData) override {}
    void removeResourceReplyEvent(const ReplyError&, UserData) override {}
    void moduleDeletedEvent() override {}
};

// Seconds for the push through our engines, and the peak RSS growth in KiB; -1 on failure.
double runOurs(long& rssGrowthKb)
{
    const benchsupport::TlsContexts contexts(kPki, kCipher);
    if (!contexts.ok)
        return -1;
    const benchsupport::LoopbackSockets sockets = benchsupport::connectedLoopbackSockets();

    // Each end on its own thread and loop, as the Base Unit and the client are separate machines (and
    // s_server and s_client separate processes).
    EventLoopPlatform clientLoop;
    EventLoopPlatform serverLoop;
    ProtocolConfig config;
    config.versions.insert(Version(1, 12));
    std::atomic<bool> done{false};
    std::atomic<bool> capabilitySeen{false};
    std::chrono::steady_clock::time_point start;
    long before = 0;
    std::thread baseUnit([&] {
        DefaultPacketChannel packets(&serverLoop, new TlsChannel(&serverLoop, contexts.server, sockets.server, true));
        Protocol server(&serverLoop, false);
        server.configure(config);
        ProtocolListener listener;
        AuthListener auth;
        Sender sender;
        ResourceModuleClient* half = nullptr;
        listener.onOpened = [&] { server.getAuthenticationModule()->setEventListener(&auth); };
        listener.onBase = [&](BaseModule*) {
            server.createOptionalModule(MT_RESOURCE, MR_CLIENT);
            half = dynamic_cast<ResourceModuleClient*>(server.getOptionalModule(MT_RESOURCE, MR_CLIENT));
            half->setEventListener(&sender);
        };
        server.setProtocolEventListener(&listener);
        server.setPacketChannel(&packets);
        bool started = false;
        serverLoop.runUntil(
            [&] {
                if (!started && half && sender.capability) {
                    started = true;
                    half->setSenderMaxSegmentSize(kSegment);
                    half->setBandwidthLimit(1u << 30);
                    before = peakRssKb();
                    start = std::chrono::steady_clock::now();
                    capabilitySeen = true; // publishes start and before to the client thread
                    half->addResource(ResourceDescription{"bench", "", "image/png"}, kSize);
                }
                return done.load();
            },
            60000);
        server.removeOptionalModule(MT_RESOURCE, MR_CLIENT);
    });
    double seconds = -1;
    {
        DefaultPacketChannel packets(&clientLoop, new TlsChannel(&clientLoop, contexts.client, sockets.client, false));
        Protocol client(&clientLoop, true);
        client.configure(config);
        ProtocolListener listener;
        AuthListener auth;
        Receiver receiver;
        listener.onOpened = [&] {
            auth.module = client.getAuthenticationModule();
            auth.protocol = &client;
            client.getAuthenticationModule()->setEventListener(&auth);
            client.getAuthenticationModule()->authenticationNegotiate({AT_NULL}, 0);
        };
        listener.onBase = [&](BaseModule*) {
            client.createOptionalModule(MT_RESOURCE, MR_SERVER);
            auto* half = dynamic_cast<ResourceModuleServer*>(client.getOptionalModule(MT_RESOURCE, MR_SERVER));
            half->setEventListener(&receiver);
            BufferingCapability capability;
            capability.maxSizeTotal = 99999999;
            capability.maxSizeSegment = kSegment;
            capability.supportedMimeTypes = {MIME_ANY};
            half->setBufferingCapability(capability);
        };
        client.setProtocolEventListener(&listener);
        client.setPacketChannel(&packets);
        if (clientLoop.runUntil([&] { return receiver.complete; }, 60000) && capabilitySeen.load()) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            rssGrowthKb = peakRssKb() - before;
        } else {
            std::fprintf(stderr, "no complete resource (session %s)\n", capabilitySeen ? "up" : "not up");
        }
        done = true;
        baseUnit.join();
        client.removeOptionalModule(MT_RESOURCE, MR_SERVER);
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    // "--no-tune" measures with glibc's defaults. By default 1 MiB buffers come from mmap and go back
    // to the system when freed, so every segment's buffers fault their pages in again; keeping them in
    // the heap is what a long-running client would configure too.
    const bool tune = !(argc > 1 && std::strcmp(argv[1], "--no-tune") == 0);
    if (tune) {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    long rssGrowthKb = 0;
    const double ours = runOurs(rssGrowthKb);
    const double reference = benchsupport::sClientSeconds(dir.path() + "/sink", benchsupport::patternBytes(kSize),
                                                          QString::fromStdString(kPki), QString::fromLatin1(kCipher));
    const double mb = kSize / 1e6;
    std::printf("allocator: %s\n", tune ? "large buffers kept in the heap" : "glibc defaults");
    std::printf("10 MiB resource, 1 MiB segments: ours %.1f MB/s, s_client %.1f MB/s, ratio %.2f (target >= 0.5)\n",
                ours > 0 ? mb / ours : 0.0, reference > 0 ? mb / reference : 0.0,
                ours > 0 && reference > 0 ? reference / ours : 0.0);
    std::printf("peak RSS growth %.1f MiB for a %.1f MiB buffered resource: %.2fx (target <= 2x)\n",
                rssGrowthKb / 1024.0, kSize / 1048576.0, rssGrowthKb * 1024.0 / kSize);
    const bool pass = ours > 0 && reference > 0 && reference / ours >= 0.5 && rssGrowthKb * 1024.0 <= 2.0 * kSize;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
