#pragma once

// Enumerations that travel on the wire as text, each with its two converters. Text to value is an
// exact, case-sensitive match; the fallbacks for texts and values outside a table are part of the
// protocol and differ per enumeration. None of these throws.

#include <string>

namespace unifiedprotocol {

enum AudioFormat { AF_NONE = 0, AF_OPUS = 1, AF_LPCM = 2, AF_ADPCM = 3, AF_CLASSIC = 4, AF_UNKNOWN = 5 };
enum MimeType { MIME_ANY = 0, MIME_JPG = 1, MIME_PNG = 2 };
enum ReplyStatus { RS_OK = 0, RS_REJECTED_NOT_ALLOWED = 1, RS_UNKNOWN_ERROR = 2 };
enum EncryptionType { ET_INVALID = 0, ET_NULL = 1, ET_SALSA20 = 2 };
enum LayoutOption { LO_AUTO = 0, LO_FULL = 1, LO_QUADRANT1 = 2, LO_QUADRANT2 = 3, LO_QUADRANT3 = 4, LO_QUADRANT4 = 5 };
enum SourceState { SS_CONNECTED = 0, SS_VISIBLE = 1, SS_SHARING = 2 };
enum ContentType { CT_AUDIO_VIDEO = 0, CT_SLIDESHOW = 1 };
enum StreamContentType { SCT_CONTENT = 0, SCT_TALKING_HEADS = 1 };
enum Transition {
    TR_AUTO = 0, TR_NONE = 1, TR_FADE = 2, TR_DISSOLVE = 3,
    TR_SLIDE_LEFT = 4, TR_SLIDE_RIGHT = 5, TR_SLIDE_UP = 6, TR_SLIDE_DOWN = 7
};
enum ShareAction { SA_INVALID = 0, SA_SHARE = 1, SA_UNSHARE = 2, SA_DISCONNECT = 3 };
enum EnableState { ES_ENABLED = 0, ES_DISABLED = 1 };
enum PointerTargetType { PT_FULL = 0, PT_DISPLAY = 1, PT_SHARED_SOURCE_ID = 2 };
enum AuthenticationType { AT_INVALID = 0, AT_DCAP = 1, AT_DCA = 2, AT_PA = 3, AT_NULL = 4 };
enum PinType { PIN_NONE = 0, PIN_NUMERIC = 1, PIN_ALPHANUMERIC = 2 };
enum PresentationAction { PA_NEXT = 0, PA_PREVIOUS = 1 };
enum TouchType { TT_CANCEL = 0, TT_DOWN = 1, TT_UP = 2, TT_MOVE = 3 };

std::string mimeTypeToString(int value);        // "Invalid" when unknown
int stringToMimeType(const std::string& text);  // 0 when unknown
std::string audioFormatToString(int value);     // empty when unknown
int stringToAudioFormat(const std::string& text); // 5 when unknown
std::string replyStatusToString(int value);     // empty when unknown
int stringToReplyStatus(const std::string& text); // RS_UNKNOWN_ERROR when unknown

std::string encryptionTypeToString(int value);
int stringToEncryptionType(const std::string& text);
std::string layoutOptionToString(int value);
int stringToLayoutOption(const std::string& text);
std::string sourceStateToString(int value);
int stringToSourceState(const std::string& text);
std::string contentTypeToString(int value);
int stringToContentType(const std::string& text);
std::string streamContentTypeToString(int value); // "content" when unknown
int stringToStreamContentType(const std::string& text);
std::string transitionToString(int value);
int stringToTransition(const std::string& text);
std::string shareActionToString(int value);
int stringToShareAction(const std::string& text);
std::string enableStateToString(int value);
int stringToEnableState(const std::string& text);
std::string pointerTargetToString(int value);
int stringToPointerTarget(const std::string& text);
std::string authenticationTypeToString(int value);
int stringToAuthenticationType(const std::string& text); // AT_NULL when unknown
std::string pinTypeToString(int value);
int stringToPinType(const std::string& text);              // PIN_NUMERIC when unknown
std::string presentationActionToString(int value);
int stringToPresentationAction(const std::string& text);
std::string touchTypeToString(int value);
int stringToTouchType(const std::string& text);

} // namespace unifiedprotocol
