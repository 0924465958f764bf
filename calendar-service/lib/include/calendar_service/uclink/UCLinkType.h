#pragma once

#include <cstdint>
#include <string>

namespace calendar_service::uclink {

// The meeting service of a found link.
enum class UCLinkType : std::int32_t {
    Teams = 0,
    Zoom = 1,
    Lync = 2,
    WebEx = 3,
    Jabber = 4, // named, but no parser reports it
    WebExTeams = 5,
    LifeSize = 6,
    StarLeaf = 7,
    Slack = 8,
    BlueJeans = 9,
    Unknown = 10,
};

// The name that travels with a link as its source; empty for Unknown and any value outside 0..9.
std::u16string ucLinkTypeName(UCLinkType type);

} // namespace calendar_service::uclink
