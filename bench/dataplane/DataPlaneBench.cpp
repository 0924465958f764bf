// Data-plane throughput: frames sealed (Salsa20 + VMAC) by one stream, carried by an in-memory pipe,
// verified and decrypted by another; compared with memcpy and with `openssl speed -evp chacha20`.
// Run by hand: build-*/bench/dataplane/dataplane_bench
#include "benchsupport/CountingAllocator.h"
#include <unifiedprotocoldataplane/DataPacketStream.h>
#include <unifiedprotocoldataplane/EncryptionFactories.h>
#include <unifiedprotocoldataplane/EventListener.h>
#include <unifiedprotocoldataplane/SalsaEncryption.h>
#include <unifiedprotocoldataplane/VMACAuthentication.h>

#include <unifiedprotocol_testsupport/FakePlatform.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>


using namespace unifiedprotocoldataplane;

namespace {

// A byte pipe with one preallocated buffer; the reader is told synchronously after each write burst.
class PipeChannel : public unifiedprotocol::Channel {
public:
    // The capacity is fixed for the life of the pipe; append never grows the buffer.
    explicit PipeChannel(size_t capacity) : _buffer(capacity) {}
    void link(PipeChannel* peer) { _peer = peer; }
    bool connect() override { return true; }
    void disconnect() override {}
    bool isConnected() override { return true; }
    // Written bytes land in the peer's buffer, so each end reads only what the other end wrote.
    // link must therefore have been called before the first write.
    int write(const char* data, int size) override { return _peer->append(data, size); }
    int bytesAvailable() override { return static_cast<int>(_tail - _head); }
    int read(char* data, int size) override
    {
        const size_t n = std::min(static_cast<size_t>(size), _tail - _head);
        std::memcpy(data, _buffer.data() + _head, n);
        _head += n;
        // Once everything has been read, both positions go back to the start, so a pipe drained
        // after every frame seldom has to move bytes.
        if (_head == _tail)
            _head = _tail = 0;
        return static_cast<int>(n);
    }
    // Writing alone does not wake the reader. The benchmark calls this after each frame, and the
    // receiving stream then does its work on the same call stack.
    void notify()
    {
        if (_eventListener)
            _eventListener->dataAvailableEvent();
    }

private:
    int append(const char* data, int size)
    {
        // When the end of the buffer is too near, the unread bytes move to the front. That frees
        // only what was already read, so unread bytes plus the new piece must fit the capacity.
        // With 100 bytes read and 300 written, 200 bytes move and the tail becomes 200.
        if (_tail + size > _buffer.size()) {
            std::memmove(_buffer.data(), _buffer.data() + _head, _tail - _head);
            _tail -= _head;
            _head = 0;
        }
        std::memcpy(_buffer.data() + _tail, data, static_cast<size_t>(size));
        _tail += static_cast<size_t>(size);
        return size;
    }
    std::vector<char> _buffer;
    size_t _head = 0;
    size_t _tail = 0;
    PipeChannel* _peer = nullptr;
};

// Totals run on over all frame sizes, so callers compare before and after. Adding the last byte of
// each frame to the checksum makes the listener touch the decrypted data; an empty frame adds 0
// because it has no last byte.
class CountingListener : public EventListener {
public:
    void videoFrameEvent(const FrameHeader&, const uint8_t* data, uint32_t length) override
    {
        ++frames;
        bytes += length;
        checksum += length ? data[length - 1] : 0;
    }
    void disconnectedEvent(std::string reason) override { std::fprintf(stderr, "disconnected: %s\n", reason.c_str()); }
    uint64_t frames = 0;
    uint64_t bytes = 0;
    uint64_t checksum = 0;
};

// Every stream gets an encryption set of its own, so sender and receiver share no cipher or
// authenticator objects. The set's members are moved into the stream, which owns them from then
// on.
std::unique_ptr<DataPacketStream> makeStream(unifiedprotocol::Platform* platform)
{
    auto set = createEncryptionSet();
    return std::make_unique<DataPacketStream>(platform, std::move(set.sendCipher), std::move(set.receiveCipher),
                                              std::move(set.sendAuthenticator), std::move(set.receiveAuthenticator),
                                              kDataPlaneBufferSize);
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// chacha20 bytes per second at 16 KB blocks from `openssl speed`, 0 when it cannot be read.
double opensslChacha20()
{
    int out[2];
    if (::pipe(out) != 0)
        return 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        ::execlp("openssl", "openssl", "speed", "-evp", "chacha20", "-seconds", "2", "-bytes", "16384",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // Reading goes on until end of file, which arrives only when no write end is open; the parent
    // closed its own above. Emptying the pipe before waitpid also keeps the child from blocking on
    // a full pipe. If openssl can't be started, the text stays empty and the result is 0.
    std::string text;
    char chunk[4096];
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof(chunk))) > 0;)
        text.append(chunk, static_cast<size_t>(n));
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    // The result line: "ChaCha20     1234567.89k" (thousands of bytes per second).
    const size_t line = text.rfind("\nChaCha20");
    // The name is looked for at the start of a line first, because openssl may also mention it in
    // the middle of progress messages. The plain search covers output that begins with the name.
    const size_t start = line == std::string::npos ? text.find("ChaCha20") : line + 1;
    if (start == std::string::npos)
        return 0;
    // Skipping the eight characters of the name keeps its own "20" from being taken for the
    // figure. atof stops at the "k", so 1234567.89k becomes 1234567.89 * 1000 = 1234567890 bytes
    // per second.
    const size_t number = text.find_first_of("0123456789", start + 8);
    return number == std::string::npos ? 0 : std::atof(text.c_str() + number) * 1000.0;
}

} // namespace

int main()
{
    unifiedprotocol_testsupport::FakePlatform platform;
    auto sender = makeStream(&platform);
    auto receiver = makeStream(&platform);
    CountingListener listener;
    receiver->setEventListener(&listener);
    // Raw pointers are kept because the pipes are still needed for linking and notifying after
    // setChannel has handed their ownership to the streams.
    auto* out = new PipeChannel(4u << 20);
    auto* in = new PipeChannel(4u << 20);
    out->link(in);
    in->link(out);
    // Both ends need the same key strings, or the receiver could not verify and decrypt what the
    // sender seals.
    sender->setKeys("QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWY=", "MDEyMzQ1Njc4OWFiY2RlZg==");
    receiver->setKeys("QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWY=", "MDEyMzQ1Njc4OWFiY2RlZg==");
    sender->setChannel(std::unique_ptr<unifiedprotocol::Channel>(out));
    receiver->setChannel(std::unique_ptr<unifiedprotocol::Channel>(in));
    sender->setNonces(1, 2, 3, 4);
    // The same four numbers, swapped within each pair, since the two ends mirror each other: what
    // one uses for sending, the other expects when receiving.
    receiver->setNonces(2, 1, 4, 3);
    sender->enableEncryption();
    receiver->enableEncryption();

    std::printf("openssl speed -evp chacha20 -seconds 2 -bytes 16384 ...\n");
    // The openssl run takes about two seconds, so the message is pushed out before the wait.
    std::fflush(stdout);
    const double chacha = opensslChacha20();
    std::printf("chacha20 reference: %.1f MB/s\n\n", chacha / 1e6);
    std::printf("%10s %12s %12s %12s %10s %10s %10s\n", "frame B", "MB/s", "msgs/s", "memcpy MB/s", "/memcpy",
                "/chacha20", "allocs/msg");

    std::vector<uint8_t> data(1000000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> copy(data.size());
    FrameHeader header;
    bool ok = true;
    for (uint32_t size : {64u, 1024u, 65536u, 1000000u}) {
        const uint64_t target = 256ull << 20;
        // About 256 MiB per size, but at least 2000 frames: 64 bytes gives 4194304 frames and
        // 65536 gives 4096, while 1000000 would give only 268 and is raised to 2000.
        const uint64_t count = std::max<uint64_t>(2000, target / size);
        const uint64_t framesBefore = listener.frames;
        const uint64_t allocationsBefore = benchsupport::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (uint64_t i = 0; i < count; ++i) {
            header.value1 = static_cast<uint32_t>(i);
            header.dataLength = size;
            sender->sendFrame(header, data.data(), size);
            // Delivering after every frame keeps at most one frame's worth of data waiting in the
            // pipe and puts opening inside the timed loop along with sealing.
            in->notify();
        }
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        const uint64_t allocations = benchsupport::allocationCount() - allocationsBefore;
        // Read right after the loop without waiting, which works because delivery happens inside
        // notify. A single lost frame at any size makes the exit code 1; the speed figures do not
        // affect it.
        const uint64_t delivered = listener.frames - framesBefore;
        ok = ok && delivered == count;

        const auto copyStart = std::chrono::steady_clock::now();
        for (uint64_t i = 0; i < count; ++i) {
            // Changing a source byte each time, together with the empty assembler statement that
            // claims to read memory, stops the compiler from dropping or merging the copies.
            data[0] = static_cast<uint8_t>(i);
            std::memcpy(copy.data(), data.data(), size);
            __asm__ __volatile__("" : : "r"(copy.data()) : "memory");
        }
        const double copyElapsed = seconds(std::chrono::steady_clock::now() - copyStart);

        const double bytes = static_cast<double>(count) * size;
        const double rate = bytes / elapsed;
        const double copyRate = bytes / copyElapsed;
        std::printf("%10u %12.1f %12.0f %12.1f %10.4f %10.3f %10.3f%s\n", size, rate / 1e6, count / elapsed,
                    copyRate / 1e6, rate / copyRate, chacha > 0 ? rate / chacha : 0.0,
                    static_cast<double>(allocations) / count, delivered == count ? "" : "  (frames lost!)");
    }
    // The ceiling set by the cipher: one Salsa20 pass of the library over 64 KB pieces.
    auto salsa = createSalsaEncryption();
    // Uses the first of the two key strings given to the streams.
    salsa->setKey("QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWY=");
    const auto salsaStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 4000; ++i)
        salsa->cryptMessage(data.data(), 65536, copy.data());
    // 4000 pieces of 65536 bytes are 262144000 bytes. Each payload byte is enciphered once and
    // deciphered once, so the bound printed below is half of this rate: 0.5 of chacha20 alone
    // allows about 0.25 for the whole path. Ratios print as 0 when openssl gave no figure.
    const double salsaRate = 4000.0 * 65536 / seconds(std::chrono::steady_clock::now() - salsaStart);
    std::printf("\nSalsa20 alone (one pass, 64 KB): %.1f MB/s = %.3f of chacha20; two passes bound seal-and-open"
                " near %.3f\n", salsaRate / 1e6, chacha > 0 ? salsaRate / chacha : 0.0,
                chacha > 0 ? salsaRate / chacha / 2 : 0.0);
    std::printf("seal-and-open makes two cipher and two MAC passes over every byte; target >= 0.1 of chacha20"
                " at 64 KB and above\n");
    return ok ? 0 : 1;
}
