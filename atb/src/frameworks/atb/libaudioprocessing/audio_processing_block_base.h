#pragma once

#include <atb/libaudioprocessing/channel_types.h>
#include <atb/libaudioprocessing/process_data.h>

#include <zkt/libbase/types/basic_types.h>
#include <zkt/libconcurrency/task_base.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace atb::frameworks::audioprocessing {

class AudioProcessingBlockConfigBase;

// Common base of the audio blocks: a task that, each run, reads one period from the input buffer
// of its process data and writes one period to the output buffer. execute picks the operation:
// in place: processInplace, or nothing when bypassed (the data already sits in the output);
// not in place: processNonInplace, or processNonInplaceBypass when bypassed.
//
// The processing operations run on the thread that runs the task; the base adds no lock. The
// bypass flag may be set from any thread and is read once per run.
class AudioProcessingBlockBase : public common::types::ChannelTypes,
                                 public zkt::frameworks::base::types::BasicTypes,
                                 public zkt::frameworks::concurrency::TaskBase {
public:
    // Block kinds (blockType()).
    static constexpr uint8_t c_defaultBlock = 1;
    static constexpr uint8_t c_nonSyncSink = 16;
    static constexpr uint8_t c_nonSyncSource = 17;

    // Copies the process data. name: the concrete block's qualified constructor name.
    AudioProcessingBlockBase(const ProcessData& processData, const std::string& name);

    void execute() override;
    // Reconfigures from a configuration record; the base throws the not-implemented RuntimeError.
    virtual void reinitialize(const AudioProcessingBlockConfigBase& configuration);
    // Delay the block adds to the signal, in samples (0 for every block so far).
    virtual uint32_t latencyInSamples() const { return 0; }
    // The base versions throw the not-implemented RuntimeError.
    virtual void processInplace();
    virtual void processNonInplace();
    // Copies input rows to the output; output rows beyond the input's are zeroed.
    virtual void processNonInplaceBypass();

    void setBypass(bool bypass) { m_bypass.store(bypass); }
    bool isBypassed() const { return m_bypass.load(); }
    void setBlockType(const uint8_t& blockType) { m_blockType = blockType; }
    uint8_t blockType() const { return m_blockType; }
    // The output's channel count when in place, else the input's.
    uint32_t numInputChannels() const;
    uint32_t numOutputChannels() const;
    const ProcessData& processData() const { return m_processData; }

protected:
    ProcessData m_processData;
    uint8_t m_blockType = c_defaultBlock;
    std::atomic<bool> m_bypass{false};
};

} // namespace atb::frameworks::audioprocessing
