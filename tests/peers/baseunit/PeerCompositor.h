#pragma once

#include "PeerOptions.h"

#include <unifiedprotocol/CompositorModuleServer.h>

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace baseunitpeer {

// What the client did on the compositor module.
struct CompositorRecord {
    std::vector<unifiedprotocol::SourceParams> announcedSources; // the last sender notification
    std::vector<unifiedprotocol::ShareSourceParams> shares;
    std::vector<unifiedprotocol::SetupSourceParams> setups;
    std::vector<std::string> unshares;                             // shared source ids
    int shareAnswers = 0;                                          // shareSource replies and refusals sent
    std::vector<std::string> takenOff;                             // shared ids the Base Unit took off on its own
    // Sender thumbnails that arrived (size, mime type, picture), in order.
    std::vector<std::pair<unifiedprotocol::ThumbnailNotificationParams, std::vector<char>>> thumbnails;
    std::vector<unifiedprotocol::StartContentViewParams> contentViewStarts;
    int contentViewStops = 0;
};

// The Base Unit's half of the compositor module: announces the receiver (one display, SALSA20 keys,
// multistream as the options say), accepts or refuses a share (at once or after the options' delay),
// answers a set-up with the asked size and then reports the source visible, answers an unshare,
// takes its shown sources off on its own. Peer thread only.
class PeerCompositor : public unifiedprotocol::CompositorModuleServer::EventListener {
public:
    using CMS = unifiedprotocol::CompositorModuleServer;
    PeerCompositor(const PeerOptions& options, CMS* module, std::function<void()> changed);

    void announceReceiver();
    const CompositorRecord& record() const { return m_record; }
    // The code every later share is refused with; 0 accepts them.
    void setRefuseShareCode(int code) { m_options.refuseShareCode = code; }
    // A room that answers a share only when told: while held, every share answer waits (reported
    // "SHARE HELD"), whatever the options' delay, until answerHeldShare() sends the oldest or
    // holdShareAnswers(false) sends every one still held, in the order asked.
    void holdShareAnswers(bool hold);
    // Sends the oldest held answer; false when none is held.
    bool answerHeldShare();
    // A room slow to answer a take-back: while held, every unshareSource answer waits (the source
    // is off the display at once, reported "UNSHARED <id>", then "TAKEBACK HELD <id>") until
    // answerHeldTakeBack() sends the oldest ("TAKEBACK ANSWERED <id>", or "TAKEBACK ANSWER LOST"
    // when the session went meanwhile); holdTakeBackAnswers(false) sends every one still held.
    void holdTakeBackAnswers(bool hold);
    bool answerHeldTakeBack();
    // What PeerOptions::resetAtTakeBack runs (from the event loop, after the engine's call).
    void setConnectionReset(std::function<void()> reset) { m_reset = std::move(reset); }
    // The Base Unit takes a source off its display on its own ("sourcesUnsharedNotification").
    void unshareOnScreen(const std::string& sharedSourceID, const std::string& reason);
    // Takes off every source still shown, one notification each (the client handles one source per
    // notification), reported as "TAKEN OFF <id>[ <reason>]" and forgotten; returns their ids.
    std::vector<std::string> takeOffShown(const std::string& reason);
    // The sources the client shared and neither it nor the Base Unit took back, in the order shared.
    std::vector<std::string> shownSources() const;
    // The session ended: every source still shown is reported "ENDED WITH SESSION <id>" and forgotten.
    void endWithSession();

    void shareSourceRequestEvent(std::shared_ptr<CMS::ShareSourceRequest> request) override;
    void unshareSourceRequestEvent(std::shared_ptr<CMS::UnshareSourceRequest> request) override;
    void setupSourceRequestEvent(std::shared_ptr<CMS::SetupSourceRequest> request) override;
    void requestSetupSourceReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override {}
    void senderNotificationEvent(const std::vector<unifiedprotocol::SourceParams>& sources) override;
    void replaceSourceRequestEvent(std::shared_ptr<CMS::ReplaceSourceRequest>) override {}
    void requestSourceReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override {}
    void showResourceRequestEvent(std::shared_ptr<CMS::ShowResourceRequest>) override {}
    void startContentViewRequestEvent(std::shared_ptr<CMS::StartContentViewRequest> request) override;
    void stopContentViewNotificationEvent() override;
    void thumbnailNotificationEvent(const unifiedprotocol::ThumbnailNotificationParams& params,
                                    const std::vector<char>& picture) override
    {
        m_record.thumbnails.emplace_back(params, picture);
        if (m_changed)
            m_changed();
    }
    // Asks the client for sender thumbnails of a source ("registerSourceForThumbnails").
    void requestThumbnails(const unifiedprotocol::RegisterSourceForThumbnailParams& params)
    {
        if (m_module)
            m_module->registerSourceForThumbnails(params);
    }
    void registerSourceForThumbnailsReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override {}
    void unregisterSourceForThumbnailsReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override {}
    void moduleDeletedEvent() override { m_module = nullptr; }

private:
    void answerShare(const std::shared_ptr<CMS::ShareSourceRequest>& request);
    void report(const std::string& line) const
    {
        if (m_options.report)
            m_options.report(line);
    }
    void forgetShared(const std::string& sharedSourceID);

    PeerOptions m_options;
    CMS* m_module;
    std::function<void()> m_changed;
    std::function<void()> m_reset;
    CompositorRecord m_record;
    std::vector<std::pair<std::string, std::string>> m_shown; // (shared source id, client source id), in order
    std::unique_ptr<QObject> m_timers = std::make_unique<QObject>(); // delayed answers die with the compositor
    int m_nextShared = 1;
    int m_setupsWithheld = 0;
    std::vector<std::shared_ptr<CMS::SetupSourceRequest>> m_withheldSetups;
    int m_sharesHeld = 0;                  // share answers held (delayed or told to wait), not sent yet
    bool m_holding = false;                // holdShareAnswers(true)
    std::vector<std::shared_ptr<CMS::ShareSourceRequest>> m_heldAnswers; // told to wait, in the order asked
    bool m_holdingTakeBacks = false;       // holdTakeBackAnswers(true)
    std::vector<std::shared_ptr<CMS::UnshareSourceRequest>> m_heldTakeBacks; // in the order asked
    std::vector<std::string> m_setUpAhead; // client source ids set up while their share's answer is held
};

} // namespace baseunitpeer
