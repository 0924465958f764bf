#pragma once

#include "connection/ContentView.h"

#include <QObject>

#include <memory>
#include <mutex>

struct SessionLink;
namespace upserver {
class ContentViewControl;
}

namespace client {

// The session's content view as a callback interface. The four operations reach the session's
// control through the link (the control carries start and stop into the session's thread); once the
// adapter cuts the link they do nothing. The control's four signals reach the callbacks on the
// session's thread. Callbacks live in a store shared with those relays, which the control owns: the
// adapter is shared with the client core and may go on another thread while the session signals.
// A setter replacing a callback never races a running one (each call copies the callback under the
// store's lock and runs it outside).
class ContentViewControlAdapter : public QObject, public ContentView {
public:
    // Made in the session's thread (the relays are connected there).
    ContentViewControlAdapter(std::shared_ptr<SessionLink> link, upserver::ContentViewControl* control);
    ~ContentViewControlAdapter() override;

    bool isContentViewSupported() override;
    bool isContentViewStarted() override;
    void startContentView() override;
    void stopContentView() override;
    void setOnFrameReceived(FrameCallback callback) override;
    void setOnStopped(StoppedCallback callback) override;
    void setOnDescriptionChanged(DescriptionCallback callback) override;
    void setOnMaximumAmountReached(MaximumAmountReachedCallback callback) override;

    struct Callbacks;

private:
    std::shared_ptr<SessionLink> m_link;
    upserver::ContentViewControl* m_control; // the session's, used only through the link
    std::shared_ptr<Callbacks> m_callbacks;
};

} // namespace client
