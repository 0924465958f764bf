// The shared source's name from what the desktop tells of its stream.
#include <screencast/SourceName.h>

#include <gtest/gtest.h>

using platform::screencast::NodeDescription;
using platform::screencast::nameOfSource;

TEST(SourceName, PeoplesNamesFirstProducersIdentifiersNeverSizeForAWindowOnly)
{
    struct Case {
        const char* what;
        NodeDescription node;
        bool window;
        QString expected;
    };
    const QSize size(400, 300);
    const Case cases[] = {
        {"the title wins", {true, "Quarterly report", "Text Editor", "Document"}, true, "Quarterly report"},
        {"then the description", {true, "", "Built-in display", "Screen"}, false, "Built-in display"},
        {"then the media name", {true, "", "", "Firefox"}, true, "Firefox"},
        {"the wlr portal's own id is no name", {true, "", "", "xdpw-stream-cepLpi"}, false, ""},
        {"nor are other identifiers", {true, "", "gnome-shell.screencast_1", "node:42"}, true, "400 \u00d7 300"},
        {"an unnamed window by its size", {true, " ", "", ""}, true, "400 \u00d7 300"},
        {"a node never shown", {}, true, "400 \u00d7 300"},
        {"an unnamed screen stays unnamed", {true, "", "", ""}, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameOfSource(c.node, c.window, size).toStdString(), c.expected.toStdString()) << c.what;
    EXPECT_EQ(nameOfSource({}, true, QSize()), QString()) << "a window of unknown size";
}
