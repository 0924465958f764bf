#pragma once

#include <memory>
#include <string>

namespace content_source {

// Platform facts about a shareable window.
class ExtraInfo {
public:
    virtual ~ExtraInfo() = default;
    virtual std::unique_ptr<ExtraInfo> clone() const { return {}; }
    virtual bool isPowerPoint() const = 0;
    virtual bool isSlideShow() const = 0;
    virtual bool isPresenterView() const = 0;
    virtual std::string getProcessName() const = 0;
};

} // namespace content_source
