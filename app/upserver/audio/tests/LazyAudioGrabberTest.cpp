// The lazy grabber in front of a recording grabber: when the real grabber starts, pauses and
// resumes for each order of the session's wishes and the two conditions.
#include "upserver/audio/LazyAudioGrabber.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A fake grabber writes each command it receives as text into a list owned by the test, and the
// lazy grabber under test sits in front of it. Table rows replay sequences of session wishes and
// condition changes, then compare the whole list, so an extra, missing or reordered call fails. A
// separate test checks that settings and queries pass through, and counts how often the
// speakerphone predicate is asked.
class RecordingGrabber : public upserver::AudioGrabber {
public:
    // The list is borrowed, as the lazy grabber takes ownership of this object; the test must
    // declare the list first so that it lives longer.
    explicit RecordingGrabber(std::vector<std::string>* calls) : m_calls(calls) {}
    void setAudioGrabberParameters(const QString& e, const QString& a) override
    {
        add("keys " + e.toStdString() + " " + a.toStdString());
    }
    // The queries return fixed values and are not recorded, so the list holds commands and
    // settings alone.
    upserver::AudioGrabberFormat getAudioFormat() override { return {1, 22050, 1, EDSCommon::LPCM}; }
    void setAudioGrabberPaused(bool paused) override { add(paused ? "paused" : "unpaused"); }
    bool isAudioAvailable() override { return true; }
    int64_t getConnectTimeout() override { return 60000; }
    void setTcpStreamingParameters(const QString& host, EDSConnectionClient*) override { add("tcp " + host.toStdString()); }
    void setDescriptor(const QString& d) override { add("descriptor " + d.toStdString()); }
    void startGrabbing() override { add("start"); }
    void pauseGrabbing() override { add("pause"); }
    void resumeGrabbing() override { add("resume"); }

private:
    void add(const std::string& call) { m_calls->push_back(call); }
    std::vector<std::string>* m_calls;
};

// Steps are keys of the map in the test body, and calls are what the real grabber must have
// received, in order. The name becomes part of the test's name, so it has to be unique and made of
// letters and digits.
struct Row {
    const char* name;
    bool speakerphoneIsDefault;
    std::vector<std::string> steps;
    std::vector<std::string> calls;
};

class LazyGrabber : public ::testing::TestWithParam<Row> {};

TEST_P(LazyGrabber, DrivesTheRealGrabber)
{
    const Row& row = GetParam();
    std::vector<std::string> calls;
    // The predicate stands for the question whether the speakerphone is the default playback
    // device, with one fixed answer per row.
    upserver::LazyAudioGrabber lazy(std::make_unique<RecordingGrabber>(&calls), [&] { return row.speakerphoneIsDefault; });
    const std::map<std::string, std::function<void()>> steps = {
        {"start", [&] { lazy.startGrabbing(); }},
        {"resume", [&] { lazy.resumeGrabbing(); }},
        {"pause", [&] { lazy.pauseGrabbing(); }},
        {"baseunit off", [&] { lazy.setAudioEnabledOnBaseUnit(false); }},
        {"baseunit on", [&] { lazy.setAudioEnabledOnBaseUnit(true); }},
        {"roomdock on", [&] { lazy.setAppbasedRoomdockStared(true); }},
        {"roomdock off", [&] { lazy.setAppbasedRoomdockStared(false); }},
    };
    // Using at() makes a misspelt step throw instead of being skipped silently.
    for (const std::string& step : row.steps)
        steps.at(step)();
    EXPECT_EQ(calls, row.calls);
}

// Wishes made while sound is not allowed are remembered: start and resume with the Base Unit off
// reach the real grabber only at "baseunit on", as start then resume. A pause made meanwhile is
// remembered too, so allowing sound again brings no resume. A start that was held back comes out
// as start, whereas a running grabber stopped by a condition gets pause and later resume.
INSTANTIATE_TEST_SUITE_P(
    Orders, LazyGrabber,
    ::testing::Values(
        Row{"StartBeforeAnyAudioNewsStarts", false, {"start"}, {"start"}},
        Row{"DisabledThenEnabledStartsNotResumes", false, {"baseunit off", "start", "baseunit on"}, {"start"}},
        Row{"RunningDisabledEnabledPausesAndResumes", false, {"start", "baseunit off", "baseunit on"},
            {"start", "pause", "resume"}},
        Row{"RoomDockWithOtherPlaybackDeviceChangesNothing", false, {"start", "roomdock on", "roomdock off"}, {"start"}},
        Row{"RoomDockWithSpeakerphonePausesUntilItEnds", true, {"start", "roomdock on", "roomdock off"},
            {"start", "pause", "resume"}},
        Row{"PauseWhileNotAllowedOnlyRecords", false, {"start", "baseunit off", "pause", "baseunit on"},
            {"start", "pause"}},
        Row{"PauseOfANeverStartedGrabberDoesNothing", false, {"pause", "pause"}, {}},
        Row{"ResumeAfterPause", false, {"start", "pause", "resume", "resume"}, {"start", "pause", "resume"}},
        // The real grabber's start builds a paused chain: a resume right after it must reach it.
        Row{"StartThenResumeLetsTheSoundFlow", false, {"start", "resume", "resume"}, {"start", "resume"}},
        Row{"ResumeWhileNotAllowedStartsAndResumesLater", false, {"baseunit off", "start", "resume", "baseunit on"},
            {"start", "resume"}},
        Row{"DisabledWhileResumedPausesThenResumes", false, {"start", "resume", "baseunit off", "baseunit on"},
            {"start", "resume", "pause", "resume"}},
        Row{"RepeatedValuesChangeNothing", false, {"start", "baseunit on", "roomdock off", "baseunit off", "baseunit off"},
            {"start", "pause"}}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The instantiated table runs as Orders/LazyGrabber, so this plain test with the suite name
// LazyGrabber does not clash with it.
TEST(LazyGrabber, PassesSettingsThroughAndAsksThePredicateOnlyWhileTheRoomDockPlays)
{
    std::vector<std::string> calls;
    int asked = 0;
    // Counts the questions and answers false, so the room dock never stops the sound here.
    upserver::LazyAudioGrabber lazy(std::make_unique<RecordingGrabber>(&calls), [&] {
        ++asked;
        return false;
    });
    lazy.setAudioEnabledOnBaseUnit(false); // settings pass through whatever the state
    lazy.setDescriptor("session");
    lazy.setTcpStreamingParameters("127.0.0.1", nullptr);
    lazy.setAudioGrabberParameters("e", "a");
    lazy.setAudioGrabberPaused(true);
    EXPECT_EQ(lazy.getConnectTimeout(), 60000);
    EXPECT_TRUE(lazy.isAudioAvailable());
    EXPECT_EQ(lazy.getAudioFormat().audioFormat, EDSCommon::LPCM);
    // Switching the Base Unit's audio off left no entry, because a grabber that was never started
    // needs no pause.
    EXPECT_EQ(calls, (std::vector<std::string>{"descriptor session", "tcp 127.0.0.1", "keys e a", "paused"}));
    lazy.setAudioEnabledOnBaseUnit(true);
    lazy.startGrabbing();
    // With the room dock off the answer could not matter, so enabling and starting do not ask.
    EXPECT_EQ(asked, 0);
    lazy.setAppbasedRoomdockStared(true);
    lazy.setAppbasedRoomdockStared(true);
    lazy.resumeGrabbing();
    // The first room dock change asks once, its repetition not at all, and the resume asks again:
    // two in total. A cached answer would miss a change of playback device in between.
    EXPECT_EQ(asked, 2) << "once per evaluation, never cached, not for a repeated value";
}

} // namespace
