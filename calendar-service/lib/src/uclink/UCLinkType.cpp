/*
 * Maps a link type to its display name. The text is not always the enumerator's spelling, as
 * "Lifesize" shows, and Unknown or a value without a case gives an empty string.
 */
#include "calendar_service/uclink/UCLinkType.h"

namespace calendar_service::uclink {

std::u16string ucLinkTypeName(UCLinkType type)
{
    switch (type) {
    case UCLinkType::Teams: return u"Teams";
    case UCLinkType::Zoom: return u"Zoom";
    case UCLinkType::Lync: return u"Lync";
    case UCLinkType::WebEx: return u"WebEx";
    case UCLinkType::Jabber: return u"Jabber";
    case UCLinkType::WebExTeams: return u"WebExTeams";
    case UCLinkType::LifeSize: return u"Lifesize";
    case UCLinkType::StarLeaf: return u"StarLeaf";
    case UCLinkType::Slack: return u"Slack";
    case UCLinkType::BlueJeans: return u"BlueJeans";
    default: return {};
    }
}

} // namespace calendar_service::uclink
