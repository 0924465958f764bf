#pragma once

namespace SSLogger {

// While an instance with the debug flag set is the current one, createUnit makes debug units.
// Instances form a process-wide stack: construction pushes, destruction pops. GUI thread only.
class SSLogHelper {
public:
    SSLogHelper();
    ~SSLogHelper();
    SSLogHelper(const SSLogHelper&) = delete;
    SSLogHelper& operator=(const SSLogHelper&) = delete;

    void setDebug(bool debug) { m_debug = debug; }
    bool isDebug() const { return m_debug; }

    static SSLogHelper* current();

private:
    bool m_debug = false;
    SSLogHelper* m_previous = nullptr;
};

} // namespace SSLogger
