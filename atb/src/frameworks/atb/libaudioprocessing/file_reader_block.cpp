#include <atb/libaudioprocessing/file_reader_block.h>

#include <atb/libwavfile/multichannel_access_wrapper.h>
#include <atb/libwavfile/wave_file.h>

#include <zkt/libbase/check.h>
#include <zkt/libconcurrency/task_function.h>
#include <zkt/libconcurrency/worker_thread.h>

#include <algorithm>

namespace atb::frameworks::audioprocessing {

namespace concurrency = zkt::frameworks::concurrency;

FileReaderBlock::FileReaderBlock(const ProcessData& processData)
    : AudioProcessingBlockBase(processData, "atb::frameworks::audioprocessing::FileReaderBlock::FileReaderBlock"),
      m_waveFile(std::make_unique<wavfile::WaveFile>())
{
    setBlockType(c_fileReaderBlock);
    ZKT_CHECK_MSG(processData.outputBuffer().channels(), >, 0,
                  "FileReaderBlock: Output channel count of 0 is not valid!");
}

FileReaderBlock::~FileReaderBlock()
{
    m_thread.reset();
    m_accessWrapper.reset();
    m_waveFile.reset();
}

void FileReaderBlock::init(const std::string& fileName, unsigned int numBuffers)
{
    m_thread.reset();
    m_threadPeriodMs = 0;
    m_waveFile->open(fileName, true);
    m_accessWrapper = std::make_unique<wavfile::MultichannelAccessWrapper>(*m_waveFile);
    const uint32_t buffers = std::max(1u, numBuffers);
    const ProcessData::Matrix& output = m_processData.outputBuffer();
    const uint32_t period = output.samples();
    // Whole periods only, and no more than the file fills (its last one padded): a ring that
    // the file cannot fill would never start playing.
    const uint64_t frames = m_accessWrapper->getNumberOfFrames();
    const uint64_t filePeriods = period == 0 ? 0 : (frames + period - 1) / period;
    const uint64_t capacity = std::min<uint64_t>(buffers, filePeriods) * period;
    if (capacity >= UINT32_MAX)
        ZKT_THROW(zkt::frameworks::base::InvalidArgument, "FileReaderBlock: ring of " << capacity << " frames is too large.");
    m_capacity = uint32_t(capacity);
    m_ringBuffer.resize(m_capacity, output.channels());
    m_block.resize(std::max<uint32_t>(uint32_t(m_accessWrapper->getNumberOfChannels()), output.channels()), period, 0.0f);
    readFromFile();
    if (buffers < 2)
        return;
    m_thread = std::make_unique<concurrency::WorkerThread>("FileReaderThread", 0);
    m_thread->addTask(std::make_shared<concurrency::TaskFunction>([this] { readFromFile(); },
                                                                  "CallbackTask_FileReaderBlock::readFromFile"));
    const uint32_t rate = m_processData.sampleRate();
    const uint64_t periodMs = rate == 0 ? 0 : uint64_t(period) * 1000 / rate;
    m_threadPeriodMs = uint32_t(std::clamp<uint64_t>(periodMs, 1, UINT32_MAX));
    m_thread->start(m_threadPeriodMs);
}

void FileReaderBlock::readFromFile()
{
    std::lock_guard<std::recursive_mutex> lock(m_fileMutex);
    if (!m_accessWrapper || !m_waveFile->isOpen())
        return;
    if (m_waveFile->isEndOfData() && m_state.load() == 0)
        return; // the rest in the ring plays out
    if (m_state.load() == 2) {
        // Emptying the ring takes its read side from the run: a restart in between must find
        // either the old ring, with this pass leaving it alone, or the emptied one.
        std::lock_guard<std::mutex> consumer(m_consumerMutex);
        if (m_state.load() == 2) {
            m_accessWrapper->setPosition(0);
            m_ringBuffer.skipAllData();
        }
    }
    const uint32_t period = m_block.samples();
    while (period > 0 && m_ringBuffer.dataFree() >= period) {
        m_block.setAll(0.0f);
        bool end = false;
        uint32_t filled = 0;
        while (filled < period) {
            const uint32_t got = uint32_t(m_accessWrapper->read(period - filled, m_block, filled));
            filled += got;
            if (got == 0 && !m_waveFile->isEndOfData()) {
                end = true; // the data stops short of what the header promised
                break;
            }
            if (m_waveFile->isEndOfData()) {
                if (m_loop.load() == 1 && m_accessWrapper->getNumberOfFrames() > 0) {
                    m_accessWrapper->setPosition(0);
                } else {
                    end = true;
                    break;
                }
            }
        }
        m_ringBuffer.setDataRaw(m_block.data(), period);
        if (end)
            break;
    }
}

void FileReaderBlock::process()
{
    ProcessData::Matrix& out = m_processData.outputBuffer();
    out.setAll(0.0f);
    if (!m_thread)
        readFromFile();
    if (m_state.load() != 0)
        return;
    const uint32_t period = out.samples();
    // The reader empties the ring while stopped; a restart meeting that finds nothing to play.
    std::unique_lock<std::mutex> consumer(m_consumerMutex, std::try_to_lock);
    if (!consumer.owns_lock()) {
        m_underrunCount.fetch_add(1);
        m_primed.store(0);
        return;
    }
    const uint32_t available = m_ringBuffer.dataAvailable();
    if (m_primed.load() == 0 && available == m_capacity)
        m_primed.store(1);
    if (m_primed.load() != 0 && available >= period) {
        m_ringBuffer.getData(out, period, 0);
        return;
    }
    std::unique_lock<std::recursive_mutex> lock(m_fileMutex, std::try_to_lock);
    if (lock.owns_lock() && m_waveFile->isOpen() && m_waveFile->isEndOfData()) {
        // The reader may have put the file's last periods in since the level was read.
        const uint32_t left = m_ringBuffer.dataAvailable();
        if (left > 0) {
            // The file's end is in the ring: the rest plays out, starting with this run (after
            // an underrun the ring never fills up again once the end is read).
            m_primed.store(1);
            if (left >= period)
                m_ringBuffer.getData(out, period, 0);
            return;
        }
        m_accessWrapper->setPosition(0);
        m_state.store(2);
    }
    if (m_state.load() == 0) {
        m_underrunCount.fetch_add(1);
        m_primed.store(0);
    }
}

void FileReaderBlock::setState(uint8_t state)
{
    if (state == 0)
        m_primed.store(0);
    m_state.exchange(state);
}

bool FileReaderBlock::threadFailed() const { return m_thread && m_thread->hasError(); }

} // namespace atb::frameworks::audioprocessing
