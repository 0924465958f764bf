#pragma once

#include "calendar_service/mapi/recur/blockBytes.h"
#include "calendar_service/mapi/recur/blockT.h"

namespace calendar_service::mapi::recur {

class ChangeHighlight : public block {
public:
    blockDword ChangeHighlightSize;
    blockDword ChangeHighlightValue;
    blockBytes Reserved; // ChangeHighlightSize - 4 bytes, when the size is above 4

protected:
    void parse() override;
};

} // namespace calendar_service::mapi::recur
