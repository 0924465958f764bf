// The shared source's name from what the desktop tells of its stream.
#include <screencast/SourceName.h>

#include <gtest/gtest.h>

using platform::screencast::NodeDescription;
using platform::screencast::nameOfSource;

// Order of preference is title, then description, then media name. Joined-word text such as
// "gnome-shell.screencast_1" is refused as a description, while "budget-2026.xlsx" passes as a
// title.
TEST(SourceName, PeoplesNamesFirstProducersIdentifiersNeverASize)
{
    struct Case {
        const char* what;
        NodeDescription node;
        QString expected;
    };
    // The later candidates are tried with the earlier ones empty, so each expected name can come
    // from one field only. The last row default-constructs its node and expects an empty name.
    const Case cases[] = {
        {"the title wins", {true, "Quarterly report", "Text Editor", "Document"}, "Quarterly report"},
        {"a title is taken as it stands, joined words too", {true, "budget-2026.xlsx", "", ""}, "budget-2026.xlsx"},
        {"then the description", {true, "", "Built-in display", "Screen"}, "Built-in display"},
        {"then the media name", {true, "", "", "Firefox"}, "Firefox"},
        {"the wlr portal's own id is no name", {true, "", "", "xdpw-stream-cepLpi"}, ""},
        {"nor are other identifiers", {true, "", "gnome-shell.screencast_1", "node:42"}, ""},
        {"blanks are no title", {true, " ", "", ""}, ""},
        {"a node never shown", {}, ""},
    };
    // Both sides become std::string so that a failed comparison prints readable text.
    for (const Case& c : cases)
        EXPECT_EQ(nameOfSource(c.node).toStdString(), c.expected.toStdString()) << c.what;
}
