// The extended desktop driver wrappers over the simulated drivers: the factory, the monitor description
// against an independent packing, the IDDCx wrapper's flow through the service API, the WDDM wrapper's
// adapter search and plug, and the wrappers' log lines.
#include "edswindowsdriver/DNSDeviceControl.h"
#include "edswindowsdriver/ExtendedDesktopDisplayInstance.h"
#include "edswindowsdriver/ExtendedDesktopDriverInterface.h"
#include "edswindowsdriver/MonitorDescription.h"
#include "edswindowsdriver/WindowsDriverLogger.h"

#include <eds/v3idu/ALApiHighLevel.h>
#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>
#include <virtualdisplay/SimulatedHookDriver.h>
#include <virtualdisplay/SimulatedIddCxDriver.h>

#include <gtest/gtest.h>

#include <stdexcept>

using platform::virtualdisplay::SimulatedHookDriver;
using platform::virtualdisplay::SimulatedIddCxDriver;

namespace {

// Two lower-case digits per byte, high half first, so the text compares directly with Python's
// bytes.hex(): 0x3C gives "3c", and an empty vector gives an empty string.
std::string hex(const std::vector<uint8_t>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Lets Python's struct module pack the expected record, so the check shares no code with the
// packing under test. The expression must evaluate to bytes. A non-zero exit is recorded as a
// failure but does not stop the helper.
std::string pythonHex(const std::string& expression)
{
    const auto r = testsupport::runProcess("/usr/bin/python3", {"-c", "import struct\nprint((" + expression + ").hex())"});
    EXPECT_EQ(r.exitCode, 0) << r.error;
    // print ends its output with a newline, which is dropped here. For empty output size() - 1
    // wraps to the largest size_t, and substr then returns an empty string.
    return r.output.substr(0, r.output.size() - 1);
}

// The wrapper takes a plain function pointer, which cannot capture a local object, so the test
// hands over its API object through this variable. It must be set before the wrapper first calls
// testApi.
ALApiHighLevel* g_api = nullptr;
Iv3DDKApi* testApi()
{
    return g_api;
}

} // namespace

TEST(DriverWrappers, FactoryAndMonitorDescriptions)
{
    EXPECT_NE(std::dynamic_pointer_cast<ExtendedDesktopDriverWDDM>(ExtendedDesktopDriverInterface::create("WDDM")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ExtendedDesktopDriverIDDCx>(ExtendedDesktopDriverInterface::create("IDDCx")), nullptr);
    // The name is matched case-sensitively. ADD_FAILURE covers the case in which create returns
    // without throwing.
    try {
        ExtendedDesktopDriverInterface::create("wddm");
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid driver name");
    }

    ExtendedDesktopDisplayInstance one({1920, 1080}, {});
    void* record = nullptr;
    int32_t size = 0;
    // Marker values that make a write to either output visible in the checks below. The pointer is
    // only compared and must not be dereferenced.
    void* edid = reinterpret_cast<void*>(0x1);
    int32_t edidSize = 77;
    ASSERT_TRUE(one.GetMonitorDescription(&record, &size, &edid, &edidSize));
    EXPECT_EQ(edid, reinterpret_cast<void*>(0x1)); // left untouched
    EXPECT_EQ(edidSize, 77);
    const auto* p = static_cast<const uint8_t*>(record);
    // Word 1 stays 0: the plugging thread writes the monitor index there.
    EXPECT_EQ(hex(std::vector<uint8_t>(p, p + size)),
              pythonHex("struct.pack('<5I', 0, 0, 0, 0, 1) + struct.pack('<4I', 1920, 1080, 0, 60)"));

    // The main resolution becomes mode 0 and the fallback mode 1, so the record has 20 + 2 x 16 =
    // 52 bytes. From the next call on, record points into the storage of this second instance.
    ExtendedDesktopDisplayInstance two({2560, 1440}, {{1920, 1080}});
    ASSERT_TRUE(two.GetMonitorDescription(&record, &size, &edid, &edidSize));
    p = static_cast<const uint8_t*>(record);
    EXPECT_EQ(hex(std::vector<uint8_t>(p, p + size)),
              pythonHex("struct.pack('<5I', 0, 0, 0, 0, 2) + struct.pack('<8I', 2560, 1440, 0, 60, 1920, 1080, 0, 60)"));
    EXPECT_EQ(two.MonitorIdentifierGet(), "{f96f69ea-bede-4201-9308-3e48f1fb9447}");
    EXPECT_FALSE(two.OnFrameBufferInactive(1));
}

TEST(DriverWrappers, IddcxWrapperPlugsThroughTheServiceApiAndRemoves)
{
    testsupport::LogCapture::instance().clear();
    // Built without an API getter and used without loadDriver, so create has to refuse. The at(0)
    // below throws, and so fails the test, when the expected line was not logged.
    ExtendedDesktopDriverIDDCx early;
    EXPECT_FALSE(early.createExtendedDesktop({1920, 1080}, {}));
    EXPECT_EQ(testsupport::LogCapture::instance().matching("Ext Desktop Driver - IDDCx - API unavailable!").at(0).first,
              lol::Error);

    auto driver = std::make_shared<SimulatedIddCxDriver>();
    ALApiHighLevel api;
    g_api = &api;
    ExtendedDesktopDriverIDDCx wrapper(&testApi);
    EXPECT_FALSE(wrapper.loadDriver()); // no driver installed
    EXPECT_EQ(testsupport::LogCapture::instance().count("Ext Desktop Driver - IDDCx - Failed to initialize API."), 1);
    // The same wrapper is tried again on purpose: a failed loadDriver must leave it usable once a
    // driver is there.
    driver->install();
    ASSERT_TRUE(wrapper.loadDriver());
    ASSERT_TRUE(wrapper.createExtendedDesktop({1920, 1080}, {{1280, 720}}));
    EXPECT_EQ(driver->pluggedIndexes(), (std::vector<uint32_t>{0}));
    // One main and one fallback mode: 20 + 2 x 16 = 52 bytes.
    EXPECT_EQ(driver->plugRecord(0).size(), 52u);
    wrapper.removeExtendedDesktop();
    EXPECT_TRUE(driver->pluggedIndexes().empty());

    // A failed plug tears the API down; the next create initialises again.
    driver->failRequest(0x224082, 31);
    EXPECT_FALSE(wrapper.createExtendedDesktop({1920, 1080}, {}));
    EXPECT_EQ(testsupport::LogCapture::instance().count("Ext Desktop Driver - IDDCx - Failed to plug monitor!"), 1);
    // Code 0 withdraws the injected failure. The test does not call loadDriver again, so the
    // create below has to bring the API back by itself.
    driver->failRequest(0x224082, 0);
    EXPECT_TRUE(wrapper.createExtendedDesktop({1920, 1080}, {}));
    wrapper.removeExtendedDesktop();
    driver->uninstall();
    g_api = nullptr;
}

TEST(DriverWrappers, WddmWrapperFindsTheAdapterAndFallsBack)
{
    // The checks below count exact numbers of log lines, so lines left by earlier tests must go
    // first.
    testsupport::LogCapture::instance().clear();
    ExtendedDesktopDriverWDDM absent;
    EXPECT_FALSE(absent.loadDriver());
    EXPECT_EQ(testsupport::LogCapture::instance().count(
                  "Ext Desktop Driver - WDDM - Initialization returned The system cannot find the file specified. (Error code 2)"),
              1);

    // Sixteen inactive adapters and more: the search stops at 16.
    auto none = std::make_shared<SimulatedHookDriver>(std::vector<bool>(20, false));
    none->install();
    ExtendedDesktopDriverWDDM bounded;
    // Loading succeeds although no adapter is active, because the search for one belongs to
    // createExtendedDesktop.
    ASSERT_TRUE(bounded.loadDriver());
    EXPECT_FALSE(bounded.createExtendedDesktop({1920, 1080}, {}));
    // Only adapters 0 to 15 are asked, and no plug request follows a search without a result, so
    // the driver sees exactly kMaxAdapters requests.
    EXPECT_EQ(none->requests().size(), 16u);
    EXPECT_EQ(testsupport::LogCapture::instance().count("Ext Desktop Driver - WDDM - Could not find any active adapter"), 1);
    none->uninstall();

    auto hook = std::make_shared<SimulatedHookDriver>(std::vector<bool>{false, true});
    hook->install();
    hook->preplug(1, 0, 1920, 1080); // the driver has it already: 183 counts as plugged
    ExtendedDesktopDriverWDDM wrapper;
    ASSERT_TRUE(wrapper.loadDriver());
    EXPECT_TRUE(wrapper.createExtendedDesktop({1920, 1080}, {{1280, 720}}));
    // Adapter 0 is inactive, so the search settles on index 1. The line names the main resolution,
    // not the fallback.
    EXPECT_EQ(testsupport::LogCapture::instance().count("Ext Desktop Driver - WDDM - Plugged in monitor (index 1; resolution 1920x1080)"), 1);
    hook->uninstall();

    // The object is made while the hook driver is uninstalled and still opens after the
    // installation: the device is looked up in Create, not in the constructor.
    DNSDeviceControl device("\\\\.\\v3IDUHookCtrlTolvi");
    hook->install();
    EXPECT_TRUE(device.Create());
    EXPECT_FALSE(device.Create()); // open already
    EXPECT_EQ(device.status(), "Open.");
    EXPECT_TRUE(device.Destroy());
    // A second Destroy reports false and logs one line, which the count below pins down.
    EXPECT_FALSE(device.Destroy());
    EXPECT_EQ(testsupport::LogCapture::instance().count("[Destroy] Device already closed!"), 1);
    hook->uninstall();
}

TEST(DriverWrappers, LoggerNamesClassAndMethod)
{
    using windowsdriver::logging::LoggerImpl;
    // Without a match the whole text stands in the class position and the method stays empty,
    // which leaves the trailing "::".
    EXPECT_EQ(LoggerImpl::classAndMethod("noSignature"), "noSignature::");
    EXPECT_EQ(LoggerImpl::classAndMethod("virtual bool ExtendedDesktopDriverWDDM::createExtendedDesktop(const int&)"),
              "ExtendedDesktopDriverWDDM::createExtendedDesktop");
    // A free function has no class part, so the result begins with "::".
    EXPECT_EQ(LoggerImpl::classAndMethod("void setResolutionAtIndex(int)"), "::setResolutionAtIndex");
    testsupport::LogCapture::instance().clear();
    // The directory is cut from the backslash path, leaving only the file name in the line.
    LoggerImpl().debug("C:\\src\\Driver.cpp", 12, "bool A::b(int)", "hello");
    EXPECT_EQ(testsupport::LogCapture::instance().count("Driver.cpp:12 [A::b] hello"), 1);
}
