#pragma once

// Method, notification and member names of the "compositor" module, shared by both halves. Texts are
// case-sensitive and go on the wire exactly as written here.

namespace unifiedprotocol {
namespace compositornames {

constexpr const char* MODULE_NAME = "compositor";

constexpr const char* METHOD_SETUP_SOURCE = "compositor.setupSource";
constexpr const char* METHOD_SHARE_SOURCE = "compositor.shareSource";
constexpr const char* METHOD_UNSHARE_SOURCE = "compositor.unshareSource";
constexpr const char* METHOD_REPLACE_SOURCE = "compositor.replaceSource";
constexpr const char* METHOD_SHOW_RESOURCE = "compositor.showResource";
constexpr const char* METHOD_REQUEST_SOURCE = "compositor.requestSource";
constexpr const char* METHOD_REQUEST_SETUP_SOURCE = "compositor.requestSetupSource";
constexpr const char* METHOD_REGISTER_SOURCE_FOR_THUMBNAILS = "compositor.registerSourceForThumbnails";
constexpr const char* METHOD_UNREGISTER_SOURCE_FOR_THUMBNAILS = "compositor.unregisterSourceForThumbnails";
constexpr const char* METHOD_THUMBNAIL_NOTIFICATION = "compositor.thumbnailNotification";
constexpr const char* METHOD_SENDER_NOTIFICATION = "compositor.senderNotification";
constexpr const char* METHOD_RECEIVER_NOTIFICATION = "compositor.receiverNotification";
constexpr const char* METHOD_SOURCE_STATE_NOTIFICATION = "compositor.sourceStateNotification";
constexpr const char* METHOD_SOURCE_LAYOUT_NOTIFICATION = "compositor.sourceLayoutNotification";
constexpr const char* METHOD_SOURCES_UNSHARED_NOTIFICATION = "compositor.sourcesUnsharedNotification";
constexpr const char* METHOD_START_CONTENT_VIEW = "compositor.startContentView";
constexpr const char* METHOD_STOP_CONTENT_VIEW_NOTIFICATION = "compositor.stopContentViewNotification";
constexpr const char* METHOD_CONTENT_VIEW_STOPPED_NOTIFICATION = "compositor.contentViewStoppedNotification";

// Note the upper-case S in "sharedSourcesID"; the pointer's key is "sharedsourcesID".
constexpr const char* ACCEPTS_MULTIPLE_STREAMS = "acceptsMultipleStreams";
constexpr const char* AUDIO_CHANNEL_AMOUNT = "audioChannelAmount";
constexpr const char* AUDIO_CONFIG_ENABLED = "audioConfigEnabled";
constexpr const char* AUDIO_FORMAT = "audioFormat";
constexpr const char* AUDIO_FORMATS = "audioFormats";
constexpr const char* AUDIO_SAMPLE_RATE = "audioSampleRate";
constexpr const char* AUTHENTICATION_KEY = "authenticationKey";
constexpr const char* CAN_PLAY_AUDIO = "canPlayAudio";
constexpr const char* CAN_PROVIDE_CONTENT_VIEW = "canProvideContentView";
constexpr const char* CAN_REPLACE_SOURCE = "canReplaceSource";
constexpr const char* CAN_ROTATE_SOURCE = "canRotateSource";
constexpr const char* DISPLAYS = "displays";
constexpr const char* DISPLAY_ID = "displayID";
constexpr const char* ENCRYPTION_KEY = "encryptionKey";
constexpr const char* ENCRYPTION_TYPE = "encryptionType";
constexpr const char* ENCRYPTION_TYPES = "encryptionTypes";
constexpr const char* FRAME_RATE = "frameRate";
constexpr const char* HEIGHT = "height";
constexpr const char* HOR_PADDING = "horPadding";
constexpr const char* HOR_RESOLUTION = "horResolution";
constexpr const char* ID = "id";
constexpr const char* INTERACTIVE = "interactive";
constexpr const char* LAYOUT_OPTION = "layoutOption";
constexpr const char* LAYOUT_OPTIONS = "layoutOptions";
constexpr const char* MAXIMUM_FPS = "maximumFPS";
constexpr const char* MEDIA_PORT = "mediaPort";
constexpr const char* MIME_TYPE = "mimeType";
constexpr const char* NAME = "name";
constexpr const char* POSITION_X = "positionX";
constexpr const char* POSITION_Y = "positionY";
constexpr const char* PRIMARY = "primary";
constexpr const char* PRODUCER = "producer";
constexpr const char* REASON = "reason";
constexpr const char* RESOURCE_ID = "resourceID";
constexpr const char* SHARED_LAYOUT = "sharedLayout";
constexpr const char* SHARED_SOURCES_ID = "sharedSourcesID";
constexpr const char* SHARED_SOURCE_ID = "sharedSourceID";
constexpr const char* SOURCES = "sources";
constexpr const char* SOURCE_ID = "sourceID";
constexpr const char* SOURCE_STATE = "sourceState";
constexpr const char* SOURCE_TYPES = "sourceTypes";
constexpr const char* STREAM_CONTENT_TYPE = "streamContentType";
constexpr const char* TIME_INTERVAL = "timeInterval";
constexpr const char* TRANSITION = "transition";
constexpr const char* TRANSITIONS = "transitions";
constexpr const char* TYPE = "type";
constexpr const char* VER_PADDING = "verPadding";
constexpr const char* VER_RESOLUTION = "verResolution";
constexpr const char* WIDTH = "width";

// Values of "streamContentType" (stream content types 0 and 1).
constexpr const char* STREAM_CONTENT_TYPE_CONTENT = "content";
constexpr const char* STREAM_CONTENT_TYPE_TALKING_HEADS = "talkingHeads";

} // namespace compositornames
} // namespace unifiedprotocol
