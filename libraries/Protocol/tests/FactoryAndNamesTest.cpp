// The module factory's version tables and flags, and the golden list of the feature modules' names.

#include <unifiedprotocol/BaseModule.h>
#include <unifiedprotocol/CompositorModuleClient.h>
#include <unifiedprotocol/CompositorNames.h>
#include <unifiedprotocol/Enumerations.h>
#include <unifiedprotocol/Exceptions.h>
#include <unifiedprotocol/ModerationNames.h>
#include <unifiedprotocol/ModuleFactory.h>
#include <unifiedprotocol/PointerModuleClient.h>
#include <unifiedprotocol/PointerNames.h>
#include <unifiedprotocol/RemoteControlModuleClient.h>
#include <unifiedprotocol/RemoteControlNames.h>
#include <unifiedprotocol/ResourceNames.h>
#include <unifiedprotocol/RoomDockModuleClient.h>
#include <unifiedprotocol/RoomDockModuleServer.h>
#include <unifiedprotocol/RoomDockNames.h>
#include <unifiedprotocol/WhiteBoardModuleServer.h>
#include <unifiedprotocol/WhiteBoardNames.h>
#include <unifiedprotocol_testsupport/FakePlatform.h>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace unifiedprotocol;

TEST(ModuleFactory, VersionTablesAndRoles)
{
    unifiedprotocol_testsupport::FakePlatform platform;
    struct Row {
        int module;
        int role;
        Version version;
        const std::type_info* expected; // null: no module
    };
    const std::vector<Row> rows = {
        {MT_REMOTECONTROL, MR_CLIENT, Version(1, 1), nullptr},
        {MT_REMOTECONTROL, MR_CLIENT, Version(1, 2), &typeid(RemoteControlModuleClient)},
        {MT_ROOMDOCK, MR_SERVER, Version(1, 4), nullptr},
        {MT_ROOMDOCK, MR_SERVER, Version(1, 5), &typeid(RoomDockModuleServer)},
        {MT_WHITEBOARD, MR_SERVER, Version(1, 0), nullptr},
        {MT_WHITEBOARD, MR_SERVER, Version(1, 1), &typeid(WhiteBoardModuleServer)},
        {MT_BASE, MR_CLIENT, Version(1, 0), &typeid(BaseModule)},
        {MT_BASE, MR_SERVER, Version(1, 12), &typeid(BaseModule)},
        {MT_BASE, 2, Version(1, 0), nullptr},
        {MT_POINTER, MR_CLIENT, Version(0, 9), &typeid(PointerModuleClient)}, // below 1.0: the 1.2-1.4 table
        {MT_COMPOSITOR, MR_CLIENT, Version(1, 13), nullptr},
        {MT_AUTHENTICATION, MR_CLIENT, Version(1, 0), nullptr},
        {MT_EXTENDED, MR_CLIENT, Version(1, 0), nullptr},
        {MT_PROTOCOL, MR_SERVER, Version(1, 5), nullptr},
        {11, MR_CLIENT, Version(1, 5), nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.module) + "/" + std::to_string(row.role) + "/" + versionToString(row.version));
        std::unique_ptr<Module> module(createModule(row.module, row.role, row.version, &platform, nullptr));
        if (!row.expected) {
            EXPECT_EQ(module, nullptr);
            continue;
        }
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(typeid(*module), *row.expected);
        EXPECT_EQ(module->getPlatform(), &platform);
    }
}

TEST(ModuleFactory, VersionFlags)
{
    const auto flags = [](bool a, bool b, bool c, bool d) { return ModuleVersionFlags{a, b, c, d}; };
    EXPECT_EQ(compositorFeatures(Version(1, 0)), flags(false, false, false, false));
    EXPECT_EQ(compositorFeatures(Version(1, 4)), flags(true, true, true, false));
    EXPECT_EQ(compositorFeatures(Version(1, 8)), flags(true, true, true, true));
    EXPECT_EQ(roomDockFeatures(Version(1, 5)), flags(false, false, false, false));
    EXPECT_EQ(roomDockFeatures(Version(1, 9)), flags(true, true, true, false));
    EXPECT_EQ(roomDockFeatures(Version(1, 12)), flags(true, true, true, true));
    // The created halves carry the flags of the version they were made for.
    std::unique_ptr<Module> compositor(createModule(MT_COMPOSITOR, MR_CLIENT, Version(1, 4), nullptr, nullptr));
    EXPECT_EQ(dynamic_cast<CompositorModuleClient&>(*compositor).getFeatures(), flags(true, true, true, false));
    std::unique_ptr<Module> roomDock(createModule(MT_ROOMDOCK, MR_CLIENT, Version(1, 7), nullptr, nullptr));
    EXPECT_EQ(dynamic_cast<RoomDockModuleClient&>(*roomDock).getFeatures(), flags(true, true, false, false));
}

// Every name of the seven feature modules, byte for byte, and the JSON-RPC error texts.
TEST(ModuleNames, GoldenList)
{
    const std::vector<std::pair<const char*, const char*>> names = {
#include "ModuleNamesGolden.inc"
    };
    for (const auto& entry : names)
        EXPECT_STREQ(entry.first, entry.second);
    EXPECT_EQ(names.size(), 180u);
    // The trap pair: one letter apart, both kept.
    EXPECT_STRNE(compositornames::SHARED_SOURCES_ID, pointernames::SHAREDSOURCES_ID);
    EXPECT_EQ(streamContentTypeToString(SCT_TALKING_HEADS), "talkingHeads");
    EXPECT_EQ(stringToStreamContentType("talkingHeads"), SCT_TALKING_HEADS);
    EXPECT_EQ(streamContentTypeToString(7), "content");

    const std::vector<std::pair<int, std::string>> errors = {
        {-32600, "The JSON sent is not a valid JSON-RPC Request object"},
        {-32601, "The method being requested is not available on this server"},
        {-32602, "Invalid method parameters (invalid name and/or type) recognised"},
        {-32700, "The JSON-Object is not JSON-Valid"},
        {-32603, ""},
        {-32604, "The JSON sent is not a valid JSON-RPC Notification object"},
        {-32605, "The JSON sent is not a valid JSON-RPC Response object"},
        {-32000, ""},
    };
    for (const auto& entry : errors)
        EXPECT_EQ(jsonRpcErrorCodeToString(entry.first), entry.second) << entry.first;
}
