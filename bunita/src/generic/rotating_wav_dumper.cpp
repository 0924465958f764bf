#include <bunita/src/generic/rotating_wav_dumper.h>

#include <atb/libaudioprocessing/file_writer.h>
#include <atb/libwavfile/format.h>

#include <zkt/libbase/file_util.h>
#include <zkt/libmath/matrix2d_merge_view.h>

namespace bunita::processing {

RotatingWavDumper::RotatingWavDumper(std::string prefix, uint32_t blockSize, uint32_t sampleRate,
                                     uint64_t maxFramesPerFile)
    : m_maxFramesPerFile(maxFramesPerFile != 0 ? maxFramesPerFile : uint64_t(uint32_t(sampleRate * 600u))),
      m_sampleRate(sampleRate), m_blockSize(blockSize), m_prefix(std::move(prefix))
{
    openFile(0);
    openFile(1);
}

RotatingWavDumper::~RotatingWavDumper() = default;

void RotatingWavDumper::openFile(int32_t index)
{
    FileEntry& entry = m_files[index];
    // The old writer finishes and closes first, so nothing of it lands in the recreated file.
    entry.writer.reset();
    if (!entry.fileName.empty() && zkt::frameworks::base::FileUtil::fileExists(entry.fileName))
        zkt::frameworks::base::FileUtil::removeFile(entry.fileName); // a failure: the new writer overwrites
    entry.fileName = m_prefix + "_" + std::to_string(index + 1) + ".wav";
    auto writer = std::make_shared<atb::frameworks::audioprocessing::FileWriter>();
    writer->init(entry.fileName,
                 atb::frameworks::wavfile::Format(atb::frameworks::wavfile::FormatCode::WAVE_PCM,
                                                  atb::frameworks::wavfile::OperationMode::Riff, 16, m_sampleRate, 1),
                 100, m_blockSize, true);
    writer->setState(0);
    entry.writer = std::move(writer);
    entry.framesWritten = 0;
}

void RotatingWavDumper::write(const Matrix& block)
{
    FileEntry& entry = m_files[m_activeIndex];
    const zkt::frameworks::math::Matrix2dMergeView<float, 1> firstChannel(block, 0, 1);
    entry.writer->writeData(firstChannel);
    entry.framesWritten += block.samples();
    if (entry.framesWritten >= m_maxFramesPerFile) {
        const int32_t other = m_activeIndex == 0 ? 1 : 0;
        openFile(other);
        m_activeIndex = other;
    }
}

uint64_t RotatingWavDumper::framesWritten(int32_t index) const
{
    auto it = m_files.find(index);
    return it == m_files.end() ? 0 : it->second.framesWritten;
}

std::string RotatingWavDumper::fileName(int32_t index) const
{
    auto it = m_files.find(index);
    return it == m_files.end() ? std::string() : it->second.fileName;
}

} // namespace bunita::processing
