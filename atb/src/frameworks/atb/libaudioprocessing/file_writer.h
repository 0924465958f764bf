#pragma once

#include <atb/libwavfile/format.h>

#include <zkt/libconcurrency/ringbuffer/lock_free_multichannel_ring_buffer.h>
#include <zkt/libmath/matrix2d.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace zkt::frameworks::concurrency {
class WorkerThread;
} // namespace zkt::frameworks::concurrency

namespace atb::frameworks::wavfile {
class MultichannelAccessWrapper;
class WaveFile;
} // namespace atb::frameworks::wavfile

namespace atb::frameworks::audioprocessing {

// Records multichannel float audio into a wave file. The caller hands it one period at a time
// (writeData); the frames wait in a lock-free ring of B x P frames and are written one whole
// period at a time, on a worker thread ("FileWriterThread", every half queue's duration) when
// init got two or more buffers, else at once in the caller's thread.
//
// State (setState, any byte): 0 records (the file is reopened - recreated - when closed);
// 2 stops: the whole periods still queued are written and the file is closed; any other value
// drops new data and keeps the file open. Constructed in state 2; init does not change it.
//
// Destruction joins the thread, then writes the whole periods still queued (as state 2 would)
// and closes the file; a final partial period is dropped, as it is by a new init.
//
// Threads: writeData (the processing thread) is the ring's only producer, writeToFile (the
// worker) its only consumer; the state is an atomic that any thread may set. init and the
// destructor must not overlap writeData.
class FileWriter {
public:
    using Matrix = zkt::frameworks::math::Matrix2dBase<float>;

    FileWriter();
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Opens (creates or truncates) the file, sizes the queue to numBuffers x periodSize frames
    // (numBuffers 0 counts as 1) and, for two or more buffers, starts the worker thread. Frames
    // queued before are dropped. Errors of the wave file pass out.
    void init(const std::string& fileName, wavfile::Format format, unsigned int numBuffers, unsigned int periodSize,
              bool updateHeaderOnWrite);
    // In state 0 queues every frame of data (the format's channel count of rows): InvalidArgument
    // "FileWriter: data has fewer channels than the wave file format." with fewer rows,
    // RuntimeError "FileWriter buffer overflow." when the queue has less room (nothing queued).
    // Other states drop the data. Without a worker thread the queue is then written at once.
    void writeData(const Matrix& data);
    // Writes every whole period queued, reopening or closing the file as the state says.
    void writeToFile();

    // Atomic exchange; returns the previous state.
    uint8_t setState(uint8_t state) { return m_state.exchange(state); }
    uint8_t getState() const { return m_state.load(); }
    const std::string& getFileName() const { return m_fileName; }
    // The worker thread's period (ms), 0 without a thread.
    uint32_t threadPeriodMs() const { return m_threadPeriodMs; }
    bool hasThread() const { return m_thread != nullptr; }
    // The worker thread ended on an error (its text), e.g. a failed write.
    bool threadFailed() const;
    // Whether the file is open (any thread; set by the thread that opens or closes it).
    bool isFileOpen() const { return m_fileOpen.load(); }
    // Frames waiting to be written.
    uint32_t queuedFrames() const { return m_ringBuffer.dataAvailable(); }
    uint32_t queueCapacity() const { return m_ringBuffer.capacity(); }

private:
    void openFile();
    void closeFile();

    zkt::frameworks::concurrency::ringbuffer::LockFreeMultiChannelRingBuffer<float> m_ringBuffer;
    zkt::frameworks::math::Matrix2d<float> m_block{"Matrix2d"};
    std::unique_ptr<wavfile::WaveFile> m_waveFile;
    std::unique_ptr<wavfile::MultichannelAccessWrapper> m_accessWrapper;
    std::unique_ptr<zkt::frameworks::concurrency::WorkerThread> m_thread;
    std::atomic<uint8_t> m_state{2};
    std::string m_fileName;
    wavfile::Format m_format{wavfile::FormatCode::WAVE_PCM, wavfile::OperationMode::Riff, 16, 48000, 1};
    bool m_updateHeaderOnWrite = false;
    uint32_t m_threadPeriodMs = 0;
    std::atomic<bool> m_fileOpen{false};
};

} // namespace atb::frameworks::audioprocessing
