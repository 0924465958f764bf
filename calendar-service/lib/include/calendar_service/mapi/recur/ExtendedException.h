#pragma once

#include "calendar_service/mapi/recur/ChangeHighlight.h"
#include "calendar_service/mapi/recur/blockBytes.h"
#include "calendar_service/mapi/recur/blockStringW.h"
#include "calendar_service/mapi/recur/blockT.h"

namespace calendar_service::mapi::recur {

// The wide texts of one changed occurrence. What it holds depends on the blob's WriterVersion2
// and on the OverrideFlags of the ExceptionInfo at the same index, both given at creation.
class ExtendedException : public block {
public:
    // Writers from this version on start each extended exception with a ChangeHighlight.
    static constexpr std::uint32_t kChangeHighlightWriterVersion = 0x3009;

    ExtendedException(std::uint32_t writerVersion2, std::uint16_t overrideFlags)
        : m_writerVersion2(writerVersion2), m_overrideFlags(overrideFlags)
    {
    }

    recur::ChangeHighlight ChangeHighlight;
    blockDword ReservedBlockEE1Size;
    blockBytes ReservedBlockEE1;
    blockDword StartDateTime;
    blockDword EndDateTime;
    blockDword OriginalStartDate;
    blockWord WideCharSubjectLength;
    blockStringW WideCharSubject;
    blockWord WideCharLocationLength;
    blockStringW WideCharLocation;
    blockDword ReservedBlockEE2Size;
    blockBytes ReservedBlockEE2;

protected:
    void parse() override;

private:
    std::uint32_t m_writerVersion2;
    std::uint16_t m_overrideFlags;
};

} // namespace calendar_service::mapi::recur
