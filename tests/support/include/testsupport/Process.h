#pragma once

#include <string>
#include <vector>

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

// Path of a program on PATH, or "" when it is not installed.
std::string findProgram(const std::string& name);

// Folder of the source tree and of the build tree, as ctest passes them to every test.
std::string sourceDir();
std::string binaryDir();

} // namespace testsupport
