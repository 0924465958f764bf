#pragma once

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A PulseAudio sound server of the test's own: `pulseaudio -n --daemonize=no --exit-idle-time=-1`
// with a private runtime folder and a start-up script that loads only the native protocol on a
// socket in that folder, a default null sink "speakers" (float32le, 48000 Hz, 2 channels,
// described "Laptop Speakers") and a null source "microphone" as the default source. While it
// lives, PULSE_SERVER points this process (and the programs it starts) at it, never at the user's
// or the system's sound server. Use it from the test's main thread.
class PrivateSoundServer {
public:
    // `extraScript`: further start-up commands (one per line).
    explicit PrivateSoundServer(const std::string& extraScript = std::string());
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Empty when the server answers; otherwise why not (not installed, did not start).
    const std::string& failure() const { return m_failure; }
    bool isRunning() const { return m_failure.empty(); }
    std::string address() const { return "unix:" + m_dir.file("native"); }
    const TempDir& folder() const { return m_dir; }
    // pactl against this server.
    ProcessResult pactl(const std::vector<std::string>& arguments, int timeoutMs = 10000) const;
    // The output of a pactl query, trimmed ("" on failure).
    std::string query(const std::vector<std::string>& arguments) const;
    // The server's log so far.
    std::string log() const;

private:
    TempDir m_dir;
    pid_t m_pid = -1;
    std::string m_failure;
    std::optional<std::string> m_savedServer;
};

} // namespace testsupport
