// Where the controller says a named item shows on the screen (the REST API's screenRect, which
// automation clicks). The click reaches the window later, through the X server, when the window
// has already laid out what changed: so the answer must be where the item is laid out, also right
// after a change that moves it and before the window drew its next frame. Answered where the item
// stood before, the click would land on the control that moved into its place (Share instead of
// "Choose a screen or window" just after the state turned to ready to share).
#include "UiRig.h"
#include "UiWindow.h"

#include <testsupport/EventLoop.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace {

using uitest::named;

QRect laidOutRect(QQuickItem* item)
{
    return QRectF(item->mapToGlobal(QPointF(0, 0)), QSizeF(item->width(), item->height())).toRect();
}

struct Step {
    IClientCore::ApplicationState state;
    const char* what;
};

// Each state shows or hides buttons above "Choose a screen or window" (Share; Stop and Pause, the
// latter just above it).
const Step kSteps[] = {
    {IClientCore::READYTOSHARE, "ready to share, Share above it"},
    {IClientCore::SHARING, "sharing, Stop and Pause above it"},
    {IClientCore::READYTOSHARE, "ready to share again"},
    {IClientCore::SHARING, "sharing again"},
};

} // namespace

TEST(ScreenRect, AButtonMovedByAStateChangeIsAnsweredWhereItIsLaidOut)
{
    forEachDocument([&](UiRig& rig, QQuickWindow* window, const char*) {
        UIController& ui = *rig.ui;
        // Emitted on the GUI thread once the window has laid out what changed, before it draws.
        int laidOut = 0;
        QObject::connect(window, &QQuickWindow::afterAnimating, window, [&laidOut] { ++laidOut; });
        for (const Step& step : kSteps) {
            SCOPED_TRACE(step.what);
            const int before = laidOut;
            rig.setState(step.state);
            // Asked at once, as a poll that saw the new state asks before it clicks.
            const QRect answered = ui.uiObjectScreenRect(QStringLiteral("chooseSourceButton"));
            window->update();
            ASSERT_TRUE(testsupport::spinUntil([&] { return laidOut > before; }, 10000));
            QQuickItem* button = named(window, QStringLiteral("chooseSourceButton"));
            QQuickItem* above = named(window, step.state == IClientCore::SHARING ? QStringLiteral("pauseResumeButton")
                                                                                 : QStringLiteral("shareButton"));
            ASSERT_NE(button, nullptr);
            ASSERT_NE(above, nullptr);
            EXPECT_EQ(answered, laidOutRect(button));
            // Not where the button just above it now is.
            EXPECT_FALSE(answered.intersects(laidOutRect(above)));
        }
    });
}
