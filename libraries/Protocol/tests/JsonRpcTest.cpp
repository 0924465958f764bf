#include <unifiedprotocol/Exceptions.h>
#include <unifiedprotocol/JsonRpcGenerator.h>
#include <unifiedprotocol/JsonRpcID.h>
#include <unifiedprotocol/JsonRpcMessage.h>
#include <unifiedprotocol/JsonRpcParser.h>

#include <json/value.h>

#include <gtest/gtest.h>

using namespace unifiedprotocol;

namespace {

JsonRpcMessage parse(const std::string& text)
{
    JsonRpcMessage message;
    JsonRpcParser::stringToJson(text, message);
    return message;
}

std::string parseFailure(const std::string& text)
{
    try {
        parse(text);
    } catch (const JsonRpcException& e) {
        return e.getMessage();
    }
    return "<no exception>";
}

std::string writeFailure(const JsonRpcMessage& message)
{
    try {
        JsonRpcGenerator::jsonToString(message);
    } catch (const JsonRpcException& e) {
        return e.getMessage();
    }
    return "<no exception>";
}

JsonRpcMessage make(int type, const std::string& method, JsonRpcID id = JsonRpcID())
{
    JsonRpcMessage message;
    message.setType(type);
    message.setMethod(method);
    message.setId(std::move(id));
    return message;
}

} // namespace

TEST(JsonRpcParser, IdentifierKindsFollowTheNumberRanges)
{
    struct Row {
        std::string id;
        JsonRpcIdType kind;
    };
    const Row rows[] = {
        {"7", ID_INT},
        {"7.0", ID_INT},
        {"3000000000", ID_UINT},
        {"-3000000000", ID_INT64},
        {"10000000000000000000", ID_UINT64},
        {"\"abc\"", ID_STRING},
        {"null", ID_NULL},
    };
    for (const auto& row : rows) {
        const JsonRpcMessage message = parse(R"({"jsonrpc":"2.0","id":)" + row.id + R"(,"result":{}})");
        EXPECT_EQ(message.id().getType(), row.kind) << row.id;
    }
    EXPECT_TRUE(parse(R"({"jsonrpc":"2.0","id":7.0,"result":1})").id() == 7);
    EXPECT_TRUE(parse(R"({"jsonrpc":"2.0","id":3000000000,"result":1})").id() == 3000000000u);
    EXPECT_TRUE(parse(R"({"jsonrpc":"2.0","id":-3000000000,"result":1})").id() == int64_t(-3000000000LL));
    EXPECT_TRUE(parse(R"({"jsonrpc":"2.0","id":10000000000000000000,"result":1})").id() ==
                uint64_t(10000000000000000000ULL));
}

TEST(JsonRpcParser, ReaderFailuresCarryTheirExactTexts)
{
    const std::pair<std::string, std::string> rows[] = {
        {R"({"jsonrpc":"2.0","id":1.5,"result":1})", "code-32603 :  :: invalid id received"},
        {R"({"jsonrpc":"2.0","id":true,"result":1})", "code-32603 :  :: invalid id received"},
        {R"({"jsonrpc":"2.0","id":[1],"result":1})", "code-32603 :  :: invalid id received"},
        {"", "code-32700 : The JSON-Object is not JSON-Valid :: string is empty"},
        {"{not json", "code-32700 : The JSON-Object is not JSON-Valid"},
        {R"([1,2])", "code-32603 :  :: Json Rpc Version is not valid"},
        {R"({"jsonrpc":2.0,"id":1,"result":1})", "code-32603 :  :: Json Rpc Version is not valid"},
        {R"({"jsonrpc":"2.0 ","id":1,"result":1})", "code-32603 :  :: Json Rpc Version is not valid"},
        {R"({"jsonrpc":"2.0"})", "code-32603 :  :: Invalid Packet"},
        {R"({"jsonrpc":"2.0","method":null})", "code-32603 :  :: Invalid Packet"},
        {R"({"jsonrpc":"2.0","id":1,"result":1,"error":{}})",
         "code-32605 : The JSON sent is not a valid JSON-RPC Response object :: error and result can't be set at same time"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(parseFailure(row.first), row.second) << row.first;
}

TEST(JsonRpcParser, MessageKinds)
{
    JsonRpcMessage request = parse(R"({"jsonrpc":"2.0","id":null,"method":"a.b","params":{"x":1}})");
    EXPECT_EQ(request.getType(), RPC_REQUEST);
    EXPECT_TRUE(request.id().isNull());
    EXPECT_EQ(request.params()["x"].asInt(), 1);
    EXPECT_EQ(parse(R"({"jsonrpc":"2.0","method":"a.b"})").getType(), RPC_NOTIFICATION);
    // "method": null with an id makes it a response; a response without result and error stays type 0.
    EXPECT_EQ(parse(R"({"jsonrpc":"2.0","method":null,"id":4})").getType(), RPC_NONE);
    EXPECT_EQ(parse(R"({"jsonrpc":"2.0","id":4,"result":{},"error":null})").getType(), RPC_REPLY);
    EXPECT_EQ(parse(R"({"jsonrpc":"2.0","id":4,"error":{"code":1}})").getType(), RPC_ERROR);
    // A method that is an array makes the JSON library itself throw; callers catch std::exception.
    EXPECT_THROW(parse(R"({"jsonrpc":"2.0","method":[1],"id":1})"), std::exception);
}

TEST(JsonRpcGenerator, WritesSortedCompactTextWithLineFeed)
{
    JsonRpcMessage request = make(RPC_REQUEST, "protocol.connect", JsonRpcID(1));
    request.setParams(Json::Value(Json::objectValue));
    EXPECT_EQ(request.toString(), "{\"id\":1,\"jsonrpc\":\"2.0\",\"method\":\"protocol.connect\",\"params\":{}}\n");

    JsonRpcMessage notification = make(RPC_NOTIFICATION, "a.b", JsonRpcID(5));
    EXPECT_EQ(notification.toString(), "{\"jsonrpc\":\"2.0\",\"method\":\"a.b\"}\n");

    JsonRpcMessage emptyReply = make(RPC_REPLY, "", JsonRpcID(3));
    EXPECT_EQ(emptyReply.toString(), "{\"id\":3,\"jsonrpc\":\"2.0\"}\n");
    EXPECT_EQ(parse(emptyReply.toString()).getType(), RPC_NONE);

    JsonRpcMessage replyWithError = make(RPC_REPLY, "", JsonRpcID("x"));
    Json::Value error(Json::objectValue);
    error["message"] = "m";
    error["code"] = 1u;
    replyWithError.setError(error);
    EXPECT_EQ(replyWithError.toString(), "{\"error\":{\"code\":1,\"message\":\"m\"},\"id\":\"x\",\"jsonrpc\":\"2.0\"}\n");

    EXPECT_EQ(make(RPC_REPLY, "", JsonRpcID(int64_t(-3000000000LL))).toString(),
              "{\"id\":-3000000000,\"jsonrpc\":\"2.0\"}\n");
    EXPECT_EQ(make(RPC_REPLY, "", JsonRpcID(uint64_t(10000000000000000000ULL))).toString(),
              "{\"id\":10000000000000000000,\"jsonrpc\":\"2.0\"}\n");
}

TEST(JsonRpcGenerator, WriterFailuresCarryTheirExactTexts)
{
    JsonRpcMessage both = make(RPC_REPLY, "", JsonRpcID(1));
    both.setResult(Json::Value(1));
    both.setError(Json::Value(2));
    const std::pair<JsonRpcMessage, std::string> rows[] = {
        {make(RPC_NONE, "a.b", JsonRpcID(1)), "code-32700 : The JSON-Object is not JSON-Valid :: Invalid Message Type has set"},
        {make(7, "a.b", JsonRpcID(1)), "code-32700 : The JSON-Object is not JSON-Valid :: Invalid Message Type has set"},
        {make(RPC_REQUEST, "", JsonRpcID(1)),
         "code-32600 : The JSON sent is not a valid JSON-RPC Request object :: method is not set"},
        {make(RPC_REQUEST, "a.b"), "code-32600 : The JSON sent is not a valid JSON-RPC Request object :: Invalid id"},
        {make(RPC_NOTIFICATION, ""), "code-32604 : The JSON sent is not a valid JSON-RPC Notification object"},
        {make(RPC_REPLY, ""),
         "code-32605 : The JSON sent is not a valid JSON-RPC Response object :: id must be number or string"},
        {make(RPC_ERROR, ""),
         "code-32605 : The JSON sent is not a valid JSON-RPC Response object :: id must be number or string"},
        {both, "code-32605 : The JSON sent is not a valid JSON-RPC Response object :: result and error set at same time"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(writeFailure(row.first), row.second);

    // The detailed message adds the origin: file, qualified function and line.
    try {
        JsonRpcGenerator::jsonToString(make(RPC_REQUEST, "", JsonRpcID(1)));
        FAIL();
    } catch (const JsonRpcException& e) {
        const std::string detailed = e.getDetailedMessage();
        EXPECT_EQ(detailed.rfind(e.getMessage() + ". [", 0), 0u) << detailed;
        EXPECT_NE(detailed.find("JsonRpcGenerator.cpp::unifiedprotocol::JsonRpcGenerator::buildRequest:"),
                  std::string::npos)
            << detailed;
        EXPECT_EQ(detailed.back(), ']');
    }
}

TEST(JsonRpcID, OrderingConversionAndEquality)
{
    const std::vector<JsonRpcID> ascending = {JsonRpcID(),
                                              JsonRpcID(-1),
                                              JsonRpcID(0),
                                              JsonRpcID(5),
                                              JsonRpcID(0u),
                                              JsonRpcID(4294967295u),
                                              JsonRpcID(int64_t(-1)),
                                              JsonRpcID(uint64_t(0)),
                                              JsonRpcID(""),
                                              JsonRpcID("a"),
                                              JsonRpcID("ab"),
                                              JsonRpcID("b")};
    for (size_t i = 0; i < ascending.size(); ++i)
        for (size_t j = 0; j < ascending.size(); ++j)
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
    EXPECT_FALSE(JsonRpcID() < JsonRpcID());
    EXPECT_TRUE(JsonRpcID() == JsonRpcID());
    EXPECT_FALSE(JsonRpcID(1) == 1u);
    EXPECT_TRUE(JsonRpcID(std::string("s")) == std::string("s"));

    try {
        JsonRpcID(1).asInt64();
        FAIL() << "no widening";
    } catch (const JsonRpcIdConversionError& e) {
        EXPECT_EQ(e.getMessage(), "Inavlid json Rpc ID coversion from Id type: int to int64");
    }
    EXPECT_EQ(jsonRpcIdTypeToString(JsonRpcID(uint64_t(1))), "uint64");
}
