#pragma once

#include <cstdio>
#include <mutex>

namespace grabkit {

// The engine's own trace: "GrabKit.log" in the current directory, appended to only when the file
// already exists. Written from the user's thread and the capture thread, so lines are serialised.
class GrabKitTrace {
public:
    GrabKitTrace();
    ~GrabKitTrace();
    GrabKitTrace(const GrabKitTrace&) = delete;
    GrabKitTrace& operator=(const GrabKitTrace&) = delete;

    void write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool isOpen() const { return m_file != nullptr; }

private:
    std::mutex m_mutex;
    FILE* m_file = nullptr;
};

} // namespace grabkit
