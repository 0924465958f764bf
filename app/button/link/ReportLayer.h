#pragma once

#include <cstdint>

class MultiplexingLayer;

// Optional identification carried in reset reports. Nothing derives from it in the client; the
// report layer is given none.
class ReportLayerCapsItf {
public:
    ReportLayerCapsItf(const char* id, void* user);
    virtual ~ReportLayerCapsItf();
    ReportLayerCapsItf(const ReportLayerCapsItf&) = delete;
    ReportLayerCapsItf& operator=(const ReportLayerCapsItf&) = delete;
    virtual uint8_t idLength() { return 0; }
    virtual uint8_t capsByte() { return 0; }
    virtual void copyId(char*) {}
    virtual void onPeerCaps(uint8_t idLength, uint8_t capsByte, const char* id) = 0;

protected:
    char* m_pstrId = nullptr;
    void* m_user = nullptr;
};

// The lowest framing step of the Button link. A received report (without its report-ID byte)
// starts with its kind: 0xFF data (u32 checksum = byteSum of the payload, 0 = unchecked; then the
// multiplexed packets), 0xFE reset (argument byte, u64 time, id length, capability byte, id). An
// outgoing report is outReportSize bytes starting with the report ID 0.
// processPacket runs on the input report thread and the compose operations on the output side at
// the same time; resetPending is the only state (set before the threads start, cleared by input).
class ReportLayer {
public:
    enum Result : uint8_t { Ok = 0, UnknownKind = 1, ResetPending = 2, ChecksumMismatch = 3 };

    ReportLayer(uint16_t inReportSize, uint16_t outReportSize, MultiplexingLayer* multiplexing,
                ReportLayerCapsItf* capabilities = nullptr);

    void setFillWait(uint16_t ms) { m_fillWait = ms; }
    void setResetPending(bool pending) { m_resetPending = pending; }
    bool resetPending() const { return m_resetPending; }

    // `length` bytes holding whole report bodies of inReportSize bytes (a partial tail is ignored).
    // A failing report stops the processing of the ones after it.
    uint8_t processPacket(const char* data, uint16_t length, bool& resetReceived, uint64_t& peerTime);
    // Builds one data report (outReportSize bytes); wait -1 uses the fill wait. False when nothing
    // was placed: the payload is zero and so is the checksum.
    bool composeDataReport(char* report, uint32_t* newBytes, uint32_t* resentBytes, int wait = -1);
    bool composeDataReports(char* buffer, uint32_t stride, uint32_t* count, uint32_t* newBytes, uint32_t* resentBytes,
                            int wait = -1);
    bool composeResetReport(char* report, uint8_t argument, uint64_t time);
    void tick() {}

    uint16_t inReportSize() const { return m_inReportSize; }
    uint16_t outReportSize() const { return m_outReportSize; }

private:
    uint16_t m_inReportSize;
    uint16_t m_outReportSize;
    MultiplexingLayer* m_multiplexing;
    ReportLayerCapsItf* m_capabilities;
    uint16_t m_fillWait = 0;
    volatile bool m_resetPending = false;
};
