/*
 * Moves audio frames from the processing thread to a wave file through a ring buffer. writeData
 * fills the ring and writeToFile drains it, on the worker thread when init started one and
 * otherwise straight from writeData. The atomic state steers both ends: writeData reads it to
 * accept or drop frames, writeToFile to reopen or close the file. init has to come first, since it
 * sizes the ring and the one-period block that the two ends share.
 */
#include <atb/libaudioprocessing/file_writer.h>

#include <atb/libwavfile/multichannel_access_wrapper.h>
#include <atb/libwavfile/wave_file.h>

#include <zkt/libbase/check.h>
#include <zkt/libconcurrency/task_function.h>
#include <zkt/libconcurrency/worker_thread.h>

#include <algorithm>

namespace atb::frameworks::audioprocessing {

namespace concurrency = zkt::frameworks::concurrency;

FileWriter::FileWriter() : m_waveFile(std::make_unique<wavfile::WaveFile>()) {}

FileWriter::~FileWriter()
{
    uint8_t running = 0;
    // Only 0 is turned into 2: left at 0, the writeToFile below would recreate a file that had
    // already been closed.
    m_state.compare_exchange_strong(running, 2);
    m_thread.reset();
    // The worker is gone: the queue's whole periods are written here, and the file closed.
    try {
        writeToFile();
    } catch (const std::exception&) {
        // A failing disk must not end the process from a destructor; the file is closed below.
    }
    // The wrapper was built on the wave file, so it goes first.
    m_accessWrapper.reset();
    m_waveFile.reset();
}

void FileWriter::init(const std::string& fileName, wavfile::Format format, unsigned int numBuffers,
                      unsigned int periodSize, bool updateHeaderOnWrite)
{
    // Joins an earlier worker before the file, ring and block it uses are replaced.
    m_thread.reset();
    m_threadPeriodMs = 0;
    m_updateHeaderOnWrite = updateHeaderOnWrite;
    m_fileName = fileName;
    m_format = format;
    openFile();
    m_accessWrapper = std::make_unique<wavfile::MultichannelAccessWrapper>(*m_waveFile);
    const uint32_t buffers = std::max(1u, numBuffers);
    // Multiplied in 64 bits, so a product too large for the ring's 32-bit size reaches the check
    // instead of wrapping.
    const uint64_t capacity = uint64_t(buffers) * periodSize;
    if (capacity >= UINT32_MAX)
        ZKT_THROW(zkt::frameworks::base::InvalidArgument, "FileWriter: queue of " << capacity << " frames is too large.");
    m_ringBuffer.resize(uint32_t(capacity), m_format.getNumberOfChannels());
    m_block.resize(m_format.getNumberOfChannels(), periodSize, 0.0f);
    if (buffers < 2)
        return;
    m_thread = std::make_unique<concurrency::WorkerThread>("FileWriterThread", 0);
    m_thread->addTask(std::make_shared<concurrency::TaskFunction>([this] { writeToFile(); },
                                                                  "CallbackTask_FileWriter::writeToFile"));
    // Half the queue's duration, at least 1 ms.
    const uint32_t rate = m_format.getSampleRate();
    // Example: 4 buffers of 512 frames at 48000 Hz give 2 * 512 * 1000 / 48000 = 21 ms; 2 buffers
    // of 32 frames give 0, which the clamp raises to 1.
    const uint64_t periodMs = rate == 0 ? 0 : uint64_t(buffers / 2) * periodSize * 1000 / rate;
    m_threadPeriodMs = uint32_t(std::clamp<uint64_t>(periodMs, 1, UINT32_MAX));
    m_thread->start(m_threadPeriodMs);
}

void FileWriter::openFile()
{
    m_fileOpen.store(false);
    m_waveFile->open(m_fileName, m_format, m_updateHeaderOnWrite);
    m_fileOpen.store(true);
}

void FileWriter::closeFile()
{
    // The wave file is released also when finishing its header fails.
    struct Closed {
        std::atomic<bool>& open;
        ~Closed() { open.store(false); }
    } closed{m_fileOpen};
    m_waveFile->close();
}

void FileWriter::writeData(const Matrix& data)
{
    if (m_state.load() == 0) {
        if (data.channels() < m_ringBuffer.channels())
            ZKT_THROW(zkt::frameworks::base::InvalidArgument,
                      "FileWriter: data has fewer channels than the wave file format.");
        if (m_ringBuffer.dataFree() < data.samples())
            ZKT_THROW(zkt::frameworks::base::RuntimeError, "FileWriter buffer overflow.");
        m_ringBuffer.setDataRaw(data.data(), data.samples());
    }
    if (!m_thread)
        writeToFile();
}

void FileWriter::writeToFile()
{
    if (!m_waveFile->isOpen() && m_state.load() == 0 && !m_fileName.empty())
        openFile();
    if (m_waveFile->isOpen() && m_accessWrapper) {
        const uint32_t period = m_block.samples();
        // A remainder shorter than a period stays in the ring until later frames complete it.
        // Without the test for 0, an empty period would loop forever.
        while (period > 0 && m_ringBuffer.dataAvailable() >= period) {
            m_ringBuffer.getData(m_block, period, 0);
            m_accessWrapper->write(period, m_block);
        }
    }
    // Tested after the loop, so periods queued before the stop reach the file before it closes.
    if (m_state.load() == 2)
        closeFile();
}

bool FileWriter::threadFailed() const { return m_thread && m_thread->hasError(); }

} // namespace atb::frameworks::audioprocessing
