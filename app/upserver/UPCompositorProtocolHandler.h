#pragma once

#include "connection/Protocol.h" // unifiedprotocol::ErrorCodes as a Qt meta-type
#include "connection/StreamTypes.h"
#include "upserver/AudioFormats.h"
#include "upserver/streaming/UPStreamDescription.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <unifiedprotocol/CompositorModuleClient.h>

#include <deque>
#include <list>
#include <map>
#include <string>
#include <vector>

// The session's partner of the compositor module client: announces the client's sources, shares,
// sets up and unshares the first content ("1") and the second stream ("2"), and turns the Base
// Unit's replies and notifications into signals. Every sending operation is skipped while the
// module is gone; every module exception is caught and logged. Connection thread only.
// The second stream exists only while the receiver accepts multiple streams.
// One share per stream: a source still shared is never forgotten; when the Base Unit grants a
// share beside it, the earlier one is unshared (the latest grant is the one set up and shown), and
// one taken back while it was on its way is unshared as it is granted, so that the room keeps
// nothing this client does not show. Each share request is followed on its own: one taken back is
// unshared when granted and says nothing of a later request (its refusal, the source state the Base
// Unit reports with its grant).
class UPCompositorProtocolHandler : public QObject, public virtual unifiedprotocol::CompositorModuleClient::EventListener {
    Q_OBJECT
public:
    struct ShareRequest {
        bool withdrawn = false; // taken back before its reply: unshared when granted
    };
    struct StreamInfo {
        upserver::StreamType _streamType = upserver::Content;
        std::string _sourceID;
        std::string _sharedSourceID; // from the share reply; empty while not shared (or being unshared)
        int _negotiationState = 0;   // 0 idle, 1 share requested, 2 set-up requested by the Base Unit, 3 set up
        int _sourceState = 0;        // last source state notified (0 connected, 1 visible, 2 sharing)
        // Share requests not answered yet, in the order sent; each one's address is its request's
        // user data (a list: the addresses hold while others come and go).
        std::list<ShareRequest> _sharesOnTheirWay;
        std::deque<std::string> _unsharing; // shared ids whose unshare is not answered yet
        std::vector<std::string> _unsentUnshares; // taken back while nothing could be sent (a resume)
        bool withdrawnOnTheirWay() const;
        UPStreamDescription _streamDescription;
        upserver::AudioGrabberFormat _audioFormat{0, 0, 0, EDSCommon::Unknown}; // first content only
    };

    explicit UPCompositorProtocolHandler(unifiedprotocol::CompositorModuleClient* module);
    ~UPCompositorProtocolHandler() override;

    void setUserName(const QString& userName);
    void setAudioFormat(const upserver::AudioGrabberFormat& format);
    void setStreamDescription(upserver::StreamType type, const UPStreamDescription& description);
    void sendSources();
    void addToDisplay(upserver::StreamType type, int layoutOption = unifiedprotocol::LO_AUTO);
    void startNegotiation(upserver::StreamType type);
    void removeFromDisplay(upserver::StreamType type);
    // Takes back every share of every stream, shown or on its way (the session is closing).
    void takeBackEverything();
    // A share or an unshare sent is not answered yet.
    bool awaitsAnswers() const;
    // Sends the unshares that could not be sent while the session was being resumed.
    void sendHeldBackUnshares();
    // Whether the room can hear this session now (false from the first sign of a loss until the
    // session is resumed). While it cannot, a take-back is held back (sendHeldBackUnshares sends it),
    // and take-backs sent before the loss, whose answers went with the lost connection, are held
    // back again: the room answers each one once the session is back.
    void setSessionUp(bool up);
    // A take-back of the stream is not answered yet: sent and unanswered, held back, or a share on
    // its way that is unshared as it is granted. The share has left the room once it is answered.
    bool takeBackPending(upserver::StreamType type) const;
    void startContentView(uint horResolution, uint verResolution, uint frameRate);
    void stopContentView();
    // thumbnailType 2: PNG; any other: JPEG.
    void sendThumbnail(int width, int height, int thumbnailType, const std::vector<char>& image);
    const std::vector<unifiedprotocol::ReceiverDisplayParams>& getDisplays() const { return _displays; }

    bool canProvideContentView() const { return _canProvideContentView; }
    bool isContentViewStarted() const { return _contentViewStarted; }
    bool acceptsMultipleStreams() const { return _acceptsMultipleStreams; }
    const StreamInfo& stream(upserver::StreamType type) const { return _streams.at(type); }

    // The stream of a client source id ("1", "2"); false for an unknown id.
    static bool streamTypeFromSourceID(const std::string& sourceID, upserver::StreamType& type);

    // CompositorModuleClient::EventListener
    using CMC = unifiedprotocol::CompositorModuleClient;
    void shareSourceReplyEvent(const unifiedprotocol::ShareSourceReply& reply, unifiedprotocol::UserData userData) override;
    void unshareSourceReplyEvent(const unifiedprotocol::ReplyError& reply, unifiedprotocol::UserData userData) override;
    void setupSourceReplyEvent(const unifiedprotocol::SetupSourceReply& reply, unifiedprotocol::UserData userData) override;
    void replaceSourceReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override {}
    void showResourceReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override {}
    void receiverNotificationEvent(const unifiedprotocol::ReceiverNotificationParams& params) override;
    void sourcesUnsharedNotificationEvent(const unifiedprotocol::SourcesUnsharedNotificationParams& params) override;
    void requestSetupSourceEvent(std::shared_ptr<CMC::RequestSetupSourceHandle> request) override;
    void requestSourceEvent(std::shared_ptr<CMC::RequestSourceHandle>) override {}
    void moduleDeletedEvent() override { _compositorModule = nullptr; }
    void sourceLayoutNotificationEvent(const unifiedprotocol::SourceLayoutNotificationParams& params) override;
    void sourceStateNotificationEvent(const unifiedprotocol::SourceStateNotificationParams& params) override;
    void registerSourceForThumbnailsRequestEvent(std::shared_ptr<CMC::RegisterThumbnailsHandle> request) override;
    void unregisterSourceForThumbnailsRequestEvent(std::shared_ptr<CMC::UnregisterThumbnailsHandle> request) override;
    void contentViewStoppedNotificationEvent(const std::string& reason) override;
    void startContentViewReplyEvent(const unifiedprotocol::StartContentViewReply& reply,
                                    unifiedprotocol::UserData userData) override;

signals:
    void sgIsNotOnDisplay(upserver::StreamType aType, unifiedprotocol::ErrorCodes errorCode);
    // The Base Unit took a shared source off its display on its own ("sourcesUnsharedNotification")
    // with its reason, the text of one of the protocol's error codes or empty; emitted just before
    // the stream's sgIsNotOnDisplay with that reason's code.
    void sgTakenOffByReceiver(upserver::StreamType aType, QString reason);
    // The Base Unit answered the stream's last take-back while a share asked for since is shown or on
    // its way (which goes on: no sgIsNotOnDisplay): what waited for that answer ends now.
    void sgTakeBackAnswered(upserver::StreamType aType);
    void sgIsOnDisplay(upserver::StreamType aType);
    void sgActualStreamDescriptionChanged(upserver::StreamType aType, UPStreamDescription desc);
    void sgTargetResolutionChanged(QSize resolution);
    void sgNativeResolutionOfReceiverChanged(QSize resolution);
    // Data-plane keys: receivers must never log them.
    void sgKeysReceived(QString encryptionKey, QString authenticationKey);
    // The receiver's "maximumFPS" (0: it named none); emitted before the keys.
    void sgMaximumFrameRateReceived(uint framesPerSecond);
    void sgStartThumbnails(uint width, uint height, uint timeInterval, uint mimeType);
    void sgAudioFormatsReceived(std::vector<EDSCommon::AudioFormat> formats);
    void sgStopThumbnails();
    void contentViewAvailable(bool available);
    void actualContentViewDescriptionChanged(uint horResolution, uint verResolution, uint frameRate);
    void contentViewStopped(QString reason);
    void contentViewMaximumAmountReached(QString reason);
    void multistreamAvailable(bool available);
    void numberOfDisplaysChanged(uint count);
    void displayInfoReceived(QString displayID, uint width, uint height);

private:
    // False for the second stream while the receiver takes only one.
    bool isUsable(upserver::StreamType type) const;
    StreamInfo* streamOf(unifiedprotocol::UserData userData) const;
    // The stream whose share request carries this user data (null when none), and that request.
    StreamInfo* shareRequestOf(unifiedprotocol::UserData userData, std::list<ShareRequest>::iterator& request);
    // A share request of the stream is on its way that was not taken back.
    static bool shareGoing(const StreamInfo& s);
    // Sends the unshare of one shared id and waits for its answer (unshareSourceReplyEvent).
    void unshare(StreamInfo& s, const std::string& sharedSourceID);

    std::map<upserver::StreamType, StreamInfo> _streams;
    QString _userName;
    unifiedprotocol::CompositorModuleClient* _compositorModule;
    bool _canProvideContentView = false;
    bool _contentViewStarted = false;
    bool _acceptsMultipleStreams = false;
    bool _sessionUp = true;
    std::vector<unifiedprotocol::ReceiverDisplayParams> _displays;
};
