#include "button/link/ButtonEnumeration.h"

#include <hid/hid.h>
#include <hid/hidapi_exports.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

rawhid::SimulatedHidLink link(const std::string& path, uint16_t vendor, uint16_t product)
{
    rawhid::SimulatedHidLink l;
    l.path = path;
    l.vendorId = vendor;
    l.productId = product;
    return l;
}

struct ExportedLinks {
    explicit ExportedLinks(const std::vector<rawhid::SimulatedHidLink>& links)
    {
        hid::setExportedBackEndFactory([links] { return hid::make_simulated_hid(links); });
        hid_exit();
    }
    ~ExportedLinks()
    {
        hid::setExportedBackEndFactory(nullptr);
        hid_exit();
    }
};

std::vector<std::pair<int, std::string>> entries(const QList<USBDeviceMetaData>& list)
{
    std::vector<std::pair<int, std::string>> out;
    for (const auto& e : list)
        out.emplace_back(e.connectionType, e.devicePath.toStdString());
    return out;
}

} // namespace

TEST(ButtonEnumeration, ClassifiesInterfacesByIdsInEnumerationOrder)
{
    using Entries = std::vector<std::pair<int, std::string>>;
    struct Case {
        const char* name;
        std::vector<rawhid::SimulatedHidLink> links;
        Entries expected;
    };
    const std::vector<Case> cases = {
        {"nothing plugged in", {}, {}},
        {"a Gen3 Button", {link("/s/a", 0x2F4E, 0x0103)}, {{1, "/s/a"}}},
        {"two generations keep their order",
         {link("/s/g4", 0x2F4E, 0x0104), link("/s/kbd", 0x046D, 0x0103), link("/s/g2", 0x2F4E, 0x0102)},
         {{2, "/s/g4"}, {0, "/s/g2"}}},
        {"same vendor, another product is not a Button", {link("/s/x", 0x2F4E, 0x0199)}, {}},
        {"another vendor with a Button's product id", {link("/s/y", 0x1234, 0x0102)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportedLinks exported(c.links);
        EXPECT_EQ(entries(findConnectedButtons(ButtonIds())), c.expected);
    }
}

TEST(ButtonEnumeration, IdsComeFromTheGivenTable)
{
    ButtonIds ids;
    ids.vendorId = 0x1111;
    ids.gen3ProductId = 0x2222;
    ExportedLinks exported({link("/s/default", 0x2F4E, 0x0103), link("/s/custom", 0x1111, 0x2222)});
    EXPECT_EQ(entries(findConnectedButtons(ids)), (std::vector<std::pair<int, std::string>>{{1, "/s/custom"}}));
}

TEST(ButtonEnumeration, TypeNames)
{
    const std::vector<std::pair<int, std::string>> table = {
        {0, "GEN2"}, {1, "GEN3"}, {2, "GEN4"}, {3, "unknown connection type"}, {-1, "unknown connection type"}};
    for (const auto& row : table)
        EXPECT_EQ(buttonConnectionTypeName(row.first), row.second) << row.first;
}

TEST(ButtonEnumeration, MetaDataTravelsInQueuedSignals)
{
    ExportedLinks exported({});
    findConnectedButtons(ButtonIds());
    EXPECT_NE(QMetaType::type("USBDeviceMetaData"), 0);
}
