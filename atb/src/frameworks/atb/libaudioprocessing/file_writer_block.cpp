/*
 * Ties a FileWriter to the pipeline's buffers: the constructor rejects an input without channels,
 * and init lets the writer open its file only once the format agrees with the block's channel
 * count and sample rate.
 */
#include <atb/libaudioprocessing/file_writer_block.h>

#include <zkt/libbase/check.h>

namespace atb::frameworks::audioprocessing {

using zkt::frameworks::base::RuntimeError;

FileWriterBlock::FileWriterBlock(const ProcessData& processData)
    : AudioProcessingBlockBase(processData, "atb::frameworks::audioprocessing::FileWriterBlock::FileWriterBlock")
{
    setBlockType(c_fileWriterBlock);
    ZKT_CHECK_MSG(processData.inputBuffer().channels(), >, 0, "FileWriterBlock: Input channel count of 0 is not valid!");
}

void FileWriterBlock::init(const std::string& fileName, const wavfile::Format& format, unsigned int numBuffers)
{
    // Both checks come before the writer's init, so a mismatch throws without creating or
    // truncating a file.
    const uint32_t channels = numInputChannels();
    if (channels != format.getNumberOfChannels()) {
        ZKT_THROW(RuntimeError, "Number of channels in inputbuffer(" << channels
                                                                     << ") and number of channel in wave file format ("
                                                                     << format.getNumberOfChannels() << ") don't match!");
    }
    if (m_processData.sampleRate() != format.getSampleRate()) {
        ZKT_THROW(RuntimeError, "Block samplerate (" << m_processData.sampleRate()
                                                     << ") and samplerate in wave file format ("
                                                     << format.getSampleRate() << ") don't match!");
    }
    // The input buffer's length becomes the writer's period, so one input buffer queues exactly
    // one period that can be written whole.
    m_fileWriter.init(fileName, format, numBuffers, m_processData.inputBuffer().samples(), false);
}

} // namespace atb::frameworks::audioprocessing
