#pragma once
// The hostile Base Unit's messages, for PeerOptions::rewriteOutgoing and ::afterNotification: what
// a longer run against the client sent that cost it time or memory. Each script keeps the session
// itself going (the notification still comes, the real display is still the first), so what the
// client makes of the junk is what is measured.
#include "PeerRewrite.h"

#include <string>
#include <vector>

namespace baseunitpeer {
namespace hostile {

inline std::string repeated(const std::string& piece, size_t bytes)
{
    std::string out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes)
        out += piece;
    return out;
}

inline std::string jsonText(const Json::Value& value)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

// The 0.9 MB room name (words between control characters, an escape sequence, a bidi override and
// an isolate), a 100 kB version and the address 999.999.999.999 in "lumaportal.baseUnitNotification".
inline std::string hugeRoomName()
{
    return repeated("Hostile\x01 Room\x1b[7m \xE2\x80\xAE" "desrever\xE2\x81\xA6 \xC3\xA9t\xC3\xA9 ", 900000);
}

inline std::function<std::string(const std::string&)> hugeNotification()
{
    return rewrite(method("lumaportal.baseUnitNotification"), [](Json::Value& m) {
        m["params"]["roomName"] = hugeRoomName();
        m["params"]["baseUnitVersion"] = repeated("01.20.", 100000);
        m["params"]["wiredIPAddress"] = "999.999.999.999";
    });
}

// A receiver notification whose display list goes on for 10,000 entries after the real one.
inline std::function<std::string(const std::string&)> tenThousandDisplays()
{
    return rewrite(method("compositor.receiverNotification"), [](Json::Value& m) {
        Json::Value& displays = m["params"]["displays"];
        if (!displays.isArray())
            displays = Json::Value(Json::arrayValue);
        for (int i = 1; displays.size() < 10000; ++i) {
            Json::Value display;
            display["displayID"] = "junk-" + std::to_string(i);
            display["name"] = "Junk";
            display["positionX"] = i;
            display["positionY"] = 0;
            display["width"] = 1920;
            display["height"] = 1080;
            displays.append(display);
        }
    });
}

// Once the client is ready: a set-up of 1,000 modules, a message of 1 MB, closed modules, a source
// set-up and a source state of junk.
inline std::vector<std::string> junkAfterReady()
{
    std::vector<std::string> texts;
    Json::Value setup;
    setup["jsonrpc"] = "2.0";
    setup["id"] = 9001;
    setup["method"] = "base.setupModules";
    for (int i = 0; i < 1000; ++i) {
        Json::Value entry;
        entry["name"] = i % 2 ? "compositor" : "x-junk-" + std::to_string(i);
        setup["params"].append(entry);
    }
    texts.push_back(jsonText(setup));
    Json::Value show;
    show["jsonrpc"] = "2.0";
    show["id"] = 9002;
    show["method"] = "base.showMessage";
    show["params"]["message"] = repeated("Message\x07\x1b[2J \xE2\x80\xAE" "txet\n", 1000000);
    show["params"]["title"] = repeated("Title ", 10000);
    show["params"]["level"] = "warning";
    texts.push_back(jsonText(show));
    texts.push_back(R"({"jsonrpc":"2.0","method":"base.closedModulesNotification","params":[1,"x",{"name":7},)"
                    R"({"name":"compositor","roles":"client"},{"name":"nothing","roles":[[]]}]})");
    texts.push_back(R"({"jsonrpc":"2.0","id":9003,"method":"compositor.requestSetupSource","params":{"sharedSourceID":)" +
                    jsonText(Json::Value(repeated("s", 100000))) + "}}");
    texts.push_back(R"({"jsonrpc":"2.0","method":"compositor.sourceStateNotification","params":{"sourceID":[],)"
                    R"("sourceState":{"x":1}}})");
    texts.push_back(R"({"jsonrpc":"2.0","method":"compositor.sourceStateNotification","params":"junk"})");
    return texts;
}

// Whiteboard offers of a Base Unit that will not stop (played once the client can take files): an
// offer whose id is 120 kB of "../", one with a 0.6 MB title of control and bidi characters (its file is
// sent), then 50 offers of files that are never sent.
struct FileOffer {
    std::string id, title, description;
    bool sent;
};

inline std::vector<FileOffer> hostileFileOffers()
{
    std::vector<FileOffer> offers;
    offers.push_back({repeated("../", 120000), "Whiteboard", "notes", true});
    offers.push_back({"wb-title", repeated("Title\x1b[2J \xE2\x80\xAE" "draob\x07 ", 600000), repeated("D", 100000), true});
    for (int i = 1; i <= 50; ++i)
        offers.push_back({"wb-junk-" + std::to_string(i), "Junk", "never sent", false});
    return offers;
}

} // namespace hostile
} // namespace baseunitpeer
