#include "button/link/ReportLayer.h"

#include "button/link/ByteOrder.h"
#include "button/link/ByteSum.h"
#include "button/link/LogFormatted.h"
#include "button/link/MultiplexingLayer.h"

#include <lol/Levels.h>

#include <cstring>

namespace {
constexpr uint8_t kDataReport = 0xFF;
constexpr uint8_t kResetReport = 0xFE;
constexpr uint16_t kDataHeader = 5; // kind + checksum
} // namespace

ReportLayerCapsItf::ReportLayerCapsItf(const char* id, void* user) : m_user(user)
{
    if (id && *id) {
        const size_t n = std::strlen(id);
        m_pstrId = new char[n + 1];
        std::memcpy(m_pstrId, id, n + 1);
    }
}

ReportLayerCapsItf::~ReportLayerCapsItf()
{
    delete[] m_pstrId;
}

ReportLayer::ReportLayer(uint16_t inReportSize, uint16_t outReportSize, MultiplexingLayer* multiplexing,
                         ReportLayerCapsItf* capabilities)
    : m_inReportSize(inReportSize), m_outReportSize(outReportSize), m_multiplexing(multiplexing),
      m_capabilities(capabilities)
{
}

uint8_t ReportLayer::processPacket(const char* data, uint16_t length, bool& resetReceived, uint64_t& peerTime)
{
    if (m_inReportSize == 0)
        return Ok;
    // Every whole report is processed (a count kept to 8 bits would skip all of a buffer of 256).
    const unsigned count = length / m_inReportSize;
    for (unsigned i = 0; i < count; ++i) {
        const char* body = data + size_t(i) * m_inReportSize;
        switch (uint8_t(body[0])) {
        case kResetReport:
            logFormatted(lol::Warning, "%s - received reset request \n",
                         "unsigned char __thiscall ReportLayer::processPacket(char *,unsigned short,bool &,unsigned "
                         "__int64 &)");
            resetReceived = true;
            m_resetPending = false;
            if (m_inReportSize >= 10)
                peerTime = readU64BE(body + 2);
            if (m_capabilities && m_inReportSize >= 12) {
                // The id may not run past the report.
                const uint8_t idLength = uint8_t(body[10]);
                if (12u + idLength <= m_inReportSize)
                    m_capabilities->onPeerCaps(idLength, uint8_t(body[11]), body + 12);
            }
            break;
        case kDataReport: {
            if (m_resetPending)
                return ResetPending;
            if (m_inReportSize <= kDataHeader)
                return ChecksumMismatch;
            const uint16_t payload = uint16_t(m_inReportSize - kDataHeader);
            const uint32_t checksum = readU32BE(body + 1);
            if (checksum != 0 && checksum != byteSum(body + kDataHeader, payload))
                return ChecksumMismatch;
            m_multiplexing->processPackets(body + kDataHeader, payload);
            resetReceived = false;
            break;
        }
        default:
            return UnknownKind;
        }
    }
    return Ok;
}

bool ReportLayer::composeDataReport(char* report, uint32_t* newBytes, uint32_t* resentBytes, int wait)
{
    if (m_outReportSize <= 6)
        return false;
    const uint16_t payload = uint16_t(m_outReportSize - 6);
    const uint16_t waitMs = wait == -1 ? m_fillWait : uint16_t(wait < 0 ? 0 : wait);
    report[0] = 0;
    report[1] = char(kDataReport);
    const bool placed = m_multiplexing->fillPayload(report + 6, payload, waitMs, newBytes, resentBytes);
    // An empty report carries checksum 0 ("unchecked") rather than whatever the buffer held before.
    writeU32BE(report + 2, placed ? byteSum(report + 6, payload) : 0);
    return placed;
}

bool ReportLayer::composeDataReports(char* buffer, uint32_t stride, uint32_t* count, uint32_t* newBytes,
                                     uint32_t* resentBytes, int wait)
{
    uint32_t built = 0;
    for (uint32_t i = 0; i < *count; ++i) {
        uint32_t fresh = 0, resent = 0;
        if (!composeDataReport(buffer + size_t(i) * stride, &fresh, &resent, i == 0 ? wait : 0))
            break;
        if (newBytes)
            *newBytes += fresh;
        if (resentBytes)
            *resentBytes += resent;
        ++built;
    }
    *count = built;
    return built > 0;
}

bool ReportLayer::composeResetReport(char* report, uint8_t argument, uint64_t time)
{
    std::memset(report, 0, m_outReportSize);
    if (m_outReportSize < 11)
        return true;
    report[1] = char(kResetReport);
    report[2] = char(argument);
    writeU64BE(report + 3, uint32_t(time >> 32), uint32_t(time));
    if (m_capabilities && m_outReportSize >= 13) {
        const uint8_t idLength = m_capabilities->idLength();
        report[11] = char(idLength);
        report[12] = char(m_capabilities->capsByte());
        if (13u + idLength <= m_outReportSize)
            m_capabilities->copyId(report + 13);
    }
    return true;
}
