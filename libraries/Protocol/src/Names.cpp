#include "unifiedprotocol/CompositorNames.h"
#include "unifiedprotocol/Enumerations.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/ModuleType.h"

#include <map>

namespace unifiedprotocol {

namespace {

using Table = std::map<int, std::string>;

// Text to value: the first entry in ascending value order whose text matches exactly.
int lookupValue(const Table& table, const std::string& text, int fallback)
{
    for (const auto& entry : table)
        if (entry.second == text)
            return entry.first;
    return fallback;
}

std::string lookupText(const Table& table, int value, const std::string& fallback)
{
    auto it = table.find(value);
    return it == table.end() ? fallback : it->second;
}

const Table& moduleTable()
{
    static const Table table = {{0, "protocol"}, {1, "base"},       {2, "authentication"}, {3, "compositor"},
                                {4, "resource"}, {5, "pointer"},    {6, "moderation"},     {7, "whiteboard"},
                                {8, "remotecontrol"}, {9, "extended"}, {10, "roomdock"}};
    return table;
}

const Table& errorTable()
{
    static const Table table = {
        {1000, "Invalid"},
        {1001, "Module listerner not configured"},
        {1002, "Json parser error"},
        {1003, "Required parameter not(/invalid) received"},
        {1004, "Invalid parameter received"},
        {1005, "Invalid state operation"},
        {1006, "Invalid protocol role"},
        {1007, "Response not received"},
        {2001, "Unsupported client type"},
        {3001, "Layout option not supported"},
        {3002, "Screen is full"},
        {3003, "Sharing not allowed"},
        {3004, "Update in progress"},
        {3005, "No screen attached"},
        {3006, "Wired fallback in use"},
        {3100, "Slot does not exist"},
        {3101, "Unsharing not allowed"},
        {3200, "Maximum amount of localview subscribers reached"},
        {4001, "Resource addition failed"},
        {5001, "User is locked"},
        {5002, "No common authentication box type found"},
        {5003, "Undefined authentication error"},
        {6001, "Start moderation not allowed"},
        {6002, "Stop moderation not allowed"},
        {6003, "Moderator already exists"},
        {6004, "Moderation update in progress"},
        {7001, "Roomdock not supported"},
        {7002, "Unable to generate/save certificates"},
    };
    return table;
}

// Function-local statics: built once, thread-safe, read-only afterwards.
#define UP_ENUM_TABLE(name, ...)                                                                                  \
    const Table& name()                                                                                           \
    {                                                                                                             \
        static const Table table = {__VA_ARGS__};                                                                 \
        return table;                                                                                             \
    }

UP_ENUM_TABLE(mimeTable, {0, "any"}, {1, "image/jpg"}, {2, "image/png"})
UP_ENUM_TABLE(audioTable, {0, "None"}, {1, "Opus"}, {2, "LPCM"}, {3, "ADPCM"}, {4, "Classic"})
UP_ENUM_TABLE(replyStatusTable, {0, "OK"}, {1, "RejectedNotAllowed"}, {2, "UnknownError"})
UP_ENUM_TABLE(encryptionTable, {0, "INVALID"}, {1, "NULL"}, {2, "SALSA20"})
UP_ENUM_TABLE(layoutTable, {0, "auto"}, {1, "full"}, {2, "quadrant1"}, {3, "quadrant2"}, {4, "quadrant3"},
              {5, "quadrant4"})
UP_ENUM_TABLE(sourceStateTable, {0, "connected"}, {1, "visible"}, {2, "sharing"})
UP_ENUM_TABLE(contentTypeTable, {0, "audio/video"}, {1, "slideShow"})
UP_ENUM_TABLE(streamContentTable, {SCT_CONTENT, compositornames::STREAM_CONTENT_TYPE_CONTENT},
              {SCT_TALKING_HEADS, compositornames::STREAM_CONTENT_TYPE_TALKING_HEADS})
UP_ENUM_TABLE(transitionTable, {0, "auto"}, {1, "none"}, {2, "fade"}, {3, "dissolve"}, {4, "slideLeft"},
              {5, "slideRight"}, {6, "slideUp"}, {7, "slideDown"})
UP_ENUM_TABLE(shareActionTable, {0, "INVALID"}, {1, "SHARE"}, {2, "UNSHARE"}, {3, "DISCONNECT"})
UP_ENUM_TABLE(enableStateTable, {0, "ENABLED"}, {1, "DISABLED"})
UP_ENUM_TABLE(pointerTargetTable, {0, "full"}, {1, "display"}, {2, "sharedSourceID"})
UP_ENUM_TABLE(authenticationTable, {0, "invalid"}, {1, "dcap"}, {2, "dca"}, {3, "pa"}, {4, "null"})
UP_ENUM_TABLE(pinTypeTable, {0, "none"}, {1, "numeric"}, {2, "alphanumeric"})
UP_ENUM_TABLE(presentationTable, {0, "next"}, {1, "previous"})
UP_ENUM_TABLE(touchTable, {0, "cancel"}, {1, "down"}, {2, "up"}, {3, "move"})

#undef UP_ENUM_TABLE

} // namespace

const std::string JSONRPC_VERSION = "2.0";

std::string moduleToString(int module) { return lookupText(moduleTable(), module, std::string()); }

int moduleTypeFromMethod(const std::string& method)
{
    const std::string prefix = method.substr(0, method.find('.'));
    for (const auto& entry : moduleTable())
        if (entry.first != MT_EXTENDED && entry.second == prefix)
            return entry.first;
    return MT_EXTENDED;
}

std::string errorCodeToString(int code) { return lookupText(errorTable(), code, "Invalid"); }
int stringToErrorCode(const std::string& text) { return lookupValue(errorTable(), text, EC_INVALID); }

std::string mimeTypeToString(int value) { return lookupText(mimeTable(), value, "Invalid"); }
int stringToMimeType(const std::string& text) { return lookupValue(mimeTable(), text, MIME_ANY); }
std::string audioFormatToString(int value) { return lookupText(audioTable(), value, std::string()); }
int stringToAudioFormat(const std::string& text) { return lookupValue(audioTable(), text, AF_UNKNOWN); }
std::string replyStatusToString(int value) { return lookupText(replyStatusTable(), value, std::string()); }
int stringToReplyStatus(const std::string& text) { return lookupValue(replyStatusTable(), text, RS_UNKNOWN_ERROR); }

std::string encryptionTypeToString(int value) { return lookupText(encryptionTable(), value, std::string()); }
int stringToEncryptionType(const std::string& text) { return lookupValue(encryptionTable(), text, ET_INVALID); }
std::string layoutOptionToString(int value) { return lookupText(layoutTable(), value, std::string()); }
int stringToLayoutOption(const std::string& text) { return lookupValue(layoutTable(), text, LO_AUTO); }
std::string sourceStateToString(int value) { return lookupText(sourceStateTable(), value, std::string()); }
int stringToSourceState(const std::string& text) { return lookupValue(sourceStateTable(), text, SS_CONNECTED); }
std::string contentTypeToString(int value) { return lookupText(contentTypeTable(), value, std::string()); }
int stringToContentType(const std::string& text) { return lookupValue(contentTypeTable(), text, CT_SLIDESHOW); }
std::string streamContentTypeToString(int value) { return lookupText(streamContentTable(), value, "content"); }
int stringToStreamContentType(const std::string& text) { return lookupValue(streamContentTable(), text, SCT_CONTENT); }
std::string transitionToString(int value) { return lookupText(transitionTable(), value, std::string()); }
int stringToTransition(const std::string& text) { return lookupValue(transitionTable(), text, TR_AUTO); }
std::string shareActionToString(int value) { return lookupText(shareActionTable(), value, std::string()); }
int stringToShareAction(const std::string& text) { return lookupValue(shareActionTable(), text, SA_INVALID); }
std::string enableStateToString(int value) { return lookupText(enableStateTable(), value, std::string()); }
int stringToEnableState(const std::string& text) { return lookupValue(enableStateTable(), text, ES_DISABLED); }
std::string pointerTargetToString(int value) { return lookupText(pointerTargetTable(), value, std::string()); }
int stringToPointerTarget(const std::string& text) { return lookupValue(pointerTargetTable(), text, PT_FULL); }
std::string authenticationTypeToString(int value) { return lookupText(authenticationTable(), value, std::string()); }
int stringToAuthenticationType(const std::string& text) { return lookupValue(authenticationTable(), text, AT_NULL); }
std::string pinTypeToString(int value) { return lookupText(pinTypeTable(), value, std::string()); }
int stringToPinType(const std::string& text) { return lookupValue(pinTypeTable(), text, PIN_NUMERIC); }
std::string presentationActionToString(int value) { return lookupText(presentationTable(), value, std::string()); }
int stringToPresentationAction(const std::string& text) { return lookupValue(presentationTable(), text, PA_NEXT); }
std::string touchTypeToString(int value) { return lookupText(touchTable(), value, std::string()); }
int stringToTouchType(const std::string& text) { return lookupValue(touchTable(), text, TT_MOVE); }

} // namespace unifiedprotocol
