#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// A child program (no shell) whose standard input is fed from a string on its own thread and
// whose standard output and error are collected on two more threads while the test runs.
class SpawnedProcess {
public:
    // discardOutput: standard output goes to /dev/null (for bulk data nobody reads).
    SpawnedProcess(const std::vector<std::string>& arguments, std::string input = std::string(),
                   bool discardOutput = false);
    ~SpawnedProcess(); // kills the program if it still runs

    bool started() const { return m_pid > 0; }
    // Waits until the predicate holds on (stdout, stderr) or the timeout passes.
    bool waitForOutput(const std::function<bool(const std::string&, const std::string&)>& predicate, int timeoutMs);
    // Exit code, or -1 when it did not end in time (it is then killed); its output is then complete.
    int waitForExit(int timeoutMs);
    std::string output();
    std::string error();

private:
    void collect(int fd, std::string& into);
    void joinReaders();

    pid_t m_pid = -1;
    int m_exitCode = -1;
    bool m_exited = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_output;
    std::string m_error;
    std::thread m_writer;
    std::thread m_outReader;
    std::thread m_errReader;
};
