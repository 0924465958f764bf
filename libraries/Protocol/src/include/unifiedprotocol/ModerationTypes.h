/*
 * Value records for the moderation messages, from single identities up to a display list in which
 * each display holds its own sources. Initial values matter: the optional readers of ModuleFrame.h
 * leave a field alone when its key is absent, so the default is what remains.
 */
#pragma once

#include "unifiedprotocol/Enumerations.h"
#include "unifiedprotocol/ModuleFrame.h"

#include <cstdint>
#include <string>
#include <vector>

namespace unifiedprotocol {

// "ENABLED" / "DISABLED"; an unknown text reads as DISABLED.
using ModerationState = EnableState;

// Records marked "head" start with ReplyError; request operations neither read nor write it.
struct AddSourceToDisplayParams : ReplyError {
    std::string moderationSourceID;
    std::string displayID;
    int32_t positionX = 0;
    int32_t positionY = 0;
    bool fullscreen = false;
};

struct RemoveSourceFromDisplayParams : ReplyError {
    std::string moderationSourceID;
    std::string displayID;
};

struct ThumbnailRegistrationParams : ReplyError {
    std::string moderationSourceID;
    // Defaults apply field by field, not as a pair: reading only horResolution 640 into a fresh
    // record with the optional readers gives 640 by 180, not a scaled height.
    int32_t horResolution = 320;
    int32_t verResolution = 180;
    int32_t timeInterval = 500;
    MimeType mimeType = MIME_JPG;
};

struct RegisterSourcesForThumbnailsParams : ReplyError {
    std::vector<ThumbnailRegistrationParams> sources;
};

struct ThumbnailSourceIdParams : ReplyError {
    std::string moderationSourceID;
};

struct UnregisterSourcesForThumbnailsParams : ReplyError {
    std::vector<ThumbnailSourceIdParams> sources;
};

struct StartModerationReplyParams : ReplyError {
    std::string moderationID;
};

struct ModerationDisplaySourceParams : ReplyError {
    std::string moderationSourceID;
    // Position and size are fractional here but whole numbers in the display record below, so
    // copying a value across would turn 0.5 into 0.
    double positionX = 0;
    double positionY = 0;
    double width = 0;
    double height = 0;
    int32_t animationTime = 500;
    std::string animationType;
};

struct ModerationDisplayParams : ReplyError {
    std::string displayID;
    std::string name;
    int32_t positionX = 0;
    int32_t positionY = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<ModerationDisplaySourceParams> sources;
};

struct DisplayNotificationsParams : ReplyError {
    std::vector<ModerationDisplayParams> displays;
};

struct SourcesNotificationParams {
    std::string moderationSourceID;
    std::string name;
    // Starts out invalid, so a record whose action was never set is not mistaken for SHARE or
    // UNSHARE.
    ShareAction action = SA_INVALID;
};

struct ModerationSendThumbnailParams {
    std::string moderationSourceID;
    // Unsigned here but signed in the registration record. Check the sign before copying from
    // there: -1 would become 4294967295.
    uint32_t horResolution = 500;
    uint32_t verResolution = 500;
    MimeType mimeType = MIME_JPG;
};

struct WallpaperNotificationParams {
    std::string displayID;
    uint32_t horResolution = 1280;
    uint32_t verResolution = 720;
    MimeType mimeType = MIME_JPG;
};

// Attachments of thumbnails and wallpapers: not empty, at most this many bytes.
constexpr size_t MODERATION_MAX_IMAGE_SIZE = 5242880;

} // namespace unifiedprotocol
