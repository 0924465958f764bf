#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

namespace client {

// The picture of the room display that the Base Unit sends back, as the client core, the user
// interface bridge and the local REST interface reach it for the current connection. The setters
// and the four operations may be called from any thread; the callbacks run on the connection's
// thread.
class ContentView {
public:
    using FrameCallback = std::function<void(QImage picture)>;
    using StoppedCallback = std::function<void(QString reason)>;
    using DescriptionCallback = std::function<void(uint32_t horResolution, uint32_t verResolution, uint32_t frameRate)>;
    using MaximumAmountReachedCallback = std::function<void(QString reason)>;

    virtual ~ContentView() = default;
    virtual bool isContentViewSupported() = 0;
    virtual bool isContentViewStarted() = 0;
    virtual void startContentView() = 0;
    virtual void stopContentView() = 0;
    // Each replaces its callback; an empty function clears it.
    virtual void setOnFrameReceived(FrameCallback callback) = 0;
    virtual void setOnStopped(StoppedCallback callback) = 0;
    virtual void setOnDescriptionChanged(DescriptionCallback callback) = 0;
    virtual void setOnMaximumAmountReached(MaximumAmountReachedCallback callback) = 0;
};

} // namespace client
