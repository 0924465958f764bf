// The client's second-content wrapper: it forwards, it never owns.
#include "connection/network/SecondContentControl.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Stands in for the implementation behind the wrapper: most calls are appended to one text list,
// so a single comparison checks which calls arrived, their arguments and their order.
class RecordingControl : public upserver::SecondContentControl {
public:
    // The body runs before the members are destroyed, so the flag's pointer is still valid here.
    ~RecordingControl() override { *destroyed = true; }
    void setUsingMixedStreamV2(bool enabled) override { calls << QStringLiteral("mixedV2 %1").arg(enabled); }
    void setSecondContentCapturing(bool enabled) override { calls << QStringLiteral("capturing %1").arg(enabled); }
    void addSecondContentToDisplay(const QString& sourceInfo) override { calls << QStringLiteral("add ") + sourceInfo; }
    void removeSecondContentFromDisplay() override { calls << QStringLiteral("remove"); }
    bool isLayoutAvailable() override { return true; }
    void setLayout(const upserver::ContentLayout& first, const upserver::ContentLayout& second) override
    {
        // Replaces the earlier pair and adds nothing to calls, so a layout has to be checked
        // through this vector.
        layouts = {first, second};
    }
    void setSecondContentCrop(const QRect& crop) override { calls << QStringLiteral("crop %1").arg(crop.width()); }

    QStringList calls;
    std::vector<upserver::ContentLayout> layouts;
    std::shared_ptr<bool> destroyed = std::make_shared<bool>(false);
};

} // namespace

TEST(SecondContentControl, ForwardsLayoutsInOrderAndLeavesTheImplementationAlone)
{
    RecordingControl control;
    {
        // The inner scope ends the wrapper's life while control lives on, which the checks after
        // the brace depend on.
        auto wrapper = std::make_unique<client::SecondContentControl>(&control);
        upserver::ContentLayout first{1, 0.0, 0.0, 0.7, 1.0};
        // Four different fractions, so swapped fields would show: 0.25 is read back as y and, in
        // the first layout, 0.7 as width.
        upserver::ContentLayout second{2, 0.7, 0.25, 0.3, 0.5};
        wrapper->setLayout(first, second);
        wrapper->setUsingMixedStreamV2(true);
        wrapper->addSecondContentToDisplay(QStringLiteral("{\"sourceID\":\"7\"}"));
        // Fatal on purpose: the lines below index both elements.
        ASSERT_EQ(control.layouts.size(), 2u);
        EXPECT_EQ(control.layouts[0].zOrder, 1);
        EXPECT_DOUBLE_EQ(control.layouts[0].width, 0.7);
        EXPECT_EQ(control.layouts[1].zOrder, 2);
        EXPECT_DOUBLE_EQ(control.layouts[1].y, 0.25);
    }
    EXPECT_FALSE(*control.destroyed);
    // Two entries for three forwarded calls, since setLayout is kept apart; true is recorded as 1.
    EXPECT_EQ(control.calls, (QStringList{QStringLiteral("mixedV2 1"), QStringLiteral("add {\"sourceID\":\"7\"}")}));
    control.removeSecondContentFromDisplay(); // still usable after the wrapper has gone
    EXPECT_EQ(control.calls.last(), QStringLiteral("remove"));
}
