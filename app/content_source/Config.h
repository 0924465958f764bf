#pragma once

// The process-wide capture configuration. Minimal for now: only its life cycle exists; the
// capture subsystem adds its settings and the platform variant.
namespace content_source {

class Config {
public:
    // The one instance, created on the first call; never null. GUI thread.
    static Config* instance();
    // Deletes the instance, if any; a later instance() creates a new one.
    static void releaseInstance();

    virtual ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

protected:
    Config();
};

} // namespace content_source
