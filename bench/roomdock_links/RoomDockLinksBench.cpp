// One run, two measures of the room-dock links.
// (1) Camera: 1 000 framed JPEG-sized frames (about 200 KB) sent by `openssl s_client` (the room
//     dock's TLS client role) through `socat TCP-LISTEN:<p> TCP-LISTEN:<q>` into CameraProtocol
//     (which dials p and takes the TLS server role), against `openssl s_server` taking the same
//     stream from s_client into /dev/null. Prints MB/s and CPU per frame of each and their ratios,
//     and the resident set after 100 and after 1 000 frames (flat: buffers are reused).
// (2) Audio: 60 s of 48 kHz stereo through the pre-filter and stereo ADPCM blocks, against
//     `ffmpeg -f s16le -ar 48000 -ac 2 -i x.raw -c:a adpcm_ima_wav -f null -`: CPU seconds and ratio.
// Needs openssl, socat, ffmpeg and GNU time; run from the build tree: bench/roomdock_links/roomdock_links_bench
#include "roomdock/CameraProtocol.h"
#include "radad/Radad.h"

#include "benchsupport/Measure.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Handed to posix_spawnp, so the started tools inherit this process's environment, PATH included.
extern char** environ;

namespace {

constexpr int kFrames = 1000;
// 204,800 bytes, which cameraStream() cuts into 202 chunks of 1,012 bytes and a last one of 376.
constexpr size_t kFrameBytes = 200 * 1024;

std::string g_source = LUMA_SOURCE_DIR;
std::string pki(const std::string& name) { return g_source + "/tests/pki/" + name; }

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts a program with an argument list; stdin from the given path (or from inputFd when that is
// not -1), stdout to the given path.
pid_t spawn(const std::vector<std::string>& args, const std::string& in = "/dev/null",
            const std::string& out = "/dev/null", int inputFd = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The descriptor made by dup2 has close-on-exec off, so a pipe end opened with O_CLOEXEC still
    // reaches the child as its stdin.
    if (inputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, inputFd, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The tools' messages are dropped; GNU time is unaffected because it writes its figures to the
    // file named with -o.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The pointers refer into args, which has to stay unchanged until posix_spawnp returns. The
    // list ends with a null pointer, as exec requires.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Ends a child and reaps it, so no zombie stays behind. The guard matters because kill() with 0
// signals the caller's own process group and with -1 every process it may signal; a failed spawn()
// gives -1.
void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Whether something listens on 127.0.0.1:port (from /proc/net/tcp, without connecting).
bool listening(uint16_t port)
{
    // Connecting as a probe would use up the one connection that socat, or s_server with -naccept
    // 1, accepts.
    std::ifstream in("/proc/net/tcp");
    std::string line;
    char wanted[16];
    // The kernel prints ports as four upper-case hex digits: 41000 is looked for as ":A028". State
    // 0A in the same line means listening.
    std::snprintf(wanted, sizeof wanted, ":%04X", port);
    while (std::getline(in, line))
        if (line.find(wanted) != std::string::npos && line.find(" 0A ") != std::string::npos)
            return true;
    return false;
}

// Polls every 5 ms. The condition is tested before the deadline, so it is evaluated at least once
// and a success found late still counts.
bool waitFor(const std::function<bool()>& done, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

uint16_t freePort(uint16_t base) // a port nothing listens on, near base
{
    for (uint16_t p = base; p < base + 2000; ++p)
        if (!listening(p))
            return p;
    return 0;
}

// Appends the value low byte first, whatever the machine's byte order: 2 becomes 02 00 00 00.
void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

// Version 2.3, then the frames cut into 1024-byte UVC transfers, as a room dock sends them.
std::string cameraStream()
{
    std::string out;
    // The shift binds tighter than the or: the word is 0x05000014 and goes out as 14 00 00 05.
    put32(out, 20 | 5u << 24);
    put32(out, 2);
    put32(out, 3);
    put32(out, 0);
    put32(out, 0);
    std::string frame(kFrameBytes, '\0');
    // A fixed seed gives the same bytes on every run, so runs can be compared.
    std::mt19937 random(1);
    for (auto& c : frame)
        c = char(random());
    // FF D8 is the JPEG start marker; the frame callback in camera() tests the first of the two
    // bytes.
    frame[0] = char(0xFF);
    frame[1] = char(0xD8);
    // Size on the wire, with a 12-byte header before each chunk: 202 * 1024 + (376 + 12) = 207,236
    // bytes. A frame size divisible by 1012 would have no short transfer, hence the test on rest.
    const size_t rest = kFrameBytes % 1012;
    const uint32_t total = uint32_t(kFrameBytes / 1012 * 1024 + (rest ? rest + 12 : 0));
    for (int i = 0; i < kFrames; ++i) {
        put32(out, 8);
        put32(out, total);
        for (size_t at = 0; at < kFrameBytes; at += 1012) {
            const bool last = at + 1012 >= kFrameBytes;
            out += char(12);
            // UVC header flags: bit 0 flips from frame to frame and bit 1 marks a frame's last
            // transfer. Even frames carry 0x8C and end with 0x8E, odd ones carry 0x8D and end with
            // 0x8F.
            out += char(0x8C | (i & 1) | (last ? 2 : 0));
            // Four bytes here and six zero bytes next complete the 12-byte header announced by its
            // first byte.
            put32(out, uint32_t(i));
            out.append(6, '\0');
            out.append(frame, at, std::min<size_t>(1012, kFrameBytes - at));
        }
    }
    return out;
}

// "elapsed user system" of GNU time -f "%e %U %S".
bool readTime(const std::string& path, double& wall, double& cpu)
{
    double user = 0, system = 0;
    // GNU time may put a line about the command's exit status before the figures, so the last
    // non-empty line is parsed. A missing file reads as empty and gives false.
    std::istringstream in(readAll(path));
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    if (std::sscanf(last.c_str(), "%lf %lf %lf", &wall, &user, &system) != 3)
        return false;
    cpu = user + system;
    return true;
}

void camera(const std::string& dir)
{
    const std::string streamPath = dir + "/stream.bin";
    {
        std::ofstream out(streamPath, std::ios::binary);
        // The block closes the file before a client reads it and releases the string of about 207
        // MB before the session starts.
        const std::string stream = cameraStream();
        out.write(stream.data(), std::streamsize(stream.size()));
    }
    // Picture bytes only, without transfer headers: 1000 * 204,800 / 1,048,576 = 195.3 MB.
    const double megabytes = double(kFrames) * kFrameBytes / 1048576.0;
    // No -quiet: it implies -ign_eof, and the reference client has to end at the end of the stream.
    const std::vector<std::string> roomDock = {"-cert", pki("roomdock.pem"), "-key", pki("roomdock.key"), "-CAfile",
                                               pki("ca.pem")};

    // Ours: s_client -> socat -> CameraProtocol.
    const uint16_t p = freePort(41000), q = freePort(uint16_t(p + 1));
    const pid_t socat = spawn({"socat", "TCP-LISTEN:" + std::to_string(p) + ",bind=127.0.0.1,reuseaddr",
                               "TCP-LISTEN:" + std::to_string(q) + ",bind=127.0.0.1,reuseaddr"});
    if (socat < 0 || !waitFor([&] { return listening(p); }, 10)) {
        std::printf("camera: socat did not start (scripts/install-deps)\n");
        stop(socat);
        return;
    }
    // Written by the dialler thread and read only after its join. It stays -1 if q never opened,
    // and stop() then does nothing.
    pid_t client = -1;
    // socat opens its second address only after the first has accepted, so q starts listening once
    // CameraProtocol has dialled p. Waiting for it here, before the session is created, would
    // block until the timeout; hence the thread.
    std::thread dialler([&] {
        if (waitFor([&] { return listening(q); }, 10)) {
            std::vector<std::string> args = {"openssl", "s_client", "-connect", "127.0.0.1:" + std::to_string(q),
                                             "-ign_eof"};
            args.insert(args.end(), roomDock.begin(), roomDock.end());
            client = spawn(args, streamPath);
        }
    });
    // The callback holds these by reference, so they are declared outside the block in which the
    // protocol lives.
    std::atomic<int> frames{0};
    std::mutex mutex;
    std::condition_variable done;
    long rssAt100 = 0, rssAtEnd = 0;
    double cpuStart = 0, cpuEnd = 0;
    int64_t startNs = 0, endNs = 0;
    lpconference::CameraProtocol::Parameters parameters;
    parameters.address = "127.0.0.1";
    parameters.port = p;
    parameters.rootCaCertificate = readAll(pki("ca.pem"));
    parameters.certificate = readAll(pki("laptop.pem"));
    parameters.privateKey = readAll(pki("laptop.key"));
    parameters.frameCallback = [&](const uint8_t* data, int64_t length) {
        // Only whole frames count; anything shorter or with another first byte is passed over. The
        // length test comes first and guards the read of data[0].
        if (length < int64_t(kFrameBytes) || data[0] != 0xFF)
            return;
        // The atomic increment gives each frame its own number, so each of the three branches
        // below runs once.
        const int n = ++frames;
        if (n == 1) {
            startNs = benchsupport::nowNs();
            cpuStart = benchsupport::selfCpu();
        }
        if (n == 100)
            rssAt100 = benchsupport::selfRss().nowKb;
        if (n == kFrames) {
            endNs = benchsupport::nowNs();
            cpuEnd = benchsupport::selfCpu();
            rssAtEnd = benchsupport::selfRss().nowKb;
            // Without the mutex the notification could fall between the waiter's test of the count
            // and its going to sleep, and the wait would run to its 600 s limit.
            std::lock_guard<std::mutex> lock(mutex);
            done.notify_all();
        }
    };
    {
        lpconference::CameraProtocol protocol(parameters);
        std::unique_lock<std::mutex> lock(mutex);
        // The result is not looked at: a timeout shows below as a frame count under kFrames.
        done.wait_for(lock, std::chrono::seconds(600), [&] { return frames.load() >= kFrames; });
    }
    // The join comes before stop(client), since the thread may still be about to set client.
    dialler.join();
    stop(client);
    stop(socat);
    if (frames < kFrames) {
        std::printf("camera: only %d of %d frames arrived\n", frames.load(), kFrames);
        return;
    }
    // The first frame starts the clock: 999 frames were measured.
    const double ourSeconds = (endNs - startNs) / 1e9;
    // The numerator is 195.1 MB, the share of 999 frames; if they took 2 s, this gives 97.6 MB/s.
    const double ourMbps = megabytes * (kFrames - 1) / kFrames / ourSeconds;
    const double ourCpuPerFrame = (cpuEnd - cpuStart) / (kFrames - 1);

    // Reference: s_client -> s_server > /dev/null, the server's CPU and the wall time of the run.
    const uint16_t r = freePort(uint16_t(q + 1));
    const std::string timeFile = dir + "/s_server.time";
    // s_server sends what it reads on stdin and ends at its end: give it a pipe that stays silent.
    int silence[2];
    // With O_CLOEXEC neither child inherits the write end, so this process alone decides when
    // s_server's stdin ends.
    if (pipe2(silence, O_CLOEXEC) != 0)
        return;
    const pid_t server = spawn({"/usr/bin/time", "-f", "%e %U %S", "-o", timeFile, "openssl", "s_server", "-accept",
                                "127.0.0.1:" + std::to_string(r), "-cert", pki("laptop.pem"), "-key", pki("laptop.key"),
                                "-CAfile", pki("ca.pem"), "-Verify", "2", "-naccept", "1", "-quiet"},
                               "", "/dev/null", silence[0]);
    ::close(silence[0]);
    if (server < 0 || !waitFor([&] { return listening(r); }, 10)) {
        std::printf("camera: openssl s_server did not start\n");
        stop(server);
        ::close(silence[1]);
        return;
    }
    std::vector<std::string> args = {"openssl", "s_client", "-connect", "127.0.0.1:" + std::to_string(r)};
    args.insert(args.end(), roomDock.begin(), roomDock.end());
    const pid_t reference = spawn(args, streamPath);
    int status = 0;
    // s_server ends after its single connection, and GNU time writes the figures only then, so
    // this wait has to precede readTime().
    waitpid(server, &status, 0);
    ::close(silence[1]);
    stop(reference);
    double theirWall = 0, theirCpu = 0;
    if (!readTime(timeFile, theirWall, theirCpu)) {
        std::printf("camera: no timing of openssl s_server\n");
        return;
    }
    const double theirMbps = megabytes / theirWall;
    // Divided by all the frames, unlike the figure above, because GNU time covers the whole run
    // from the program's start.
    const double theirCpuPerFrame = theirCpu / kFrames;
    std::printf("camera: %d frames of %zu bytes over TLS\n", kFrames, kFrameBytes);
    std::printf("  CameraProtocol:  %8.1f MB/s  %7.3f ms CPU/frame\n", ourMbps, ourCpuPerFrame * 1e3);
    std::printf("  openssl s_server:%8.1f MB/s  %7.3f ms CPU/frame (wall includes its start and handshake)\n",
                theirMbps, theirCpuPerFrame * 1e3);
    // Above 1 the throughput ratio favours CameraProtocol; the CPU ratio favours it below 1.
    std::printf("  ratio: throughput %.2f, CPU per frame %.2f\n", ourMbps / theirMbps, ourCpuPerFrame / theirCpuPerFrame);
    std::printf("  RSS: %ld kB after 100 frames, %ld kB after %d\n", rssAt100, rssAtEnd, kFrames);
    std::fflush(stdout);
}

void audio(const std::string& dir)
{
    // A block is 10 ms, and 2,880,000 frames make exactly 6,000 blocks, so the loop below leaves
    // no remainder.
    constexpr uint32_t kRate = 48000, kSeconds = 60, kBlock = 480;
    const uint32_t frames = kRate * kSeconds;
    std::vector<float> left(frames), right(frames);
    std::vector<int16_t> interleaved(2 * frames);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    for (uint32_t i = 0; i < frames; ++i) {
        // The peak is at most 0.4 + 0.05 = 0.45, or about 14,745 after scaling, so the conversion
        // to 16 bits cannot overflow.
        left[i] = 0.4f * std::sin(2 * float(M_PI) * 440.0f * float(i) / kRate) + noise(random);
        right[i] = 0.3f * std::sin(2 * float(M_PI) * 1000.0f * float(i) / kRate) + noise(random);
        interleaved[2 * i] = int16_t(std::lround(left[i] * 32767));
        interleaved[2 * i + 1] = int16_t(std::lround(right[i] * 32767));
    }
    const std::string raw = dir + "/x.raw";
    {
        std::ofstream out(raw, std::ios::binary);
        out.write(reinterpret_cast<const char*>(interleaved.data()), std::streamsize(interleaved.size() * 2));
    }
    float state[12];
    RadadFilter filter;
    radad_initFilter(&filter, RADAD_PRE_FILTER_SECTIONS, radadPreFilterCoefficients, state, 1);
    // Zeroed once and passed to each call, so the encoder's state carries over from block to
    // block.
    RadadAdpcmState channels[2] = {};
    std::vector<float> f0(kBlock), f1(kBlock);
    std::vector<uint8_t> payload(kBlock + 6);
    uint64_t bytes = 0;
    // Read after the signal is made and written to disk, so only filtering and encoding are
    // counted.
    const double cpu0 = benchsupport::selfCpu();
    for (uint32_t at = 0; at + kBlock <= frames; at += kBlock) {
        radad_filterStereo(&filter, &left[at], &right[at], f0.data(), f1.data(), kBlock);
        bytes += radad_encodeFrame(channels, f0.data(), f1.data(), kBlock, RADAD_MODE_STEREO, payload.data());
    }
    const double ours = benchsupport::selfCpu() - cpu0;
    const std::string timeFile = dir + "/ffmpeg.time";
    const pid_t ffmpeg = spawn({"/usr/bin/time", "-f", "%e %U %S", "-o", timeFile, "ffmpeg", "-loglevel", "error",
                                "-f", "s16le", "-ar", "48000", "-ac", "2", "-i", raw, "-c:a", "adpcm_ima_wav", "-f",
                                "null", "-"});
    int status = 0;
    waitpid(ffmpeg, &status, 0);
    double wall = 0, theirs = 0;
    if (ffmpeg < 0 || !readTime(timeFile, wall, theirs)) {
        std::printf("audio: ffmpeg did not run\n");
        return;
    }
    std::printf("audio: %u s of 48 kHz stereo, pre-filter and stereo ADPCM (%llu payload bytes)\n", kSeconds,
                static_cast<unsigned long long>(bytes));
    std::printf("  RaDAd: %.3f s CPU   ffmpeg adpcm_ima_wav: %.3f s CPU (with its start)   ratio %.2f\n", ours, theirs,
                theirs > 0 ? ours / theirs : 0.0);
}

} // namespace

int main()
{
    // A write to a connection whose peer has gone then fails with an error instead of ending the
    // bench.
    signal(SIGPIPE, SIG_IGN);
    // mkdtemp replaces the X's in place, so this has to be a writable array, and dir points into
    // it.
    char pattern[] = "/tmp/roomdock-links-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir)
        return 1;
    // Each part prints its own failure and returns, so audio() still runs when a tool for the
    // camera part is absent.
    camera(dir);
    audio(dir);
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, so a failed clean-up
    // leaves the results and exit status alone.
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
