#pragma once

#include <sys/stat.h>

namespace testsupport {

// Sets the process's umask for one scope (0: a file made with a default mode gets 0666, so a mode a
// test sees is the code's own) and restores it on destruction. Process-wide: the test's main thread
// only.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask = 0) : m_saved(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_saved); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_saved;
};

} // namespace testsupport
