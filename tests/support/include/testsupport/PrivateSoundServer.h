#pragma once

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Which sound server a PrivateSoundServer runs: the PulseAudio daemon, or PipeWire with its
// session manager (wireplumber) and its PulseAudio server (pipewire-pulse), as a Debian desktop
// runs it. Clients reach either one through the PulseAudio protocol.
enum class SoundServerKind { PulseAudio, PipeWire };

// LUMA_SOUND_SERVER=pipewire names PipeWire; anything else, or nothing, PulseAudio.
SoundServerKind soundServerKindFromEnvironment();
const char* soundServerName(SoundServerKind kind);
// The programs of that kind that are not installed, space-separated ("" when all are).
std::string missingSoundServerPrograms(SoundServerKind kind);

// A sound server of the test's own, with a private runtime folder and the PulseAudio protocol's
// socket in that folder: a default null sink "speakers" (float32le, 48000 Hz, 2 channels,
// described "Laptop Speakers") and a null source "microphone" as the default source. PulseAudio
// runs `pulseaudio -n --daemonize=no --exit-idle-time=-1` with a start-up script that loads only
// that; PipeWire runs pipewire, wireplumber without its device monitors (no sound card, camera or
// Bluetooth device of the machine is taken) and pipewire-pulse, then loads the same through the
// PulseAudio protocol. Neither reaches a D-Bus session or the user's configuration. While it
// lives, PULSE_SERVER points this process (and the programs it starts) at it, never at the user's
// or the system's sound server. Use it from the test's main thread.
class PrivateSoundServer {
public:
    // `extraScript`: further start-up commands (one per line, PulseAudio's start-up script syntax;
    // on PipeWire each line goes to pactl).
    explicit PrivateSoundServer(const std::string& extraScript = std::string(),
                                SoundServerKind kind = soundServerKindFromEnvironment());
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    SoundServerKind kind() const { return m_kind; }
    // Empty when the server answers; otherwise why not (not installed, did not start).
    const std::string& failure() const { return m_failure; }
    bool isRunning() const { return m_failure.empty(); }
    std::string address() const { return "unix:" + m_dir.file("native"); }
    const TempDir& folder() const { return m_dir; }
    // pactl against this server.
    ProcessResult pactl(const std::vector<std::string>& arguments, int timeoutMs = 10000) const;
    // The output of a pactl query, trimmed ("" on failure).
    std::string query(const std::vector<std::string>& arguments) const;
    // The server's log so far (each program's, on PipeWire).
    std::string log() const;

private:
    void startPulseAudio(const std::string& extraScript);
    void startPipeWire(const std::string& extraScript);
    // Starts one program of the server with the private environment, its output to `logName`.
    bool spawn(const std::string& program, const std::vector<std::string>& arguments, const std::string& logName);
    // Whether every program started is still running; else m_failure says which ended.
    bool stillRunning();
    // Waits until `ready` holds, every program runs and the deadline has not passed.
    bool waitUntilReady(const std::function<bool()>& ready, const std::string& what);

    SoundServerKind m_kind;
    TempDir m_dir;
    std::vector<std::string> m_environment;
    std::vector<std::pair<pid_t, std::string>> m_processes; // in start order, with their log files
    std::string m_failure;
    std::optional<std::string> m_savedServer;
};

} // namespace testsupport
