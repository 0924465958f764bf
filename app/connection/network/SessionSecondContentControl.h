#pragma once

#include "upserver/streaming/SecondContentControl.h"

#include <memory>

class QObject;
struct SessionLink;

// The session's second-content control for callers in other threads: each command is posted into
// the session's thread (context) and carried out there on the session's own control, unless the
// link was cut first. The layout question is answered by the connection (it waits for the
// session's thread); here it is always false.
class SessionSecondContentControl final : public upserver::SecondContentControl {
public:
    SessionSecondContentControl(std::shared_ptr<SessionLink> link, QObject* context,
                                upserver::SecondContentControl* control);

    void setUsingMixedStreamV2(bool enabled) override;
    void setSecondContentCapturing(bool enabled) override;
    void addSecondContentToDisplay(const QString& sourceInfo) override;
    void removeSecondContentFromDisplay() override;
    bool isLayoutAvailable() override { return false; }
    void setLayout(const upserver::ContentLayout& firstLayout, const upserver::ContentLayout& secondLayout) override;
    void setSecondContentCrop(const QRect& cropRect) override;

private:
    template <typename Command>
    void post(Command command);

    std::shared_ptr<SessionLink> m_link;
    QObject* m_context;
    upserver::SecondContentControl* m_control;
};
