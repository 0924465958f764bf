#pragma once

#include <QImage>

#include <functional>

namespace client {

// The room display's picture that the Base Unit sends back, as the client core reaches it: whether
// it runs, the frame callback and stop. The capture subsystem implements it behind the connection.
class ContentView {
public:
    using FrameCallback = std::function<void(const QImage& frame)>;
    virtual ~ContentView() = default;
    virtual bool isActive() const = 0;
    virtual void setOnFrameReceived(FrameCallback callback) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
};

} // namespace client
