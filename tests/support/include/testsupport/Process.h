#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

struct ProcessResult {
    int exitCode = -1; // -1 when the program could not start or was killed
    std::string output; // standard output
    std::string error;  // standard error
};

// Runs a program with an argument list (no shell), feeding `input` to its standard input,
// and waits at most timeoutMs for it to end (it is killed after that).
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input = std::string(), int timeoutMs = 60000);

// Runs a program with an argument list until it ends, however long that takes: it has no deadline
// of its own, for the program's own waits end it (ctest's time-out is the last guard). What it
// prints goes on to this program's standard output as it comes, so that a run ended from outside
// still shows how far it got, and is also answered. The program gets `endSignal` when this test
// program ends first (the parent-death signal, through setpriv), so nothing outlives the test.
ProcessResult runProcessToEnd(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& endSignal = "KILL");

// Starts a program (found on PATH when the name has no slash) with an argument list, no shell, by
// posix_spawn: safe from a many-threaded test, where the child of a bare fork can wait forever on a
// lock another thread held at the fork. This process's descriptor `from` becomes the program's
// `to`. Answers its process id, -1 when it could not start; the caller ends and reaps it.
pid_t spawnProcess(const std::string& program, const std::vector<std::string>& arguments, int from, int to);

// Path of a program on PATH, or "" when it is not installed.
std::string findProgram(const std::string& name);

// Folder of the source tree and of the build tree, as ctest passes them to every test.
std::string sourceDir();
std::string binaryDir();

} // namespace testsupport
