/*
 * Gives both halves one spelling of each wire text, so that sender and receiver cannot drift
 * apart; being constexpr at namespace scope, the constants can be included in many sources without
 * link conflicts.
 */
#pragma once

// Method, notification and member names of the "moderation" module, shared by both halves. Texts are
// case-sensitive and go on the wire exactly as written here.

namespace unifiedprotocol {
namespace moderationnames {

// Has to match the text before the first "." in the method names below, which are written out in
// full and not built from this constant. For example "moderation.startModeration" is cut to
// "moderation" and leads to MT_MODERATION, while a prefix that names no module would lead to
// MT_EXTENDED.
constexpr const char* MODULE_NAME = "moderation";

constexpr const char* METHOD_START_MODERATION = "moderation.startModeration";
constexpr const char* METHOD_STOP_MODERATION = "moderation.stopModeration";
constexpr const char* METHOD_ADD_SOURCE_TO_DISPLAY = "moderation.addSourceToDisplay";
constexpr const char* METHOD_REMOVE_SOURCE_FROM_DISPLAY = "moderation.removeSourceFromDisplay";
constexpr const char* METHOD_REGISTER_SOURCES_FOR_THUMBNAILS = "moderation.registerSourcesForThumbnails";
constexpr const char* METHOD_UNREGISTER_SOURCES_FOR_THUMBNAILS = "moderation.unregisterSourcesForThumbnails";
// Sent by the receiver half as a request that gets a reply, unlike the notification names that
// follow.
constexpr const char* METHOD_SEND_THUMBNAIL = "moderation.sendThumbnail";
constexpr const char* METHOD_DISPLAY_NOTIFICATION = "moderation.displayNotification";
constexpr const char* METHOD_SOURCES_NOTIFICATION = "moderation.sourcesNotification";
constexpr const char* METHOD_MODERATION_STATE_NOTIFICATION = "moderation.moderationStateNotification";
constexpr const char* METHOD_WALLPAPER_NOTIFICATION = "moderation.wallpaperNotification";

constexpr const char* ACTION = "action";
constexpr const char* ANIMATION_TIME = "animationTime";
constexpr const char* ANIMATION_TYPE = "animationType";
constexpr const char* DISPLAYS = "displays";
constexpr const char* DISPLAY_ID = "displayID";
constexpr const char* FULLSCREEN = "fullscreen";
constexpr const char* HEIGHT = "height";
constexpr const char* HOR_RESOLUTION = "horResolution";
constexpr const char* MIME_TYPE = "mimeType";
constexpr const char* MODERATION_ID = "moderationID";
// Names one source, while moderationID above names the moderation that a start reply opens and a
// stop request ends.
constexpr const char* MODERATION_SOURCE_ID = "moderationSourceID";
constexpr const char* MODERATION_STATE = "moderationState";
constexpr const char* NAME = "name";
constexpr const char* POSITION_X = "positionX";
constexpr const char* POSITION_Y = "positionY";
constexpr const char* SOURCES = "sources";
constexpr const char* TIME_INTERVAL = "timeInterval";
constexpr const char* VER_RESOLUTION = "verResolution";
constexpr const char* WIDTH = "width";

} // namespace moderationnames
} // namespace unifiedprotocol
