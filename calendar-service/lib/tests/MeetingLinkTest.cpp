// Meeting links: each parser's accept and reject rules, the order of the search over a body,
// the row's meeting-URL text against its body, and long hostile bodies.

#include "calendar_service/uclink/MeetingLinkSearch.h"
#include "calendar_service/uclink/UCLinkParser.h"

#include <gtest/gtest.h>

using namespace calendar_service;
using namespace calendar_service::uclink;

namespace {

std::string narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

const UCLinkParser& parserOf(const MeetingLinkSearch& search, UCLinkType type, bool custom = false)
{
    for (const auto& parser : custom ? search.customDomainLinkParsers() : search.linkParsers()) {
        if (parser->getType() == type)
            return *parser;
    }
    throw std::logic_error("no parser of that type");
}

constexpr std::uint32_t kMeetingUrlTag = 0x8A21001F;

} // namespace

TEST(MeetingLink, ParserListsInSearchOrder)
{
    MeetingLinkSearch search;
    std::vector<UCLinkType> types;
    for (const auto& parser : search.linkParsers())
        types.push_back(parser->getType());
    EXPECT_EQ(types, (std::vector<UCLinkType>{UCLinkType::Teams, UCLinkType::Zoom, UCLinkType::Lync, UCLinkType::WebEx,
                                              UCLinkType::WebExTeams, UCLinkType::LifeSize, UCLinkType::StarLeaf,
                                              UCLinkType::Slack, UCLinkType::BlueJeans}));
    ASSERT_EQ(search.customDomainLinkParsers().size(), 1u);
    EXPECT_EQ(search.customDomainLinkParsers()[0]->getType(), UCLinkType::Lync);
}

// Each parser on its own: what it accepts, what it returns, what it rejects ("" below).
TEST(MeetingLink, EachParserAcceptsAndRejects)
{
    MeetingLinkSearch search;
    struct Case {
        UCLinkType type;
        std::u16string candidate;
        std::u16string expected;
    };
    const Case cases[] = {
        {UCLinkType::Teams, u"https://teams.microsoft.com/l/meetup-join/19%3a", u"msteams:l/meetup-join/19%3a"},
        {UCLinkType::Teams, u"http://teams.microsoft.com/l/x", u"msteams:l/x"},
        {UCLinkType::Teams, u"https://teams.microsoft.com/", u"msteams:"},
        {UCLinkType::Teams, u"https://teams.microsoft.com", u""},
        {UCLinkType::Teams, u"https://x.com/?r=https://teams.microsoft.com/l/x", u""},
        {UCLinkType::Teams, u"HTTPS://teams.microsoft.com/l/x", u""},
        {UCLinkType::Teams, u"", u""},
        {UCLinkType::Zoom, u"https://us02web.zoom.us/j/123456", u"https://us02web.zoom.us/j/123456"},
        {UCLinkType::Zoom, u"https://zoom.us/j/123?pwd=abc", u"zoommtg://zoom.us/join?confno=123&pwd=abc"},
        {UCLinkType::Zoom, u"https://acme.zoom.us/j/99?pwd=a&x=1", u"zoommtg://zoom.us/join?confno=99&pwd=a&x=1"},
        {UCLinkType::Zoom, u"https://acme.zoom.us/j/99?uname=x", u"https://acme.zoom.us/j/99?uname=x"},
        {UCLinkType::Zoom, u"https://acme.zoom.us/j/99?pwd=", u"https://acme.zoom.us/j/99?pwd="},
        {UCLinkType::Zoom, u"https://acme.zoom.us/j/?pwd=abc", u""},
        {UCLinkType::Zoom, u"https://acme.zoom.us/j/", u""},
        {UCLinkType::Zoom, u"https://acme.zoom.us/s/123", u""},
        {UCLinkType::Zoom, u"https://example.com/j/123", u""},
        {UCLinkType::Zoom, u"https://zoomzoom.us/j/123", u""},
        {UCLinkType::Zoom, u"https://acme.zoom.us/?a=1/j/55", u"https://acme.zoom.us/?a=1/j/55"},
        {UCLinkType::Lync, u"https://meet.lync.com/acme/user/AB12", u"https://meet.lync.com/acme/user/AB12"},
        {UCLinkType::Lync, u"https://meet.Lync.com/acme", u""},
        {UCLinkType::WebEx, u"https://acme.webex.com/acme/j.php?MTID=m1", u"https://acme.webex.com/acme/j.php?MTID=m1"},
        {UCLinkType::WebEx, u"https://eu.acme.webex.com/eu.acme/j.php", u"https://eu.acme.webex.com/eu.acme/j.php"},
        {UCLinkType::WebEx, u"https://acme.webex.com/join/pr123", u""},
        {UCLinkType::WebEx, u"https://acme.webex.com/other/x", u""},
        {UCLinkType::WebEx, u"acme.webex.com/acme", u""},
        {UCLinkType::WebEx, u"https://acme.webex.com/x/acme.webex.com/acme", u"https://acme.webex.com/x/acme.webex.com/acme"},
        {UCLinkType::WebEx, u"https://acme.webex.com/x/bcme.webex.com/acme", u""},
        {UCLinkType::WebEx, u"https://acme.webex.com/acm", u""},
        {UCLinkType::WebEx, u"https:///.webex.com/x", u"https:///.webex.com/x"},
        {UCLinkType::WebExTeams, u"https://acme.webex.com/join/pr123", u"https://acme.webex.com/join/pr123"},
        {UCLinkType::WebExTeams, u"https://acme.webex.com/other/x", u""},
        {UCLinkType::LifeSize, u"https://call.lifesizecloud.com/1234", u"https://call.lifesizecloud.com/1234"},
        {UCLinkType::LifeSize, u"https://lifesizecloud.com/1234", u""},
        {UCLinkType::StarLeaf, u"https://meet.starleaf.com/4400", u"https://meet.starleaf.com/4400"},
        {UCLinkType::StarLeaf, u"https://starleaf.com/4400", u""},
        {UCLinkType::Slack, u"https://slack.com/call/T1/R2", u"https://slack.com/call/T1/R2"},
        {UCLinkType::Slack, u"https://app.slack.com/free-Willy/T1", u"https://app.slack.com/free-Willy/T1"},
        {UCLinkType::Slack, u"https://app.slack.com/free-willy/T1", u""},
        {UCLinkType::Slack, u"https://app.slack.com/FREE-WILLY/T1", u""},
        {UCLinkType::Slack, u"https://app.slack.com/client/T1", u""},
        {UCLinkType::BlueJeans, u"https://bluejeans.com/12345678", u""},
        {UCLinkType::BlueJeans, u"https://bluejeans.com/123456789", u"https://bluejeans.com/123456789"},
        {UCLinkType::BlueJeans, u"http://bluejeans.com/123456789012345678", u"http://bluejeans.com/123456789012345678"},
        {UCLinkType::BlueJeans, u"https://bluejeans.com/1234567890123456789", u""},
        {UCLinkType::BlueJeans, u"https://bluejeans.com/123456789?src=x", u""},
        {UCLinkType::BlueJeans, u"https://bluejeans.com/123456789/", u"https://bluejeans.com/123456789/"},
        {UCLinkType::BlueJeans, u"https://bluejeans.com/123456789/webrtc?x=1", u"https://bluejeans.com/123456789/webrtc?x=1"},
        {UCLinkType::BlueJeans, u"https://bluejeans.com/123456789/a\u2028b", u""},
        {UCLinkType::BlueJeans, u"https://bluejeansXcom/123456789", u""},
        {UCLinkType::BlueJeans, u"ftp://bluejeans.com/123456789", u""},
        {UCLinkType::BlueJeans, u" https://bluejeans.com/123456789", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(ucLinkTypeName(c.type)) + " " + narrow(c.candidate));
        EXPECT_EQ(parserOf(search, c.type).parse(c.candidate), c.expected);
    }
}

TEST(MeetingLink, DialInHeadingRule)
{
    MeetingLinkSearch search;
    const UCLinkParser& parser = parserOf(search, UCLinkType::Lync, true);
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {"Lync heading", u"Join from MS-Lync\r\n<sip:conf@acme.example>\r\nmore", u"sip:conf@acme.example"},
        {"Skype heading", u"x Join Skype Meeting <https://meet.acme.example/u/1> y", u"https://meet.acme.example/u/1"},
        {"Skype heading wins though later", u"Join from MS-Lync <a> Join Skype Meeting <b>", u"b"},
        {"line breaks and < inside", u"Join Skype Meeting\n<a\n<b>c>", u"a\n<b"},
        {"empty brackets", u"Join Skype Meeting <> <x>", u""},
        {"no < after the heading", u"<x> Join Skype Meeting x>", u""},
        {"no > after the <", u"Join Skype Meeting <x", u""},
        {"no heading", u"<x>", u""},
        {"other case", u"join skype meeting <x>", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parser.parse(c.text), c.expected);
    }
}

// The search over a whole text: candidates, passes and parser order.
TEST(MeetingLink, SearchOverABody)
{
    MeetingLinkSearch search;
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string link;
        UCLinkType type;
    };
    const Case cases[] = {
        {"Teams link in angle brackets", u"Join: <https://teams.microsoft.com/l/meetup-join/abc>\r\n",
         u"msteams:l/meetup-join/abc", UCLinkType::Teams},
        {"link followed by a tab keeps it", u"https://teams.microsoft.com/l/a\tnext line", u"msteams:l/a\tnext",
         UCLinkType::Teams},
        {"link followed by ) keeps it", u"(see https://meet.lync.com/acme/x) now", u"https://meet.lync.com/acme/x)",
         UCLinkType::Lync},
        {"unknown https first, Zoom later", u"https://example.com/a https://acme.zoom.us/j/77",
         u"https://acme.zoom.us/j/77", UCLinkType::Zoom},
        {"accepted http before accepted https", u"http://meet.lync.com/a https://meet.starleaf.com/1",
         u"https://meet.starleaf.com/1", UCLinkType::StarLeaf},
        {"http when no https is accepted", u"https://example.com/a http://teams.microsoft.com/l/b",
         u"msteams:l/b", UCLinkType::Teams},
        {"Teams host not at the start", u"https://safe.example/?u=https://teams.microsoft.com/l/x",
         u"", UCLinkType::Unknown},
        {"Lync before WebEx", u"https://meet.lync.com/acme.webex.com/acme", u"https://meet.lync.com/acme.webex.com/acme",
         UCLinkType::Lync},
        {"WebEx before WebEx Teams", u"https://join.webex.com/join/x", u"https://join.webex.com/join/x",
         UCLinkType::WebEx},
        {"WebEx Teams", u"https://acme.webex.com/join/pr1", u"https://acme.webex.com/join/pr1", UCLinkType::WebExTeams},
        {"neither WebEx", u"https://acme.webex.com/meet/x", u"", UCLinkType::Unknown},
        {"candidate ends at LF", u"https://call.lifesizecloud.com/1\nhttps://x", u"https://call.lifesizecloud.com/1",
         UCLinkType::LifeSize},
        {"scheme inside a rejected candidate is not tried alone",
         u"http://example.com/?next=http://teams.microsoft.com/l/a", u"", UCLinkType::Unknown},
        {"dial-in heading when no link is accepted", u"https://example.com/x\r\nJoin Skype Meeting\r\n<https://dial.acme>",
         u"https://dial.acme", UCLinkType::Lync},
        {"links win over the heading", u"Join Skype Meeting <a> https://meet.starleaf.com/9", u"https://meet.starleaf.com/9",
         UCLinkType::StarLeaf},
        {"empty text", u"", u"", UCLinkType::Unknown},
        {"nothing", u"Lunch with the team", u"", UCLinkType::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string link = u"stale";
        UCLinkType type = UCLinkType::Jabber;
        EXPECT_EQ(search.extractMeetingLink(c.text, link, type), !c.link.empty());
        EXPECT_EQ(narrow(link), narrow(c.link));
        EXPECT_EQ(type, c.type);
    }
}

TEST(MeetingLink, RowMeetingUrlAndBody)
{
    MeetingLinkSearch search;
    struct Case {
        const char* name;
        std::u16string meetingUrl;
        std::u16string body;
        bool found;
        std::u16string meetingUrlAfter;
        UCLinkType type;
    };
    const Case cases[] = {
        {"link in the meeting URL", u"https://teams.microsoft.com/l/a", u"https://acme.zoom.us/j/1", true, u"msteams:l/a",
         UCLinkType::Teams},
        {"body when the meeting URL is empty", u"", u"Join https://acme.zoom.us/j/1", true, u"https://acme.zoom.us/j/1",
         UCLinkType::Zoom},
        {"non-link meeting URL shadows the body", u"see calendar", u"https://teams.microsoft.com/l/a", false,
         u"see calendar", UCLinkType::Unknown},
        {"no link anywhere", u"", u"Lunch", false, u"", UCLinkType::Unknown},
        {"both empty leave the type alone", u"", u"", false, u"", UCLinkType::Jabber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowPropertyMap row;
        if (!c.meetingUrl.empty())
            row[kMeetingUrlTag] = c.meetingUrl;
        if (!c.body.empty())
            row[PR_BODY_W] = c.body;
        UCLinkType type = UCLinkType::Jabber;
        EXPECT_EQ(search.parseOnlineMeetingLink(row, kMeetingUrlTag, type), c.found);
        EXPECT_EQ(narrow(row[kMeetingUrlTag]), narrow(c.meetingUrlAfter));
        EXPECT_EQ(narrow(row[PR_BODY_W]), narrow(c.body));
        EXPECT_EQ(type, c.type);
    }
}

TEST(MeetingLink, ServiceNames)
{
    const std::pair<int, std::u16string> names[] = {
        {0, u"Teams"}, {1, u"Zoom"}, {2, u"Lync"}, {3, u"WebEx"}, {4, u"Jabber"}, {5, u"WebExTeams"},
        {6, u"Lifesize"}, {7, u"StarLeaf"}, {8, u"Slack"}, {9, u"BlueJeans"}, {10, u""}, {11, u""}, {-1, u""},
    };
    for (const auto& [value, name] : names) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ucLinkTypeName(static_cast<UCLinkType>(value)), name);
    }
}

// Bodies of several megabytes that a pattern engine recursing per character would not survive.
TEST(MeetingLink, LongHostileBodies)
{
    MeetingLinkSearch search;
    const std::size_t size = 5 * 1024 * 1024;
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t linkSize;
    };
    std::u16string oneLine(size, u'x');
    for (std::size_t i = 0; i + 8 < size; i += 4096)
        oneLine.replace(i, 7, u"http:/ ");
    const Case cases[] = {
        {"one line without a link", oneLine, 0},
        {"heading and only <", u"Join Skype Meeting" + std::u16string(size, u'<'), 0},
        {"heading, < and a late >", u"Join Skype Meeting" + std::u16string(size, u'<') + u">", size - 1},
        {"one candidate of the whole body", u"https://" + std::u16string(size, u'a') + u".webex.com/" +
                                                std::u16string(size - 1, u'a'),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string link;
        UCLinkType type = UCLinkType::Unknown;
        EXPECT_EQ(search.extractMeetingLink(c.text, link, type), c.linkSize != 0);
        EXPECT_EQ(link.size(), c.linkSize);
    }
}
