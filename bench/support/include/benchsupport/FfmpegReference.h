#pragma once

// The reference run of the capture benches: ffmpeg grabbing the same X screen with x11grab, its CPU
// time taken from rusage and its frame count from its last "frame=" progress line.
#include "benchsupport/Measure.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace benchsupport {

struct FfmpegRun {
    double cpu = 0;
    int frames = 0;
    long maxRssKb = 0; // peak resident set of the ffmpeg process
};

// The x264 options of a share's encoder (mode 0), for an ffmpeg run encoding like we do.
inline std::vector<std::string> shareX264Args()
{
    return {"-c:v", "libx264", "-preset", "ultrafast", "-tune", "zerolatency", "-x264-params",
            "fps=30:keyint=infinite:min-keyint=infinite:crf=23:crf-max=35:partitions=i4x4,i8x8:8x8dct=1:"
            "intra-refresh=1:vbv-maxrate=6000:vbv-bufsize=6000"};
}

// Runs `ffmpeg ... -f x11grab -framerate <fps> -video_size <size> -i <display> <codecArgs> -t <seconds>
// <sinkArgs>` and waits for it.
inline FfmpegRun runFfmpegX11Grab(const std::string& display, int seconds, int framesPerSecond,
                                  const std::string& videoSize, const std::vector<std::string>& codecArgs,
                                  const std::vector<std::string>& sinkArgs)
{
    std::vector<std::string> args = {"ffmpeg",     "-nostdin",  "-loglevel",  "info",
                                     "-f",         "x11grab",   "-draw_mouse", "0",
                                     "-framerate", std::to_string(framesPerSecond), "-video_size", videoSize,
                                     "-i",         display};
    args.insert(args.end(), codecArgs.begin(), codecArgs.end());
    args.push_back("-t");
    args.push_back(std::to_string(seconds));
    args.insert(args.end(), sinkArgs.begin(), sinkArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);

    int errPipe[2];
    if (pipe(errPipe) != 0)
        std::exit(1);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(errPipe[1], 2);
        close(errPipe[0]);
        execv("/usr/bin/ffmpeg", argv.data());
        _exit(127);
    }
    close(errPipe[1]);
    std::string err;
    char buf[4096];
    ssize_t n;
    while ((n = read(errPipe[0], buf, sizeof buf)) > 0)
        err.append(buf, static_cast<size_t>(n));
    close(errPipe[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    FfmpegRun r;
    for (size_t at = err.find("frame="); at != std::string::npos; at = err.find("frame=", at + 1))
        r.frames = std::atoi(err.c_str() + at + 6 + err.substr(at + 6).find_first_not_of(' '));
    r.cpu = cpuSeconds(usage);
    r.maxRssKb = usage.ru_maxrss;
    return r;
}

} // namespace benchsupport
