#pragma once

// The screen-casting pipeline of Wayland desktops beside the share, on a ScreenCast portal session
// of its own on the same desktop: gst-launch-1.0 pipewiresrc (the session's remote and node) ->
// videoconvert -> video/x-raw,format=I420 -> x264enc speed-preset=ultrafast tune=zerolatency ->
// fakesink. Counted: the pictures reaching the sink (its per-buffer messages), the CPU of the
// gst-launch process and its RSS, over a measured window after a warm-up; and, from an identity
// right after the source, the pictures the source passed on and the portal's numbering of them
// (pipewiresrc gives each buffer the producer's sequence number as its offset): what the desktop
// produced meanwhile, where it numbers its buffers (sway's portal does; mutter leaves them all 0). The identity's messages cost the pipeline a line per picture, as the sink's.
#include "DialogAnswer.h"

#include <benchsupport/ProcessCpu.h>

#include <screencast/ScreenCastPortal.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>
#include <thread>

class GstReference {
public:
    struct Run {
        double seconds = 0, frames = 0, cpu = 0;
        // The portal's numbering over the window (-1: its buffers carry no numbers, as GNOME's); what
        // the source passed on.
        double produced = -1, passed = 0;
        double lost = -1; // made by the desktop but not handed over (-1: not known)
        // The time from each picture the source passed on to the next, by their timestamps (the
        // desktop's, where it stamps them), over the window: how evenly the desktop hands them.
        std::vector<double> intervalsMs;
        long rssKb = 0, peakKb = 0;
        std::string error; // empty when it ran
    };

    // Runs the pipeline for warmUpMs, then measures `seconds`. `answer` answers the desktop's dialog
    // while the session starts (GNOME's) and is ended before the measured window.
    // `lost`, where given, counts the buffers the desktop made for casts but could not hand over so
    // far (GNOME's, which numbers none): they count as produced.
    static Run run(int seconds, int warmUpMs, DialogAnswer* answer = nullptr, long (*lost)() = nullptr)
    {
        Run result;
        platform::screencast::ScreenCastPortal portal;
        platform::screencast::CastRequest request;
        // The share's own source types: GNOME's dialog then has the same pages as for the share, the
        // ones the rig's person answers (asked for monitors alone, it shows another dialog, without them).
        request.types = platform::screencast::Monitor | platform::screencast::Window;
        const platform::screencast::CastOutcome cast = portal.start(request, 90000);
        if (answer)
            answer->finish();
        if (cast.status != platform::screencast::CastOutcome::Started) {
            result.error = "no portal session for the reference: " + cast.reason.toStdString();
            return result;
        }
        int lines[2];
        if (pipe2(lines, O_CLOEXEC) != 0) {
            result.error = "no pipe for the reference";
            ::close(cast.fd);
            return result;
        }
        const std::string fd = std::to_string(cast.fd), node = std::to_string(cast.nodeId);
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(lines[1], 1);
            fcntl(cast.fd, F_SETFD, 0); // the remote stays open across exec
            const std::string source = "fd=" + fd, path = "path=" + node;
            execlp("gst-launch-1.0", "gst-launch-1.0", "-v", "pipewiresrc", source.c_str(), path.c_str(), "!",
                   "identity", "name=source", "silent=false", "!", "videoconvert", "!", "video/x-raw,format=I420", "!", "x264enc", "speed-preset=ultrafast",
                   "tune=zerolatency", "!", "fakesink", "name=sink", "silent=false", "sync=false", nullptr);
            _exit(127);
        }
        ::close(lines[1]);
        ::close(cast.fd);
        std::atomic<long> frames{0}, passed{0}, sequence{-1};
        std::mutex stampsMutex;
        std::vector<double> stamps; // seconds
        std::thread reader([&] {
            FILE* in = fdopen(lines[0], "r");
            char line[4096];
            while (in && std::fgets(line, sizeof line, in)) {
                if (!std::strstr(line, "last-message = chain"))
                    continue;
                if (std::strstr(line, "(sink:sink)")) {
                    ++frames;
                } else if (std::strstr(line, "(source:sink)")) {
                    ++passed;
                    long offset = -1;
                    if (const char* at = std::strstr(line, " offset: "))
                        offset = std::strtol(at + 9, nullptr, 10);
                    if (offset >= 0)
                        sequence = offset;
                    unsigned hours = 0, minutes = 0;
                    double secs = 0;
                    if (const char* at = std::strstr(line, " pts: "))
                        if (std::sscanf(at + 6, "%u:%u:%lf", &hours, &minutes, &secs) == 3) {
                            std::lock_guard<std::mutex> lock(stampsMutex);
                            stamps.push_back(hours * 3600.0 + minutes * 60.0 + secs);
                        }
                }
            }
            if (in)
                std::fclose(in);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(warmUpMs));
        const double cpu0 = benchsupport::processTreeCpu(pid);
        const long frames0 = frames, passed0 = passed, sequence0 = sequence, lost0 = lost ? lost() : 0;
        size_t stamps0 = 0;
        {
            std::lock_guard<std::mutex> lock(stampsMutex);
            stamps0 = stamps.size();
        }
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        result.cpu = benchsupport::processTreeCpu(pid) - cpu0;
        result.frames = double(frames - frames0);
        result.passed = double(passed - passed0);
        result.produced = sequence0 >= 0 && sequence > sequence0 ? double(sequence - sequence0) : -1;
        result.lost = lost ? double(lost() - lost0) : -1;
        {
            std::lock_guard<std::mutex> lock(stampsMutex);
            for (size_t i = stamps0 + 1; i < stamps.size(); ++i)
                result.intervalsMs.push_back((stamps[i] - stamps[i - 1]) * 1000);
        }
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f)) {
                std::sscanf(line, "VmRSS: %ld", &result.rssKb);
                std::sscanf(line, "VmHWM: %ld", &result.peakKb);
            }
            std::fclose(f);
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        reader.join();
        if (result.frames == 0)
            result.error = "the reference pipeline sent no pictures (is x264enc, gstreamer1.0-plugins-ugly, installed?)";
        return result;
    }
};
