#pragma once

#include <atb/libaudioprocessing/audio_processing_block_base.h>
#include <atb/libaudioprocessing/file_writer.h>

#include <cstdint>
#include <string>

namespace atb::frameworks::audioprocessing {

// A block that records the buffer it processes through an embedded FileWriter: the input buffer
// when not in place (the output stays untouched), the output buffer when in place. Each period
// is one FileWriter::writeData; states and threads are the writer's.
class FileWriterBlock : public AudioProcessingBlockBase {
public:
    // Assert with "FileWriterBlock: Input channel count of 0 is not valid!" for an input of 0
    // channels.
    explicit FileWriterBlock(const ProcessData& processData);

    // RuntimeError "Number of channels in inputbuffer(<n>) and number of channel in wave file
    // format (<m>) don't match!", then "Block samplerate (<r>) and samplerate in wave file format
    // (<s>) don't match!"; then the writer's init with the input period as its period.
    void init(const std::string& fileName, const wavfile::Format& format, unsigned int numBuffers);

    void processInplace() override { m_fileWriter.writeData(m_processData.outputBuffer()); }
    void processNonInplace() override { m_fileWriter.writeData(m_processData.inputBuffer()); }

    uint8_t setState(uint8_t state) { return m_fileWriter.setState(state); }
    uint8_t getState() const { return m_fileWriter.getState(); }
    const std::string& getFileName() const { return m_fileWriter.getFileName(); }
    const FileWriter& fileWriter() const { return m_fileWriter; }

private:
    FileWriter m_fileWriter;
};

} // namespace atb::frameworks::audioprocessing
