#pragma once

#include "ContentView.h"

#include <memory>
#include <mutex>

struct SessionLink;
namespace upserver {
class ContentViewControl;
}

// The session's content view as the client core uses it, from any thread: start and stop go to the
// session's control (which carries them into the session's thread), pictures reach the frame
// callback in the session's thread. Once the link is cut every call does nothing.
class SessionContentView final : public client::ContentView {
public:
    // Made in the session's thread (the picture relay is connected there).
    SessionContentView(std::shared_ptr<SessionLink> link, upserver::ContentViewControl* control);

    bool isActive() const override;
    void setOnFrameReceived(FrameCallback callback) override;
    void start() override;
    void stop() override;

private:
    struct Frames {
        std::mutex lock;
        FrameCallback callback;
    };
    std::shared_ptr<SessionLink> m_link;
    upserver::ContentViewControl* m_control;
    std::shared_ptr<Frames> m_frames;
};
