#pragma once

// Method, notification and member names of the "resource" module, shared by both halves. Texts are
// case-sensitive and go on the wire exactly as written here.

namespace unifiedprotocol {
namespace resourcenames {

constexpr const char* MODULE_NAME = "resource";

constexpr const char* METHOD_ADD_RESOURCE = "resource.addResource";
constexpr const char* METHOD_REMOVE_RESOURCE = "resource.removeResource";
constexpr const char* METHOD_REMOVE_ALL_RESOURCES = "resource.removeAllResources";
constexpr const char* METHOD_RESOURCES_NOTIFICATION = "resource.resourcesNotification";
constexpr const char* METHOD_RESOURCE_REMOVED_NOTIFICATION = "resource.resourceRemovedNotification";

constexpr const char* DESCRIPTION = "description";
constexpr const char* MAX_SIZE_SEGMENT = "maxSizeSegment";
constexpr const char* MAX_SIZE_TOTAL = "maxSizeTotal";
constexpr const char* MIME_TYPE = "mimeType";
constexpr const char* NR_OF_SEGMENTS = "nrOfSegments";
constexpr const char* REASON = "reason";
constexpr const char* RESOURCES_ID = "resourcesID";
constexpr const char* RESOURCE_ID = "resourceID";
constexpr const char* SEGMENT = "segment";
constexpr const char* SUPPORTED_MIME_TYPES = "supportedMimeTypes";
constexpr const char* TOTAL_SIZE = "totalSize";

} // namespace resourcenames
} // namespace unifiedprotocol
