#pragma once

// Records of the "compositor" module, shared by both halves. Numbers are unsigned 32-bit unless marked;
// enumerations are those of Enumerations.h.

#include "unifiedprotocol/Enumerations.h"
#include "unifiedprotocol/ModuleFrame.h"

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace unifiedprotocol {

struct SetupSourceParams {
    std::string sourceID;
    std::string sharedSourceID;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t horPadding = 0;
    uint32_t verPadding = 0;
    bool audioConfigEnabled = false;
    uint32_t audioSampleRate = 0;
    uint32_t audioChannelAmount = 0;
    int audioFormat = AF_NONE;
    int encryptionType = ET_INVALID;
};

struct SetupSourceReply : ReplyError {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t horPadding = 0;
    uint32_t verPadding = 0;
};

struct ShareSourceParams {
    std::string sourceID;
    int layoutOption = LO_AUTO;
};

struct ShareSourceReply : ReplyError {
    std::string sharedSourceID;
    int sourceState = SS_CONNECTED;
};

struct UnshareSourceParams {
    std::string sharedSourceID;
};

struct ReplaceSourceParams {
    std::string sourceID;
    std::string sharedSourceID;
};

struct ShowResourceParams {
    std::string sourceID;
    std::string resourceID;
    int transition = TR_AUTO;
};

struct StartContentViewParams {
    uint32_t horResolution = 0;
    uint32_t verResolution = 0;
    uint32_t frameRate = 0;
};

struct StartContentViewReply : ReplyError {
    uint32_t horResolution = 0;
    uint32_t verResolution = 0;
    uint32_t frameRate = 0;
};

struct ThumbnailNotificationParams {
    std::string sourceID;
    uint32_t horResolution = 500;
    uint32_t verResolution = 500;
    int mimeType = MIME_JPG;
};

struct SourceParams {
    std::string id;
    std::string name;
    int type = CT_SLIDESHOW;
    bool primary = true;
    bool interactive = true;
    uint32_t horResolution = 1920;
    uint32_t verResolution = 1080;
    int streamContentType = SCT_CONTENT;
};

struct RequestSetupSourceParams {
    std::string sharedSourceID;
};

struct RequestSourceParams {
    std::string sourceID;
};

struct RegisterSourceForThumbnailParams {
    std::string sourceID;
    uint32_t horResolution = 500;
    uint32_t verResolution = 500;
    uint32_t timeInterval = 500; // milliseconds
    int mimeType = MIME_JPG;
};

struct UnRegisterSourceForThumbnailParams {
    std::string sourceID;
};

struct DisplaySourceParams {
    std::string sharedSourceID;
    std::string sourceID;
    std::string producer;
    int32_t positionX = 0;
    int32_t positionY = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

struct ReceiverDisplayParams {
    std::string displayID;
    std::string name;
    int32_t positionX = 0;
    int32_t positionY = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::list<DisplaySourceParams> sources;
};

// The keys are data-plane session keys: never log them.
struct EncryptionTypeParams {
    int type = ET_INVALID;
    std::string encryptionKey;
    std::string authenticationKey;
};

struct ReceiverNotificationParams {
    bool canPlayAudio = false;
    bool canProvideContentView = false;
    bool canReplaceSource = false;
    bool canRotateSource = false;
    uint32_t maximumFPS = 0;
    uint16_t mediaPort = 6545;
    std::set<int> sourceTypes;
    std::set<int> layoutOptions;
    std::set<int> transitions;
    std::list<ReceiverDisplayParams> displays;
    std::list<EncryptionTypeParams> encryptionTypes;
    std::list<int> audioFormats;
    bool acceptsMultipleStreams = false;
};

struct SourceLayoutNotificationParams {
    std::string sharedSourceID;
    int sharedLayout = LO_AUTO;
};

struct SourceStateNotificationParams {
    std::string sourceID;
    int sourceState = SS_CONNECTED;
};

struct SourcesUnsharedNotificationParams {
    std::set<std::string> sharedSourcesID;
    std::string reason;
};

} // namespace unifiedprotocol
