#pragma once

#include <QJsonObject>
#include <QProcess>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Helpers of the discovery tests that run real back ends. Everything here is made inside the test's
// own network namespace (the run started by testsupport::runsInOwnNetworkNamespace) and goes with it.
namespace discoverytest {

// A program whose standard output is read as lines (JSON lines for the peers and the probe). Its
// standard input stays open until finish(): the peers end when it closes.
class LineProcess {
public:
    LineProcess() = default;
    ~LineProcess();
    LineProcess(const LineProcess&) = delete;
    LineProcess& operator=(const LineProcess&) = delete;

    bool start(const std::string& program, const std::vector<std::string>& arguments);
    // Waits until some line (old or new) satisfies `match`; false on time-out.
    bool waitFor(const std::function<bool(const QJsonObject&)>& match, int timeoutMs = 20000);
    bool waitForText(const std::string& text, int timeoutMs = 20000);
    // Reads what the program writes until `condition` holds; false on time-out.
    bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);
    std::vector<QJsonObject> objects();
    std::vector<std::string> lines();
    std::string errorOutput();
    void terminate();
    // Closes standard input and waits for the end; the exit code, or -1.
    int finish(int timeoutMs = 15000);
    qint64 pid() const;

private:
    void pump(int waitMs);
    std::unique_ptr<QProcess> _process;
    QByteArray _pending;
    std::vector<std::string> _lines;
    std::string _error;
};

// A nested network namespace (and PID namespace, and optionally mount namespace) held by a child
// process; its processes are ended with it.
class PeerNamespace {
public:
    bool start(bool ownMounts);
    std::vector<std::string> enter(const std::vector<std::string>& command) const;
    // Runs a command inside to completion; true on exit code 0.
    bool run(const std::vector<std::string>& command) const;
    qint64 pid() const { return _pid; }
    void stop();

private:
    LineProcess _holder;
    qint64 _pid = 0;
    bool _ownMounts = false;
};

// The test's namespace is the client's: veth0 10.99.0.1/24 leads to the peer namespace (veth1
// 10.99.0.3-.5/24), veth2 10.98.0.1/24 to the avahi namespace (veth3 10.98.0.2/24).
class DiscoveryNetwork {
public:
    bool up(bool withAvahi);
    bool addClientAddress(const std::string& cidr, const std::string& device = "veth0");
    bool addPeerAddress(const std::string& cidr);
    // A peer of peers/discovery_peers.py inside the peer namespace; waits for its "ready".
    std::unique_ptr<LineProcess> startPeer(const std::vector<std::string>& arguments);
    // avahi-daemon and avahi-publish (NAME TYPE PORT TXT...) inside the avahi namespace.
    std::unique_ptr<LineProcess> startAvahi(const std::vector<std::string>& publish, const std::string& workDir);
    PeerNamespace& peer() { return _peer; }
    void down();

private:
    PeerNamespace _peer;
    PeerNamespace _avahi;
    bool _withAvahi = false;
};

bool runCommand(const std::vector<std::string>& command, std::string* output = nullptr);
// Waits until `ip -o link show dev DEVICE` (inside `ns` when given) says the link is up.
bool waitForLinkUp(const std::string& device, const PeerNamespace* ns = nullptr);
std::string peersScript();
std::string python();
std::string probeProgram();
double wallClockNow();

} // namespace discoverytest
