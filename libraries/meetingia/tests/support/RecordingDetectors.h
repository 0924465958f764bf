/*
 * Replaces a monitor's detectors with ones that detect nothing but write their creation, events,
 * resets and destruction to a shared Journal. RecordingFactory builds the set of creators; each
 * detector they make keeps the journal alive and reports under its fixed name. Passes go to a
 * counter instead of the entry list, and a pass is also the point where a test can stop a
 * detector's thread with hold and let it go with release.
 */
#pragma once

#include "Recording.h"

#include <meetingia/MeetingRoomInfo.h>
#include <meetingia/TeamsDetectorUIAutomation.h>
#include <meetingia/UCMonitorEnvironment.h>
#include <ui_automation/EmptyAccessibility.h>

#include <condition_variable>
#include <map>

namespace meetingtest {

// What the recording detectors of one monitor saw, in order: "create <name>", "destroy <name>",
// "reset <name>", "event <name> <type> <window> <cached title>"; passes are counted per name.
// A test can hold every pass of one detector until it releases it.
class Journal {
public:
    void add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(entry);
    }
    std::vector<std::string> entries()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> out;
        out.swap(m_entries);
        return out;
    }
    // Matches by prefix, so "create zoom" also counts "create zoomroom"; end an event prefix with
    // the blank after the name to tell the two apart.
    int count(const std::string& prefix)
    {
        int n = 0;
        for (const std::string& e : entries())
            n += e.rfind(prefix, 0) == 0;
        return n;
    }
    void pass(const std::string& name)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Counted before the wait, so passes() already includes a pass that is being held.
        ++m_passes[name];
        if (name == m_held) {
            m_holding = true;
            m_condition.notify_all();
            // Waiting gives up the mutex, so other detectors go on recording meanwhile. The 20
            // second limit keeps a forgotten release from blocking the thread for good, but m_held
            // stays set and the next pass of that name waits again.
            m_condition.wait_for(lock, std::chrono::seconds(20), [this] { return m_held.empty(); });
            m_holding = false;
        }
    }
    int passes(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A name that has had no pass yet is inserted with 0, which is why this needs the lock and
        // cannot be const.
        return m_passes[name];
    }
    // The next pass of that detector waits until release(); true once it waits.
    bool hold(const std::string& name)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_held = name;
        // False means that no pass arrived within 10 seconds. The name stays held even then, so
        // release() is still needed. Hold one detector at a time, since there is one m_held and
        // one m_holding for the whole journal.
        return m_condition.wait_for(lock, std::chrono::seconds(10), [this] { return m_holding; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held.clear();
        // Both hold and pass wait on this one condition, so all waiters are woken and each checks
        // its own predicate again.
        m_condition.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::vector<std::string> m_entries;
    std::map<std::string, int> m_passes;
    // Name of the detector to stop in pass; empty when none is held.
    std::string m_held;
    bool m_holding = false;
};

// Puts the recording on top of a detector interface, so the same code serves the plain detectors
// and the UI Automation one. Base must be default constructible and declare the overridden methods
// virtual.
template <class Base>
class Recorded : public Base {
public:
    using Type = meetingia::IUCAppDetector::UCDetectionType;
    Recorded(std::shared_ptr<Journal> journal, std::string name, Type type)
        : m_journal(std::move(journal)), m_name(std::move(name)), m_type(type)
    {
        // Uses the members, because the parameters of the same meaning have been moved from by
        // now.
        m_journal->add("create " + m_name);
    }
    ~Recorded() override { m_journal->add("destroy " + m_name); }
    void process() override { m_journal->pass(m_name); }
    void dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info) override
    {
        // Needs a WindowEventImpl and a non-null info, as neither is checked. Type 3 on window 42
        // titled "Call" gives "event teams 3 42 Call" for the detector named teams.
        auto* e = static_cast<system_event::WindowEventImpl*>(event);
        m_journal->add("event " + m_name + " " + std::to_string(e->eventType) + " " + std::to_string(e->hwnd) + " " +
                       info->getWindowName(false));
    }
    Type type() const override { return m_type; }
    void reset() override { m_journal->add("reset " + m_name); }

protected:
    std::shared_ptr<Journal> m_journal;
    std::string m_name;
    Type m_type;
};

using RecordingDetector = Recorded<meetingia::UCDetector>;

// A detector the monitor reports when it stops.
class RecordingRoomDetector : public RecordingDetector, public meetingia::MeetingRoomInfo {
public:
    RecordingRoomDetector(std::shared_ptr<Journal> journal, std::string name, Type type, std::string tool,
                          std::string process)
        : RecordingDetector(std::move(journal), std::move(name), type), m_tool(std::move(tool)),
          m_process(std::move(process))
    {
    }
    std::string detectToolType() const override { return m_tool; }
    std::string processName() const override { return m_process; }

private:
    std::string m_tool, m_process;
};

// A UI Automation Teams detector whose locale the test decides.
class FakeUIADetector : public Recorded<meetingia::TeamsDetectorUIAutomation> {
public:
    FakeUIADetector(std::shared_ptr<Journal> journal, std::string name, Type type, std::atomic<int>* locale,
                    std::atomic<bool>* supported)
        : Recorded(std::move(journal), std::move(name), type), m_locale(locale), m_supported(supported)
    {
    }
    void setAccessibilities(std::shared_ptr<ui_automation::IUIAccessibility> teams1,
                            std::shared_ptr<ui_automation::IUIAccessibility> teams2) override
    {
        // A missing object is written as 0, the same as one that reports version 0: version 1 with
        // no second object gives "accessibilities uia 1 0".
        m_journal->add("accessibilities " + m_name + " " + std::to_string(teams1 ? teams1->getTeamsVersion() : 0) +
                       " " + std::to_string(teams2 ? teams2->getTeamsVersion() : 0));
    }
    int localeCode() const override { return *m_locale; }
    bool isLocaleSupported() override { return *m_supported; }

private:
    // Borrowed from the RecordingFactory, which must outlive the detector. Reading through the
    // pointer on each call lets a test change the answer of a detector that already exists.
    std::atomic<int>* m_locale;
    std::atomic<bool>* m_supported;
};

// An accessibility object that serves one generation (or none: version 0).
class FakeAccessibility : public ui_automation::EmptyAccessibility {
public:
    explicit FakeAccessibility(int version) : m_version(version) {}
    int getTeamsVersion() override { return m_version; }

private:
    int m_version;
};

// Every detector of the monitor records into the journal: webex, zoom (reported as "winapi" with
// "zoom.exe"), teams, uia and popup (UI Automation), template<locale> (reported as "cv" with no
// application), zoomroom.
struct RecordingFactory {
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::atomic<int> uiaLocale{0};
    std::atomic<bool> uiaLocaleSupported{false};

    meetingia::DetectorFactory make()
    {
        using D = meetingia::IUCAppDetector;
        meetingia::DetectorFactory f;
        // The creators hold their own reference to the journal, so it outlives the factory if they
        // do.
        auto j = journal;
        f.webex = [j] { return std::make_unique<RecordingDetector>(j, "webex", D::Webex); };
        f.zoom = [j] { return std::make_unique<RecordingRoomDetector>(j, "zoom", D::Zoom, "winapi", "zoom.exe"); };
        f.teams = [j] { return std::make_unique<RecordingDetector>(j, "teams", D::Teams); };
        f.zoomMeetingRoom = [j] { return std::make_unique<RecordingDetector>(j, "zoomroom", D::ZoomMeetingRoom); };
        f.teamsMeetingRoom = [j](int locale) {
            // The locale is part of the name, so locale 1033 is recorded as "template1033" and
            // each locale can be told apart in the journal.
            return std::make_unique<RecordingRoomDetector>(j, "template" + std::to_string(locale), D::TeamsMeetingRoom,
                                                           "cv", "");
        };
        // This creator and the popup one also capture the factory itself, for the two locale
        // values they share: a change reaches both detectors, and the factory must stay in place
        // while either creator or detector is in use.
        f.teamsMeetingRoomUIAutomation = [this, j] {
            return std::make_unique<FakeUIADetector>(j, "uia", D::TeamsMeetingRoom, &uiaLocale, &uiaLocaleSupported);
        };
        f.teamsPopUpUIAutomation = [this, j] {
            return std::make_unique<FakeUIADetector>(j, "popup", D::TeamsPopUp, &uiaLocale, &uiaLocaleSupported);
        };
        return f;
    }
};

} // namespace meetingtest
