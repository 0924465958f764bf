/*
 * Pins the exact texts, codes and fallbacks that the protocol helpers give, mostly as literal
 * comparisons. Name lookups that find nothing return a default instead of throwing, whereas
 * version parsing and the mandatory JSON getters throw. The four tests share no state, so they can
 * run in any order.
 */
#include <unifiedprotocol/Enumerations.h>
#include <unifiedprotocol/ErrorCodes.h>
#include <unifiedprotocol/Exceptions.h>
#include <unifiedprotocol/JsonUtils.h>
#include <unifiedprotocol/ModuleType.h>
#include <unifiedprotocol/Version.h>

#include <json/value.h>

#include <gtest/gtest.h>

#include <functional>

using namespace unifiedprotocol;

TEST(Names, ConvertersAndTheirFallbacks)
{
    EXPECT_EQ(errorCodeToString(6005), "Invalid");
    EXPECT_EQ(errorCodeToString(6003), "Moderator already exists");
    EXPECT_EQ(errorCodeToString(1001), "Module listerner not configured");
    // These two texts differ only in the case of the first letter yet give 1000 and 3002, so the
    // lookup has to stay case-sensitive.
    EXPECT_EQ(stringToErrorCode("screen is full"), 1000);
    EXPECT_EQ(stringToErrorCode("Screen is full"), 3002);
    EXPECT_EQ(stringToContentType("video"), 1);
    EXPECT_EQ(stringToContentType("audio/video"), 0);
    EXPECT_EQ(stringToEnableState("enabled"), 1);
    // Unknown and empty names both fall back to AT_NULL; AT_INVALID comes from the literal name
    // "invalid".
    EXPECT_EQ(stringToAuthenticationType("DCA"), AT_NULL);
    EXPECT_EQ(stringToAuthenticationType(""), AT_NULL);
    EXPECT_EQ(stringToAuthenticationType("invalid"), AT_INVALID);
    EXPECT_EQ(stringToPinType(""), PIN_NUMERIC);
    EXPECT_EQ(stringToTouchType(""), TT_MOVE);
    EXPECT_EQ(touchTypeToString(4), "");
    EXPECT_EQ(stringToAudioFormat("opus"), 5);
    EXPECT_EQ(stringToAudioFormat("Classic"), 4);
    EXPECT_EQ(mimeTypeToString(7), "Invalid");
    EXPECT_EQ(moduleToString(11), "");
    EXPECT_EQ(moduleToString(9), "extended");
    EXPECT_EQ(streamContentTypeToString(5), "content");
    EXPECT_EQ(layoutOptionToString(6), "");
    EXPECT_EQ(moduleTypeFromMethod("authentication.authenticationVerify"), MT_AUTHENTICATION);
    // A method name without a dot is taken whole as the module name.
    EXPECT_EQ(moduleTypeFromMethod("protocol"), MT_PROTOCOL);
    EXPECT_EQ(moduleTypeFromMethod("extended.x"), MT_EXTENDED);
    // The "product" prefix shares MT_EXTENDED with "extended".
    EXPECT_EQ(moduleTypeFromMethod("product.x"), MT_EXTENDED);
}

TEST(Versions, TextFormsAndOrdering)
{
    EXPECT_EQ(versionToString(Version(1, 12)), "1.12");
    // The third component is dropped, so "1.2.3" equals 1.2.
    EXPECT_EQ(versionFromString("1.2.3"), Version(1, 2));
    EXPECT_THROW(versionFromString("1"), std::invalid_argument);
    EXPECT_THROW(versionFromString("2.x"), std::invalid_argument);
    // Digits too large for the number type raise out_of_range, unlike the malformed texts above,
    // so callers have two exception types to handle.
    EXPECT_THROW(versionFromString("99999999999.1"), std::out_of_range);
    // Components compare as numbers; as text, "1.10" would sort before "1.9".
    EXPECT_LT(Version(1, 9), Version(1, 10));
    EXPECT_EQ(HIGHEST_PROTOCOL_VERSION, Version(1, 12));
}

TEST(Exceptions, MessagesAndDetailedMessages)
{
    InvalidParameterError invalid(0, "supportedProtocols", "1.13", "file.cpp", "ns::f", 77);
    EXPECT_EQ(invalid.getMessage(), "Received wrong value for parameter: supportedProtocols, value: 1.13");
    EXPECT_STREQ(invalid.what(), "Received wrong value for parameter: supportedProtocols, value: 1.13");
    EXPECT_EQ(invalid.getDetailedMessage(),
              "Received wrong value for parameter: supportedProtocols, value: 1.13. [file.cpp::ns::f:77]");

    Exception endsWithStop("Done.", "f", "g", 0);
    EXPECT_EQ(endsWithStop.getDetailedMessage(), "Done.");

    ResourceBufferError buffer(4, std::vector<char>(10), "f", "g", 3);
    EXPECT_EQ(buffer.getMessage(), "Received Binary buffer with size: 10. ");
    EXPECT_EQ(buffer.getDetailedMessage(), "Received Binary buffer with size: 10. . [f::g:3]");

    JsonRpcException notification(-32604, "f", "g", 1);
    EXPECT_EQ(notification.getMessage(), "code-32604 : The JSON sent is not a valid JSON-RPC Notification object");
    EXPECT_EQ(notification.getCodeText(), "The JSON sent is not a valid JSON-RPC Notification object");
    // An unknown code leaves the text empty but keeps the separator; the minus sign belongs to the
    // number.
    EXPECT_EQ(JsonRpcException(-1, "f", "g", 1).getMessage(), "code-1 : ");
    EXPECT_EQ(JsonRpcException(std::string("plain"), "f", "g", 1).getCode(), 0);

    EXPECT_EQ(ListenerNotConfiguredError(0, "more", "f", "g", 1).getMessage(),
              "Listener is not configured for the module. more");
    EXPECT_EQ(InvalidOperationError(2, "x", "f", "g", 1).getMessage(), "Invalid operation: x performed");
}

TEST(JsonUtils, TypedGettersAndBigEndian)
{
    Json::Value object(Json::objectValue);
    object["negative"] = -1;
    object["text"] = "t";
    object["real"] = 5.0;
    // A real with a whole value counts as an unsigned integer.
    EXPECT_EQ(getUIntFromJson(object, "real"), 5u);
    // A negative number, two wrong types and a missing key must all surface as the same exception
    // type, carrying module 3.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { getUIntFromJson(object, "negative"); },
             [&] { getIntFromJson(object, "text"); },
             [&] { getStringFromJson(object, "missing"); },
             [&] { getBoolFromJson(object, "text"); },
         }) {
        try {
            call();
            ADD_FAILURE() << "expected ParameterNotConfiguredError";
        } catch (const ParameterNotConfiguredError& e) {
            EXPECT_EQ(e.getModule(), 3);
            EXPECT_NE(e.getMessage().find("Mandatory parameter: "), std::string::npos);
        }
    }
    char bytes[4];
    writeUInt32BigEndian(0x01020304u, bytes);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(readUInt32BigEndian(bytes), 0x01020304u);
    // Both bytes have the top bit set, so they are negative where char is signed, and the value
    // must still read back as 65534.
    writeUInt16BigEndian(0xfffe, bytes);
    EXPECT_EQ(readUInt16BigEndian(bytes), 0xfffe);
}
