#pragma once

#include "calendar_service/RowPropertyMap.h"
#include "calendar_service/uclink/UCLinkType.h"

#include <memory>
#include <string>
#include <vector>

namespace calendar_service::uclink {

class UCLinkParser;

using LinkParserList = std::vector<std::unique_ptr<UCLinkParser>>;

// Finds the online-meeting link in a calendar item's texts. Owns the two parser lists, filled once
// by the constructor and only read afterwards, so one object may serve concurrent searches.
class MeetingLinkSearch {
public:
    MeetingLinkSearch();
    ~MeetingLinkSearch();
    MeetingLinkSearch(const MeetingLinkSearch&) = delete;
    MeetingLinkSearch& operator=(const MeetingLinkSearch&) = delete;

    // Searches the row's text under skypeTeamsMeetingUrlTag, or the body when that text is empty.
    // A found link replaces the text under skypeTeamsMeetingUrlTag. With both texts empty, type is
    // left as the caller set it; otherwise it becomes the found link's service or Unknown.
    bool parseOnlineMeetingLink(RowPropertyMap& row, std::uint32_t skypeTeamsMeetingUrlTag, UCLinkType& type) const;

    // The leftmost accepted "https://" link, else the leftmost accepted "http://" link, else the
    // text after a dial-in heading. On failure link is empty and type Unknown.
    bool extractMeetingLink(const std::u16string& text, std::u16string& link, UCLinkType& type) const;

    // Candidates start at the scheme and end before a space, ">", LF or CR (or at the text's end).
    bool extractLinksWithScheme(const std::u16string& scheme, const std::u16string& text, std::u16string& link,
                                UCLinkType& type) const;

    // The first parser of the list that accepts the candidate gives link and type.
    bool runLinkParsers(const std::u16string& candidate, std::u16string& link, UCLinkType& type,
                        const LinkParserList& parsers) const;

    const LinkParserList& linkParsers() const { return m_linkParsers; }
    const LinkParserList& customDomainLinkParsers() const { return m_customDomainLinkParsers; }

private:
    void initLinkParsers();

    LinkParserList m_linkParsers;
    LinkParserList m_customDomainLinkParsers;
};

} // namespace calendar_service::uclink
