/*
 * Delays channels through rings whose fill level is the delay. The constructors and reinitialize
 * all end in initialize, which finishes its checks before it replaces the lines; millisecond
 * values are first turned into samples at the process data's rate. Changing a delay refills a line
 * with zeros, and process leaves the level as it was, provided input and output periods are equal.
 */
#include <atb/libaudioprocessing/delay_block.h>

#include <atb/libaudioprocessing/delay_block_config.h>

#include <zkt/libbase/check.h>

namespace atb::frameworks::audioprocessing {

using zkt::frameworks::base::InvalidArgument;

DelayBlock::DelayBlock(const ProcessData& processData, uint32_t maxDelay, const std::vector<uint32_t>& delays)
    : AudioProcessingBlockBase(processData, "atb::frameworks::audioprocessing::DelayBlock::DelayBlock")
{
    setBlockType(c_delayBlock);
    initialize(maxDelay, delays);
}

DelayBlock::DelayBlock(const ProcessData& processData, const AudioProcessingBlockConfigBase& configuration)
    : AudioProcessingBlockBase(processData, "atb::frameworks::audioprocessing::DelayBlock::DelayBlock")
{
    setBlockType(c_delayBlock);
    initializeMs(configuration);
}

uint32_t DelayBlock::msToSamples(uint32_t sampleRate, float ms)
{
    // Adding 0.5 before the cut rounds a non-negative time to the nearest sample: 1.7 ms at 44100
    // Hz is 74.97 samples, becomes 75.47 and gives 75.
    return uint32_t((float)sampleRate * ms * 0.001f + 0.5f);
}

void DelayBlock::initialize(uint32_t maxDelay, const std::vector<uint32_t>& delays)
{
    const uint32_t inputChannels = m_processData.inputBuffer().channels();
    if (m_processData.outputBuffer().channels() != inputChannels)
        ZKT_THROW(InvalidArgument, "Unequal channel size between input and output.");
    if (delays.size() != inputChannels)
        ZKT_THROW(InvalidArgument, "Unequal channel size between buffers and delay definition.");
    for (uint32_t delay : delays)
        if (delay > maxDelay)
            ZKT_THROW(InvalidArgument,
                      "Delay of " << delay << " samples exceeds the maximum delay of " << maxDelay << " samples.");
    // Summed in 64 bits so that a large maximum cannot wrap. A maximum of 480 and a period of 256
    // give 736 places: the longest delay plus the period appended before any sample is taken out.
    const uint64_t capacity = uint64_t(maxDelay) + m_processData.inputBuffer().samples();
    if (capacity >= UINT32_MAX)
        ZKT_THROW(InvalidArgument, "Maximum delay of " << maxDelay << " samples is too large.");
    m_maxDelay = maxDelay;
    m_delayLines.clear();
    m_delayLines.reserve(delays.size());
    for (uint32_t delay : delays)
        m_delayLines.emplace_back(uint32_t(capacity), 0.0f, delay);
}

void DelayBlock::reinitialize(const AudioProcessingBlockConfigBase& configuration) { initializeMs(configuration); }

void DelayBlock::initializeMs(const AudioProcessingBlockConfigBase& configuration)
{
    const auto& config = dynamic_cast<const DelayBlockConfig&>(configuration);
    const uint32_t rate = m_processData.sampleRate();
    std::vector<uint32_t> delays;
    delays.reserve(config.delaysMs.size());
    for (float ms : config.delaysMs)
        delays.push_back(msToSamples(rate, ms));
    // The maximum goes through the same rounding as the delays, so a delay equal to it in
    // milliseconds passes the check.
    initialize(msToSamples(rate, config.maxDelayMs), delays);
}

void DelayBlock::checkDelay(uint32_t samples) const
{
    if (samples > m_maxDelay)
        ZKT_THROW(InvalidArgument,
                  "Delay of " << samples << " samples exceeds the maximum delay of " << m_maxDelay << " samples.");
}

void DelayBlock::setDelay(uint32_t channel, uint32_t samples)
{
    ZKT_CHECK(channel, <, m_delayLines.size());
    checkDelay(samples);
    DelayLine& line = m_delayLines[channel];
    if (line.dataAvailable() == samples)
        return;
    // The old samples must go first; otherwise the zeros would add to them and the delay would be
    // the sum of both.
    line.skipAllData();
    line.setData(0.0f, samples);
}

void DelayBlock::setDelay(uint32_t samples)
{
    checkDelay(samples);
    for (uint32_t c = 0; c < m_delayLines.size(); ++c)
        setDelay(c, samples);
}

void DelayBlock::setDelayMs(uint32_t channel, float ms) { setDelay(channel, msToSamples(m_processData.sampleRate(), ms)); }

void DelayBlock::setDelayMs(float ms) { setDelay(msToSamples(m_processData.sampleRate(), ms)); }

void DelayBlock::process()
{
    const ProcessData::Matrix& input = m_processData.inputBuffer();
    ProcessData::Matrix& output = m_processData.outputBuffer();
    const uint32_t n = input.samples();
    const uint32_t produced = output.samples();
    for (uint32_t c = 0; c < input.channels(); ++c) {
        // Appending comes first: with a delay of 0 the line is empty until then, and if both rows
        // share memory, the output would overwrite unread input. With delay 3 and period 4 the
        // level goes 3, 7, 3, and the run puts out the 3 held samples and the first new one.
        m_delayLines[c].setDataRaw(input.row(c), n);
        m_delayLines[c].getDataRaw(output.row(c), produced);
    }
}

} // namespace atb::frameworks::audioprocessing
