// The composition check on a private X server, before and after a client takes the compositing
// manager's selection.
#include "composition/composition.h"

#include "testsupport/Xvfb.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

TEST(Composition, FollowsTheSelectionOwner)
{
    bool enabled = true;
    EXPECT_FALSE(composition::isCompositionEnabled(enabled, ":65000"));
    EXPECT_FALSE(enabled);

    testsupport::Xvfb server("640x480x24");
    ASSERT_TRUE(server.isRunning());
    ASSERT_TRUE(composition::isCompositionEnabled(enabled, server.display()));
    EXPECT_FALSE(enabled);

    int screenNumber = 0;
    xcb_connection_t* manager = xcb_connect(server.display().c_str(), &screenNumber);
    ASSERT_FALSE(xcb_connection_has_error(manager));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(manager)).data;
    const xcb_window_t window = xcb_generate_id(manager);
    xcb_create_window(manager, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string name = "_NET_WM_CM_S" + std::to_string(screenNumber);
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(manager, xcb_intern_atom(manager, 0, uint16_t(name.size()), name.c_str()), nullptr);
    ASSERT_NE(atom, nullptr);
    xcb_set_selection_owner(manager, window, atom->atom, XCB_CURRENT_TIME);
    free(atom);
    free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr)); // round trip
    EXPECT_TRUE(composition::isCompositionEnabled(enabled, server.display()));
    EXPECT_TRUE(enabled);
    xcb_disconnect(manager);
    EXPECT_TRUE(composition::isCompositionEnabled(enabled, server.display()));
    EXPECT_FALSE(enabled);
}
