/*
 * Builds a small network from veth pairs and namespaces by running ip, unshare and nsenter, and
 * drives the programs that run in it. DiscoveryNetwork starts a PeerNamespace first, because its
 * process id names the namespace a link end is moved into, and later starts programs there with
 * the arguments from enter(). LineProcess takes in output only when one of its methods pumps it,
 * so no event loop is needed. Waiting is done by polling against a deadline.
 */
#include "NetworkFixture.h"

#include <testsupport/Process.h>

#include <QJsonDocument>
#include <QThread>

#include <chrono>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace discoverytest {

namespace {

QStringList toQt(const std::vector<std::string>& list)
{
    QStringList result;
    for (const auto& s : list)
        result << QString::fromStdString(s);
    return result;
}

// The condition is checked before the deadline, so it runs at least once even with a time-out of
// 0. A slow condition is not interrupted and lengthens the wait by its own duration.
template <typename Condition>
bool pollUntil(Condition condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QThread::msleep(20);
    }
    return true;
}

std::string readLink(const std::string& path)
{
    char buffer[256] = {};
    // readlink writes no terminating zero, so the returned count sets the string's length. A
    // failure (-1) becomes an empty string, which PeerNamespace::start() treats as "not known
    // yet".
    const ssize_t n = readlink(path.c_str(), buffer, sizeof(buffer) - 1);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

} // namespace

LineProcess::~LineProcess()
{
    // A program that ends at end of input gets 5 seconds to do so before finish() kills it.
    if (_process && _process->state() != QProcess::NotRunning)
        finish(5000);
}

bool LineProcess::start(const std::string& program, const std::vector<std::string>& arguments)
{
    _process = std::make_unique<QProcess>();
    _process->start(QString::fromStdString(program), toQt(arguments));
    return _process->waitForStarted(10000);
}

void LineProcess::pump(int waitMs)
{
    if (!_process)
        return;
    // Waits only when nothing is buffered. A process that has ended is not waited for, but its
    // remaining output is still read below.
    if (_process->state() != QProcess::NotRunning && _process->bytesAvailable() == 0)
        _process->waitForReadyRead(waitMs);
    _pending += _process->readAllStandardOutput();
    _error += _process->readAllStandardError().toStdString();
    int newline;
    // With "ab\ncd" pending, "ab" becomes a line and "cd" stays until its newline arrives. A last
    // piece without a newline is never reported as a line.
    while ((newline = _pending.indexOf('\n')) >= 0) {
        _lines.push_back(_pending.left(newline).toStdString());
        _pending.remove(0, newline + 1);
    }
}

bool LineProcess::waitFor(const std::function<bool(const QJsonObject&)>& match, int timeoutMs)
{
    // Kept outside the lambda so that a call looks at each line once, however often it polls. A
    // new call starts at the first line again, so the same match succeeds at once on a line found
    // before.
    size_t looked = 0;
    return pollUntil(
        [&] {
            pump(20);
            for (; looked < _lines.size(); ++looked) {
                // A line that is not a JSON object is passed on as an empty object, so `match`
                // must cope with missing keys.
                const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(_lines[looked])).object();
                if (match(object))
                    return true;
            }
            return false;
        },
        timeoutMs);
}

bool LineProcess::waitForText(const std::string& text, int timeoutMs)
{
    size_t looked = 0;
    return pollUntil(
        [&] {
            pump(20);
            for (; looked < _lines.size(); ++looked) {
                if (_lines[looked].find(text) != std::string::npos)
                    return true;
            }
            return false;
        },
        timeoutMs);
}

bool LineProcess::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return pollUntil(
        [&] {
            pump(20);
            return condition();
        },
        timeoutMs);
}

// Lines that are not JSON objects are left out, so an index here need not agree with one in
// lines().
std::vector<QJsonObject> LineProcess::objects()
{
    pump(0);
    std::vector<QJsonObject> result;
    for (const auto& line : _lines) {
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line));
        if (document.isObject())
            result.push_back(document.object());
    }
    return result;
}

std::vector<std::string> LineProcess::lines()
{
    pump(0);
    return _lines;
}

std::string LineProcess::errorOutput()
{
    pump(0);
    return _error;
}

void LineProcess::terminate()
{
    if (_process)
        _process->terminate();
}

// Gives -1 in three cases: nothing was started, the program had to be killed after the time-out,
// or it crashed. Otherwise the exit code is returned.
int LineProcess::finish(int timeoutMs)
{
    if (!_process)
        return -1;
    _process->closeWriteChannel();
    if (!_process->waitForFinished(timeoutMs)) {
        _process->kill();
        _process->waitForFinished(5000);
        pump(0);
        return -1;
    }
    // Output written just before the end may still be unread, so it is collected once more.
    pump(0);
    return _process->exitStatus() == QProcess::NormalExit ? _process->exitCode() : -1;
}

qint64 LineProcess::pid() const
{
    return _process ? _process->processId() : 0;
}

bool PeerNamespace::start(bool ownMounts)
{
    _ownMounts = ownMounts;
    // The holder is cat, which blocks on the input that _holder keeps open, and so the namespaces
    // last until stop(). A new PID namespace applies only to children, hence --fork; --kill-child
    // ends that child when unshare goes.
    std::vector<std::string> args{"--net", "--pid", "--fork", "--kill-child"};
    if (ownMounts)
        args.push_back("--mount");
    args.push_back("cat");
    if (!_holder.start("unshare", args))
        return false;
    // This is the id of unshare itself, not of cat. The paths in enter() and the netns argument in
    // DiscoveryNetwork::up() rely on it.
    _pid = _holder.pid();
    const std::string own = readLink("/proc/self/ns/net");
    const std::string path = "/proc/" + std::to_string(_pid);
    // Ready once unshare has made the namespaces and forked the namespace's first process.
    return pollUntil(
        [&] {
            const std::string net = readLink(path + "/ns/net");
            std::ifstream children(path + "/task/" + std::to_string(_pid) + "/children");
            std::string child;
            // An empty link means that it could not be read and must not pass for a different
            // namespace. The children file holds a process id only after the fork.
            return !net.empty() && net != own && bool(children >> child);
        },
        10000);
}

// Returns arguments for nsenter without the program name. For process 42 they begin with
// --net=/proc/42/ns/net and --pid=/proc/42/ns/pid_for_children. The latter is needed because
// unshare itself stays in the outer PID namespace.
std::vector<std::string> PeerNamespace::enter(const std::vector<std::string>& command) const
{
    const std::string proc = "/proc/" + std::to_string(_pid) + "/ns/";
    std::vector<std::string> args{"--net=" + proc + "net", "--pid=" + proc + "pid_for_children"};
    if (_ownMounts)
        args.push_back("--mount=" + proc + "mnt");
    // Ends nsenter's own options, so that dashes in the command are left to the command.
    args.push_back("--");
    args.insert(args.end(), command.begin(), command.end());
    return args;
}

bool PeerNamespace::run(const std::vector<std::string>& command) const
{
    std::vector<std::string> full{"nsenter"};
    const auto args = enter(command);
    full.insert(full.end(), args.begin(), args.end());
    return runCommand(full);
}

void PeerNamespace::stop()
{
    // Closing the holder's input ends cat, and unshare ends after it.
    _holder.finish(10000);
    _pid = 0;
}

// `command` must hold at least the program name. `output` is filled on failure too, and a failed
// command is printed with both of its output streams.
bool runCommand(const std::vector<std::string>& command, std::string* output)
{
    const std::vector<std::string> args(command.begin() + 1, command.end());
    const testsupport::ProcessResult r = testsupport::runProcess(command.front(), args, std::string(), 20000);
    if (output)
        *output = r.output;
    if (r.exitCode != 0) {
        std::string text;
        for (const auto& c : command)
            text += c + " ";
        fprintf(stderr, "command failed (%d): %s\n%s%s\n", r.exitCode, text.c_str(), r.output.c_str(), r.error.c_str());
    }
    return r.exitCode == 0;
}

bool waitForLinkUp(const std::string& device, const PeerNamespace* ns)
{
    std::vector<std::string> command{"ip", "-o", "link", "show", "dev", device};
    if (ns) {
        auto entered = ns->enter(command);
        command = {"nsenter"};
        command.insert(command.end(), entered.begin(), entered.end());
    }
    // A veth end reports "state UP" only when the other end is up as well, so this also waits for
    // the far side. A failing ip command counts as not up yet and is tried again.
    return pollUntil(
        [&] {
            std::string out;
            return runCommand(command, &out) && out.find("state UP") != std::string::npos;
        },
        10000);
}

bool DiscoveryNetwork::up(bool withAvahi)
{
    _withAvahi = withAvahi;
    if (!_peer.start(false))
        return false;
    const std::string peerPid = std::to_string(_peer.pid());
    // The chain stops at the first failure. veth1 gets its addresses only after the move, because
    // moving an interface to another namespace takes it down and drops its addresses.
    bool ok = runCommand({"ip", "link", "add", "name", "veth0", "type", "veth", "peer", "name", "veth1"})
        && runCommand({"ip", "link", "set", "veth1", "netns", peerPid})
        && runCommand({"ip", "addr", "add", "10.99.0.1/24", "dev", "veth0"})
        && runCommand({"ip", "link", "set", "veth0", "up"}) && _peer.run({"ip", "link", "set", "lo", "up"})
        && _peer.run({"ip", "addr", "add", "10.99.0.3/24", "dev", "veth1"})
        && _peer.run({"ip", "addr", "add", "10.99.0.4/24", "dev", "veth1"})
        && _peer.run({"ip", "addr", "add", "10.99.0.5/24", "dev", "veth1"})
        && _peer.run({"ip", "link", "set", "veth1", "up"});
    if (ok && withAvahi) {
        // Unlike the peer, this namespace gets its own mounts, so mounts made inside it stay out
        // of the test's file system view.
        ok = _avahi.start(true) && runCommand({"ip", "link", "add", "name", "veth2", "type", "veth", "peer", "name", "veth3"})
            && runCommand({"ip", "link", "set", "veth3", "netns", std::to_string(_avahi.pid())})
            && runCommand({"ip", "addr", "add", "10.98.0.1/24", "dev", "veth2"})
            && runCommand({"ip", "link", "set", "veth2", "up"}) && _avahi.run({"ip", "link", "set", "lo", "up"})
            && _avahi.run({"ip", "addr", "add", "10.98.0.2/24", "dev", "veth3"})
            && _avahi.run({"ip", "link", "set", "veth3", "up"}) && waitForLinkUp("veth2")
            && waitForLinkUp("veth3", &_avahi);
    }
    return ok && waitForLinkUp("veth0") && waitForLinkUp("veth1", &_peer);
}

bool DiscoveryNetwork::addClientAddress(const std::string& cidr, const std::string& device)
{
    return runCommand({"ip", "addr", "add", cidr, "dev", device});
}

bool DiscoveryNetwork::addPeerAddress(const std::string& cidr)
{
    return _peer.run({"ip", "addr", "add", cidr, "dev", "veth1"});
}

// Needs a successful up(). The caller owns the process, and destroying it closes the peer's input.
// Null is returned if nsenter cannot start or no "ready" event comes in time.
std::unique_ptr<LineProcess> DiscoveryNetwork::startPeer(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{python(), peersScript()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    auto process = std::make_unique<LineProcess>();
    if (!process->start("nsenter", _peer.enter(command)))
        return nullptr;
    if (!process->waitFor([](const QJsonObject& o) { return o.value("event").toString() == "ready"; })) {
        fprintf(stderr, "peer not ready: %s\n", process->errorOutput().c_str());
        return nullptr;
    }
    return process;
}

// Needs up(true), since otherwise _avahi has no process id to enter. `workDir` comes before the
// publish arguments on the script's command line, and readiness is plain text here, not a JSON
// event.
std::unique_ptr<LineProcess> DiscoveryNetwork::startAvahi(const std::vector<std::string>& publish, const std::string& workDir)
{
    std::vector<std::string> command{"sh", testsupport::sourceDir() + "/app/discovery/tests/peers/avahi_namespace.sh", workDir};
    command.insert(command.end(), publish.begin(), publish.end());
    auto process = std::make_unique<LineProcess>();
    if (!process->start("nsenter", _avahi.enter(command)))
        return nullptr;
    if (!process->waitForText("ready", 30000)) {
        fprintf(stderr, "avahi not ready: %s\n", process->errorOutput().c_str());
        return nullptr;
    }
    return process;
}

// Can follow a failed up() too: finish() returns at once for a holder that was never started.
void DiscoveryNetwork::down()
{
    _peer.stop();
    if (_withAvahi)
        _avahi.stop();
}

std::string peersScript()
{
    return testsupport::sourceDir() + "/app/discovery/tests/peers/discovery_peers.py";
}

std::string python()
{
    return "/usr/bin/python3";
}

std::string probeProgram()
{
    return DISCOVERY_PROBE;
}

// Seconds with a fraction, from the system clock and not the steady one, so that they can be
// compared with times taken in other processes.
double wallClockNow()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace discoverytest
