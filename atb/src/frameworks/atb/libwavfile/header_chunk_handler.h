#pragma once

#include <atb/libwavfile/format.h>
#include <atb/libwavfile/g_uuid.h>

#include <cstdint>
#include <string>

namespace atb::frameworks::wavfile {

class IoReaderInterface;
class IoWriterInterface;

// The file header: "RIFF" size "WAVE" (12 bytes) or the Wave64 riff GUID, size and wave GUID
// (40 bytes). m_size is the running size of the chunks after the header (writing) or the size
// field found in the file (reading).
class HeaderChunkHandler {
public:
    explicit HeaderChunkHandler(OperationMode::Value mode) : m_operationMode(mode) {}

    // Reads and checks the header at the current position; returns the container kind and leaves
    // the position after the header. RuntimeError "Read error.", "Format error." (RIFF without
    // "WAVE") or "Unkown File Format.".
    OperationMode::Value readHeader(IoReaderInterface& reader);
    // Writes the header for a chunk total of m_size + additionalSize at the current position.
    void writeHeader(IoWriterInterface& writer, uint64_t additionalSize = 0) const;

    void addSize(uint64_t size) { m_size += size; }
    void setSize(uint64_t size) { m_size = size; }
    uint64_t getSize() const { return m_size; }
    void setOperationMode(OperationMode::Value mode) { m_operationMode = mode; }
    OperationMode::Value getOperationMode() const { return m_operationMode; }

private:
    uint64_t m_size = 0;
    GUuid m_riffGuid{"66666972-912e-11cf-a5d6-28db04c10000"};
    GUuid m_waveGuid{"65766177-ACF3-11D3-8CD1-00C04F8EDB8A"};
    std::string m_riffId = "RIFF";
    std::string m_waveId = "WAVE";
    OperationMode::Value m_operationMode;
};

} // namespace atb::frameworks::wavfile
