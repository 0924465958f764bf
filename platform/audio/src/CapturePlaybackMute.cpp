/*
 * Mutes the default playback device and remembers which one it was, so that the same device can be
 * unmuted later even if the default has changed since. Three ways lead back: unmutePlayback on
 * request, restoreAtExit with a fresh AudioDevices, and restoreAfterCrash, which runs pactl in a
 * forked child. They share a static name buffer and a flag telling whether it holds a name to
 * restore.
 */
#include "audio/CapturePlaybackMute.h"

#include "audio/audio.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>

namespace audio {
namespace capture_mute {

namespace {

// Written under g_mutex; the crash path reads the flag and the name without it (the crashing
// copy has one thread, and the name is complete before the flag is set).
std::mutex g_mutex;
char g_endpoint[512];
std::atomic<bool> g_remembered{false};

void remember(const QString& id)
{
    const QByteArray utf8 = id.toUtf8();
    // The flag is down while the buffer is rewritten, so a crash in between finds nothing to
    // restore rather than a half-copied name.
    g_remembered.store(false);
    // One byte is kept for the terminator: a 600-byte id is cut to 511 bytes, and an empty id
    // leaves the flag false.
    const size_t length = std::min(size_t(utf8.size()), sizeof(g_endpoint) - 1);
    std::memcpy(g_endpoint, utf8.constData(), length);
    g_endpoint[length] = '\0';
    g_remembered.store(length > 0);
}

} // namespace

bool muteDefaultPlayback(AudioDevices& devices, QString* error)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    QString id;
    if (!devices.setDefaultDeviceMute(Render, true, &id, error))
        return false;
    remember(id);
    return true;
}

bool unmutePlayback(AudioDevices& devices, QString* error)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const bool known = g_remembered.load();
    // With no remembered name, whatever device is the default now is unmuted instead.
    const bool done = known ? devices.setDeviceMute(Render, QString::fromUtf8(g_endpoint), false, error)
                            : devices.setDefaultDeviceMute(Render, false, nullptr, error);
    g_remembered.store(false);
    return done;
}

QString rememberedEndpoint()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_remembered.load() ? QString::fromUtf8(g_endpoint) : QString();
}

void restoreAtExit()
{
    // This call takes and releases g_mutex itself, so it has to come before the lock below:
    // std::mutex is not recursive.
    const QString id = rememberedEndpoint();
    if (id.isEmpty())
        return;
    LOL_INFO << "[capture_mute::restoreAtExit] Unmuting the playback device muted for sharing";
    std::unique_ptr<AudioDevices> devices = make_audio();
    std::lock_guard<std::mutex> lock(g_mutex);
    if (devices->setDeviceMute(Render, id, false))
        g_remembered.store(false);
}

void restoreAfterCrash()
{
    if (!g_remembered.load())
        return;
    const pid_t pid = ::fork();
    if (pid < 0)
        return;
    if (pid == 0) {
        char program[] = "pactl";
        char command[] = "set-sink-mute";
        char off[] = "0";
        // If pactl cannot be run, the child leaves with 127; the parent does not count that as
        // success and the flag stays set.
        char* const arguments[] = {program, command, g_endpoint, off, nullptr};
        ::execvp(program, arguments);
        ::_exit(127);
    }
    // Polling every 5 ms up to 2000 gives pactl 400 tries, about two seconds, before it is killed
    // and reaped.
    const timespec pause{0, 5 * 1000 * 1000};
    for (int waited = 0; waited < 2000; waited += 5) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
                g_remembered.store(false);
            return;
        }
        ::nanosleep(&pause, nullptr);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

} // namespace capture_mute
} // namespace audio
