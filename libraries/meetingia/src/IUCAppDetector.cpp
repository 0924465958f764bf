/*
 * Maps a detection type to its lower-case application name: the Teams types share "teams", and a
 * type without a case gives "unknown".
 */
#include "meetingia/IUCAppDetector.h"

namespace meetingia {

std::string toUCAppName(IUCAppDetector::UCDetectionType type)
{
    switch (type) {
    case IUCAppDetector::Webex: return "webex";
    case IUCAppDetector::Teams:
    case IUCAppDetector::TeamsPopUp:
    case IUCAppDetector::TeamsMeetingRoom: return "teams";
    case IUCAppDetector::Zoom: return "zoom";
    default: return "unknown";
    }
}

} // namespace meetingia
