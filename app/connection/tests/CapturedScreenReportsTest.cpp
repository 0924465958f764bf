// Which reports of the captured screen are a loss, on the X server's screens and through the
// desktop's screen cast (Wayland), with and without the connection's own switches of its extension.
#include "connection/CapturedScreenReports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Step {
    enum Kind { Report, Switch } kind;
    int a = 0; // Report: the mode reported; Switch: the capture left
    int b = 0; // Report: where the desktop captures now; Switch: the capture now
};

Step report(int mode, int desktop) { return {Step::Report, mode, desktop}; }
Step switched(int left, int now) { return {Step::Switch, left, now}; }

struct Case {
    std::string name;
    bool followsCast;
    std::vector<Step> steps;
    std::vector<bool> losses; // one for each report, in order
};

} // namespace

TEST(CapturedScreenReports, ALossIsACaptureMovedThatNoSwitchOfTheConnectionExplains)
{
    const std::vector<Case> cases{
        // X11: the media reports every change of the desktop's screens; each is news (the capture
        // follows the X server's screens).
        {"X11, screens changed", false, {report(0, 0), report(0, 0)}, {true, true}},
        // Through the cast: a monitor plugged or taken away leaves the capture on the cast.
        {"cast, monitors plugged and unplugged", true, {report(0, 0), report(0, 0), report(0, 0)}, {false, false, false}},
        // The extension switched on and off by the connection: echoes, on both roads.
        {"X11, extension on and off", false, {switched(0, 1), report(1, 1), report(0, 1), switched(1, 0), report(0, 0)},
         {false, false, false}},
        {"cast, extension on and off", true, {switched(0, 1), report(1, 1), switched(1, 0), report(0, 0), report(0, 0)},
         {false, false, false}},
        // The extension gone by itself (not the connection's switch): the shared extension is lost,
        // through the cast too; after that the capture is on the cast again.
        {"cast, extension gone by itself", true, {switched(0, 1), report(1, 1), report(0, 0), report(0, 0)},
         {false, true, false}},
        {"X11, extension gone by itself", false, {switched(0, 1), report(1, 1), report(0, 0), report(0, 0)},
         {false, true, true}},
        // The desktop moving the capture onto an extension of another program's: news on both.
        {"cast, capture moved by the desktop", true, {report(1, 1), report(0, 0)}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedScreenReports reports([&c] { return c.followsCast; });
        std::vector<bool> losses;
        for (const Step& step : c.steps) {
            if (step.kind == Step::Switch) {
                reports.switched(step.a, step.b);
                continue;
            }
            const int desktop = step.b;
            losses.push_back(reports.isLoss(step.a, [desktop] { return desktop; }));
        }
        EXPECT_EQ(losses, c.losses);
    }
}
