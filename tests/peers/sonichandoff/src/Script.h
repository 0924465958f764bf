#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// What the stand-in helper does, read from the file named by SONICHANDOFF_SCRIPT (none: every call
// succeeds, the stream stays open without messages). One instruction per line, "#" starts a comment:
//   payload <delay ms> <timestamp> <hex bytes>  streamed in this order on every startListening, each
//                                               after its delay
//   stream open|ok|fail|hang                    after the payloads: stay open until stopListening or quit
//                                               (default), end at once with OK or with an error, or
//                                               ignore stopListening until the client cancels
//   <call> ok|fail|hang                         stopListening, getCurrentTime, getHistory, getVersion,
//                                               quit: answer OK (default), an error, or never
//   quit ignore                                 answer OK to quit but keep running
//   listen <delay ms>                           wait that long after launch before listening
//   sigterm ignore                              ignore SIGTERM (only SIGKILL ends it then)
//   time <n>                                    getCurrentTime's answer
//   version <text>                              getVersion's answer
//   history <timestamp> <hex bytes>             one entry of getHistory's answer
struct Script {
    struct Entry {
        int delayMs = 0;
        std::uint64_t timestamp = 0;
        std::string bytes;
    };
    std::vector<Entry> payloads;
    std::string streamEnd = "open";
    int listenDelayMs = 0;
    bool ignoresSigterm = false;
    std::map<std::string, std::string> calls;
    std::uint64_t time = 0;
    std::string version = "0.0.0";
    std::vector<Entry> history;

    std::string behaviourOf(const std::string& call) const;
    static Script load(const std::string& path);
};

// Appends one line per event to the file named by SONICHANDOFF_JOURNAL (nothing when unset).
class Journal {
public:
    explicit Journal(std::string path) : m_path(std::move(path)) {}
    void write(const std::string& line);

private:
    std::mutex m_lock;
    std::string m_path;
};
