/*
 * Checks the JSON descriptors of capture sources in both directions and the two factories that
 * turn a type and an id into a source. Written descriptors are compared byte for byte, partly with
 * the output of python3, so key order and spacing count too. The desktop descriptor depends on the
 * display layer, which is global to the process; the test that installs a fake one removes it
 * again at its end.
 */
#include "content_source/ContentSourceFactory.h"
#include "content_source/WindowCapture.h"
#include "content_source/DisplayHelper.h"
#include "content_source/NullContentSource.h"
#include "content_source/ShareWindowInfo.h"
#include "content_source/SourceDescriptor.h"

#include <display/FakeDisplay.h>

#include "testsupport/Process.h"

#include <gtest/gtest.h>

using namespace content_source;

namespace {

// What python3's json.dumps writes with sorted keys and compact separators.
std::string pythonJson(const std::string& dictLiteral)
{
    // The literal is pasted into the Python program as source text, so it has to be valid Python
    // with single-quoted strings.
    const auto r = testsupport::runProcess(
        "/usr/bin/python3",
        {"-c", "import json,sys; sys.stdout.write(json.dumps(" + dictLiteral + ", sort_keys=True, separators=(',',':')))"},
        "", 10000);
    return r.output;
}

} // namespace

TEST(SourceDescriptor, ByteExactAgainstPython)
{
    EXPECT_EQ(defaultDesktopSourceJson().toStdString(), pythonJson("{'sourceType':'Desktop'}"));
    EXPECT_EQ(defaultDesktopSourceJson().size(), 24);
    EXPECT_EQ(makeInitSourceJson().toStdString(), pythonJson("{'sourceType':'Init'}"));
    EXPECT_EQ(makeInitSourceJson().size(), 21);
    EXPECT_EQ(makeWindowSourceJson(263388).toStdString(), pythonJson("{'sourceType':'Window','sourceID':263388}"));
    ShareWindowInfo none;
    EXPECT_EQ(makeWindowSourceJson(none).toStdString(), "{\"sourceID\":0,\"sourceType\":\"Window\"}");
    // This is 2^53 + 1, the first whole number a double can't hold; passing through one would turn
    // the last digit into 2.
    EXPECT_EQ(makeWindowSourceJson(9007199254740993LL).toStdString(),
              pythonJson("{'sourceType':'Window','sourceID':9007199254740993}"));

    auto state = std::make_shared<platform::display::FakeDisplayState>();
    state->devices = {{"\\\\.\\DISPLAY1", "gpu", platform::display::AttachedToDesktop, "", ""},
                      {"\\\\.\\DISPLAY2", "gpu",
                       platform::display::AttachedToDesktop | platform::display::PrimaryDevice, "", ""}};
    helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(state));
    // The id is the position of the primary screen among the devices, counted from 1. Here the
    // second device is the primary one.
    EXPECT_EQ(makeDesktopSourceJson().toStdString(), "{\"sourceID\":2,\"sourceType\":\"Desktop\"}");
    // With no device there is no primary screen, and the id becomes -1.
    state->devices.clear();
    EXPECT_EQ(makeDesktopSourceJson().toStdString(), "{\"sourceID\":-1,\"sourceType\":\"Desktop\"}");
    helper::setDisplay(nullptr);
}

TEST(SourceDescriptor, ReaderTakesNumbersAndDigitStrings)
{
    for (const char* text : {"{\"sourceID\":\"2\",\"sourceType\":\"Desktop\"}", "{\"sourceID\":2,\"sourceType\":\"Desktop\"}"}) {
        const auto d = parseSourceJson(text);
        EXPECT_TRUE(d.valid);
        EXPECT_TRUE(d.hasSourceId);
        EXPECT_EQ(d.sourceId, 2);
        EXPECT_EQ(d.sourceType, "Desktop");
    }
    // A descriptor without an id is still valid, so hasSourceId has to be checked before sourceId
    // is used.
    const auto init = parseSourceJson(makeInitSourceJson());
    EXPECT_FALSE(init.hasSourceId);
    EXPECT_EQ(init.sourceType, "Init");
    // Digits followed by anything else are not taken as a number, not even for their leading part.
    EXPECT_FALSE(parseSourceJson("{\"sourceID\":\"2x\"}").hasSourceId);
    EXPECT_FALSE(parseSourceJson("not json").valid);
}

TEST(ContentSourceFactory, NullSourceForOtherTypes)
{
    for (int type : {0, 3, 4}) {
        // The requested id 5 is not kept: the null source reports type none and id 0, yet callers
        // still get an object and no null pointer.
        auto s = createContentSource(type, 5);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getSourceType(), SourceTypeNone) << type;
        EXPECT_EQ(s->getSourceId(), 0);
        EXPECT_EQ(s->getState(), IContentSource::Lost);
        EXPECT_EQ(s->open(), IContentSource::NotSupported);
        EXPECT_EQ(s->setOutputResolution(10, 10), IContentSource::NotSupported);
        EXPECT_EQ(s->setCropRect(0, 0, 1, 1), IContentSource::NotImplemented);
        EXPECT_EQ(s->getAspectRatioMode(), KeepAspectRatio);
        EXPECT_FALSE(s->getFrame());
    }
    // No screen needs to exist for this: the source is created closed, and nothing opens it here.
    auto desktop = createCaptureSource(1, 2);
    EXPECT_EQ(desktop->getSourceType(), SourceTypeDesktop);
    EXPECT_EQ(desktop->getSourceId(), 2);
    EXPECT_EQ(desktop->getState(), IContentSource::Closed);
    // Windows: the window engine; the media pipeline's factory skips its probe.
    for (bool pipeline : {false, true}) {
        auto window = pipeline ? createCaptureSource(2, 5) : createContentSource(2, 5);
        ASSERT_TRUE(dynamic_cast<WindowCapture*>(window.get()));
        EXPECT_EQ(window->getSourceType(), SourceTypeWindow);
        EXPECT_EQ(window->getSourceId(), 5);
        EXPECT_EQ(window->getState(), IContentSource::Closed);
        // The path differs before opening: the pipeline's source starts at PrintWindow, the other
        // at Probe.
        EXPECT_EQ(dynamic_cast<WindowCapture*>(window.get())->capturePath(),
                  pipeline ? WindowCapture::PrintWindow : WindowCapture::Probe);
    }
}
