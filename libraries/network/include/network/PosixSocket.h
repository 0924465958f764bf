#pragma once

#include "network/PlatformSocket.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace network {

// Maps an errno value the way the library maps the same conditions everywhere.
error::Error errorFromErrno(int code);

// PlatformSocket over BSD sockets.
// close() from another thread: the descriptor is swapped out atomically and shut down at once, which
// wakes a blocked recv/accept/connect; the descriptor itself is closed only when no call is using it
// any more, so no call can ever run on a number that the kernel has handed out again.
class PosixSocket : public PlatformSocket {
public:
    // connect gives up after this long (Timeout), as the system this library first ran on did.
    static constexpr int kConnectTimeoutMs = 21000;

    PosixSocket();
    explicit PosixSocket(int adoptedDescriptor);
    ~PosixSocket() override;
    PosixSocket(const PosixSocket&) = delete;
    PosixSocket& operator=(const PosixSocket&) = delete;

    bool connect(const AddressInfo& target) override;
    bool create(AddressFamily family, int32_t socketType, int32_t protocol) override;
    int32_t close() override;
    bool setOption(int32_t nativeLevel, int32_t nativeName, const void* value, int32_t length) override;
    bool setKeepAlive(const KeepAlive& keepAlive) override;
    bool getOption(int32_t nativeLevel, int32_t nativeName, void* value, int32_t* length) override;
    AcceptResult accept(const AddressInfo& listening) override;
    bool bind(const AddressInfo& local) override;
    bool listen(int32_t backlog) override;
    bool poll(PollDirection direction, int32_t timeoutMilliseconds) override;
    int64_t send(const unsigned char* data, int64_t length) override;
    int64_t sendTo(const unsigned char* data, int64_t length, const AddressInfo& target) override;
    int64_t receive(unsigned char* buffer, int64_t capacity) override;
    int64_t receiveFrom(unsigned char* buffer, int64_t capacity, std::string& fromAddress,
                        uint16_t& fromPort) override;
    uint16_t getRemotePort() override;
    std::string getRemoteAddress() override;
    uint16_t getPeerPort() override { return getRemotePort(); }
    std::string getPeerAddress() override { return getRemoteAddress(); }
    error::Error getLastError() override;
    std::string getLastErrorText() override;
    bool isValid() override;
    std::vector<std::unique_ptr<AddressInfo>> resolve(const std::string& host, uint16_t port,
                                                      SocketKind kind) override;
    uint16_t getLocalPort() override;

private:
    class Use;
    int acquire(unsigned* generation = nullptr);
    void release();

    std::atomic<int> m_descriptor{-1};
    std::atomic<unsigned> m_generation{0}; // bumped by every close()
    std::mutex m_mutex;                    // guards m_users and m_retired
    int m_users = 0;
    std::vector<int> m_retired; // shut down, closed when the last user leaves
};

} // namespace network
