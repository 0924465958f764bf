/*
 * Finds the first online meeting link in a calendar row and writes it back to the row's
 * meeting-URL property. The text is cut into candidates at each scheme, and a candidate goes
 * through the ordinary parsers in list order until one returns a non-empty string. Only when
 * neither https nor http yields a link does the custom-domain list get the text, and then uncut.
 * The parser lists are filled once, by the constructor, and the searches only read them.
 */
#include "calendar_service/uclink/MeetingLinkSearch.h"

#include "calendar_service/uclink/BlueJeansLinkParser.h"
#include "calendar_service/uclink/CustomDomainLyncLinkParser.h"
#include "calendar_service/uclink/LifeSizeLinkParser.h"
#include "calendar_service/uclink/LyncLinkParser.h"
#include "calendar_service/uclink/SlackLinkParser.h"
#include "calendar_service/uclink/StarLeafLinkParser.h"
#include "calendar_service/uclink/TeamsLinkParser.h"
#include "calendar_service/uclink/WebExLinkParser.h"
#include "calendar_service/uclink/WebExTeamsLinkParser.h"
#include "calendar_service/uclink/ZoomLinkParser.h"

namespace calendar_service::uclink {

MeetingLinkSearch::MeetingLinkSearch() { initLinkParsers(); }

MeetingLinkSearch::~MeetingLinkSearch() = default;

// The order decides which service a candidate belongs to when several would accept it.
void MeetingLinkSearch::initLinkParsers()
{
    m_linkParsers.push_back(std::make_unique<TeamsLinkParser>());
    m_linkParsers.push_back(std::make_unique<ZoomLinkParser>());
    m_linkParsers.push_back(std::make_unique<LyncLinkParser>());
    m_linkParsers.push_back(std::make_unique<WebExLinkParser>());
    m_linkParsers.push_back(std::make_unique<WebExTeamsLinkParser>());
    m_linkParsers.push_back(std::make_unique<LifeSizeLinkParser>());
    m_linkParsers.push_back(std::make_unique<StarLeafLinkParser>());
    m_linkParsers.push_back(std::make_unique<SlackLinkParser>());
    m_linkParsers.push_back(std::make_unique<BlueJeansLinkParser>());
    m_customDomainLinkParsers.push_back(std::make_unique<CustomDomainLyncLinkParser>());
}

// When both texts are empty, type keeps the caller's value; when a text holds no link, type ends
// as Unknown. The row's URL is replaced only on success.
bool MeetingLinkSearch::parseOnlineMeetingLink(RowPropertyMap& row, std::uint32_t skypeTeamsMeetingUrlTag,
                                               UCLinkType& type) const
{
    // A non-empty meeting-URL text is the only text searched, even when it holds no link.
    std::u16string text = row[skypeTeamsMeetingUrlTag];
    if (text.empty())
        text = row[PR_BODY_W];
    if (text.empty())
        return false;

    type = UCLinkType::Unknown;
    std::u16string link;
    if (!extractMeetingLink(text, link, type))
        return false;
    row[skypeTeamsMeetingUrlTag] = link;
    return true;
}

bool MeetingLinkSearch::extractMeetingLink(const std::u16string& text, std::u16string& link, UCLinkType& type) const
{
    // The https pass covers the whole text first, so an https link near the end wins over an http
    // link before it.
    if (extractLinksWithScheme(u"https://", text, link, type))
        return true;
    if (extractLinksWithScheme(u"http://", text, link, type))
        return true;
    // This parser looks for a heading and the link after it, so it needs the full text, not a
    // single candidate.
    return runLinkParsers(text, link, type, m_customDomainLinkParsers);
}

bool MeetingLinkSearch::extractLinksWithScheme(const std::u16string& scheme, const std::u16string& text,
                                               std::u16string& link, UCLinkType& type) const
{
    link.clear();
    type = UCLinkType::Unknown;
    std::size_t position = 0;
    while (true) {
        const std::size_t start = text.find(scheme, position);
        if (start == std::u16string::npos)
            return false;
        std::size_t end = text.find_first_of(u" >\n\r", start);
        if (end == std::u16string::npos)
            end = text.size();
        if (runLinkParsers(text.substr(start, end - start), link, type, m_linkParsers))
            return true;
        // Go on from the candidate's last unit: a scheme inside a rejected candidate is not tried alone.
        position = end - 1;
    }
}

bool MeetingLinkSearch::runLinkParsers(const std::u16string& candidate, std::u16string& link, UCLinkType& type,
                                       const LinkParserList& parsers) const
{
    link.clear();
    type = UCLinkType::Unknown;
    for (const auto& parser : parsers) {
        // An empty string is the parsers' only sign of rejection; a parser may return a rewritten
        // link instead of the candidate.
        std::u16string found = parser->parse(candidate);
        if (!found.empty()) {
            link = std::move(found);
            type = parser->getType();
            return true;
        }
    }
    return false;
}

} // namespace calendar_service::uclink
