#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace unifiedprotocol_testsupport {

// A python3 peer script (Debian's /usr/bin/python3) started with an argument list, no shell. The script
// listens on 127.0.0.1 port 0 and prints "PORT <n>" as its first line; the rest of its standard output
// is its verdict, read by finish().
class PythonPeer {
public:
    PythonPeer(const std::string& script, const std::vector<std::string>& arguments);
    ~PythonPeer();
    PythonPeer(const PythonPeer&) = delete;
    PythonPeer& operator=(const PythonPeer&) = delete;

    // 0 when the peer did not announce a port within the timeout.
    uint16_t port() const { return _port; }
    // Waits for the peer to end (killed after timeoutMs); returns its exit code (-1 when killed).
    int finish(int timeoutMs);
    const std::string& output() const { return _output; }
    const std::string& errorOutput() const { return _error; }

    // Folder of the peers beside the protocol tests.
    static std::string peersDir();

private:
    void readAvailable(int timeoutMs);

    int _pid = -1;
    int _stdout = -1;
    int _stderr = -1;
    uint16_t _port = 0;
    std::string _output;
    std::string _error;
};

} // namespace unifiedprotocol_testsupport
