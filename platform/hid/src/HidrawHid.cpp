/*
 * Finds hidraw nodes through sysfs and opens them as FdDevice. Listing and opening both scan the
 * class directory afresh, so plugged and unplugged devices show at the next call, and ids, usage
 * and report lengths come from sysfs files without opening a node. The sysfs root and the opener
 * can be replaced, which lets a test supply its own tree and descriptors.
 */
#include "hid/hid.h"

#include "FdDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace hid {

namespace {

// A file that cannot be opened gives an empty string, not an error. For uevent, describe then
// finds no HID_ID and drops the node.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One hidraw node as sysfs describes it.
bool describe(const std::string& classDir, const std::string& name, DeviceInfo& info, bool& numbered)
{
    const std::string uevent = readText(classDir + "/" + name + "/device/uevent");
    const size_t at = uevent.find("HID_ID=");
    if (at == std::string::npos)
        return false;
    unsigned bus = 0, vendor = 0, product = 0;
    // The 7 skips "HID_ID=". From "0003:00002F4E:00000103" come bus 3, vendor 0x2F4E and product
    // 0x0103; the ids are cut to 16 bits below.
    if (std::sscanf(uevent.c_str() + at + 7, "%x:%x:%x", &bus, &vendor, &product) != 3)
        return false;
    const std::string descriptor = readText(classDir + "/" + name + "/device/report_descriptor");
    DescriptorSummary summary;
    if (!parseReportDescriptor(reinterpret_cast<const uint8_t*>(descriptor.data()), descriptor.size(), summary))
        return false;
    info.path = "/dev/" + name;
    info.vendorId = uint16_t(vendor);
    info.productId = uint16_t(product);
    info.usagePage = summary.usagePage;
    info.usage = summary.usage;
    info.inputReportLength = summary.inputReportLength;
    info.outputReportLength = summary.outputReportLength;
    numbered = summary.numberedReports;
    return true;
}

class HidrawHid : public Hid {
public:
    HidrawHid(const std::string& root, NodeOpener opener)
        : m_classDir((root.empty() ? std::string("/sys") : root) + "/class/hidraw"), m_open(std::move(opener))
    {
        // An opener returns a descriptor or a negative value. O_CLOEXEC keeps the node from being
        // inherited by programs this process starts.
        if (!m_open)
            m_open = [](const std::string& path) { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); };
    }

    std::vector<DeviceInfo> enumerate() override
    {
        std::vector<DeviceInfo> found;
        for (const auto& entry : scan())
            found.push_back(entry.first);
        return found;
    }

    // cannotOpen is set only when the path is listed but its node does not open; for an unknown
    // path it stays untouched, which is how callers tell the two apart.
    std::unique_ptr<Device> open(const std::string& path, bool* cannotOpen) override
    {
        for (const auto& entry : scan()) {
            if (entry.first.path != path)
                continue;
            const int fd = m_open(path);
            if (fd < 0) {
                if (cannotOpen)
                    *cannotOpen = true;
                return nullptr;
            }
            // entry.second says that reports are numbered; only unnumbered ones need the 0 put in
            // front. The FdDevice takes over fd and closes it.
            return std::make_unique<FdDevice>(fd, entry.first, !entry.second);
        }
        return nullptr;
    }

private:
    // Pairs each node with its numbered flag, which DeviceInfo is not given. A missing class
    // directory gives an empty list, and a node that describe rejects is left out.
    std::vector<std::pair<DeviceInfo, bool>> scan()
    {
        std::vector<std::pair<DeviceInfo, bool>> nodes;
        DIR* dir = ::opendir(m_classDir.c_str());
        if (!dir)
            return nodes;
        std::vector<std::string> names;
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.rfind("hidraw", 0) == 0)
                names.push_back(name);
        }
        ::closedir(dir);
        // hidraw2 before hidraw10.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            // After the common prefix, a shorter name is a smaller number, and names of equal
            // length compare digit by digit. readdir promises no order of its own.
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        for (const std::string& name : names) {
            DeviceInfo info;
            bool numbered = false;
            if (describe(m_classDir, name, info, numbered))
                nodes.emplace_back(info, numbered);
        }
        return nodes;
    }

    std::string m_classDir;
    NodeOpener m_open;
};

} // namespace

std::unique_ptr<Hid> make_hidraw_hid(const std::string& sysfsRoot, NodeOpener openNode)
{
    return std::make_unique<HidrawHid>(sysfsRoot, std::move(openNode));
}

} // namespace hid
