#pragma once

#include <atb/libaudioprocessing/audio_processing_block_base.h>

#include <zkt/libconcurrency/ringbuffer/lock_free_multichannel_ring_buffer.h>
#include <zkt/libmath/matrix2d.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace zkt::frameworks::concurrency {
class WorkerThread;
} // namespace zkt::frameworks::concurrency

namespace atb::frameworks::wavfile {
class MultichannelAccessWrapper;
class WaveFile;
} // namespace atb::frameworks::wavfile

namespace atb::frameworks::audioprocessing {

// Plays a wave file into its output buffer, one period per run. The file is read ahead, whole
// periods at a time (the last one padded with zeros), into a ring of min(B, periods of the
// file) periods: on a reader thread ("FileReaderThread", every period's duration) when init got
// two or more buffers, else by the run itself. File channel c goes to output channel c; extra
// file channels are dropped and extra output channels stay silent.
//
// State: 0 plays; 2 stopped (silence; the reader rewinds and refills the ring with the file's
// start, so playback can begin at once); any other value is silent without rewinding. Playback
// starts only once the ring is full (or the file's end is in it). With loop 1 the reading goes
// on from frame 0 at the end of the file, without a gap; otherwise, once the ring is empty at
// the end, a run rewinds the file and sets state 2. A run that has nothing to play while
// playing counts an underrun and waits for a full ring again.
//
// Threads: readFromFile (the reader) is the ring's producer and holds the recursive file mutex
// for its whole pass; the run is the consumer and only tries that mutex, so it never waits for
// file I/O. While stopped the reader empties the ring, taking the ring's read side (the
// consumer mutex) from the run and checking under it that the state is still stopped; the run
// only tries that mutex, and a run that finds it taken plays silence and counts an underrun.
// State, loop, primed and the underrun count are atomics any thread may use.
class FileReaderBlock : public AudioProcessingBlockBase {
public:
    // Assert with "FileReaderBlock: Output channel count of 0 is not valid!" for an output of 0
    // channels.
    explicit FileReaderBlock(const ProcessData& processData);
    // Joins the reader thread before anything else is released.
    ~FileReaderBlock() override;

    // Opens the file for reading, sizes the ring and fills it once in the caller's thread, then
    // (two or more buffers; 0 counts as 1) starts the reader thread. Leaves state, loop, primed
    // and the underrun count as they are. Errors of the wave file pass out.
    void init(const std::string& fileName, unsigned int numBuffers);
    void readFromFile();

    void processInplace() override { process(); }
    void processNonInplace() override { process(); }

    // 0 first clears primed (the ring must be full before playback starts); atomic exchange.
    void setState(uint8_t state);
    uint8_t getState() const { return m_state.load(); }
    void setLoop(uint8_t loop) { m_loop.exchange(loop); }
    uint32_t getUnderrunCount() const { return m_underrunCount.load(); }
    // Frames ready to play (the consumer's view of the ring).
    uint32_t fillLevel() const { return m_ringBuffer.dataAvailable(); }
    // Ring capacity in frames, chosen by init.
    uint32_t capacity() const { return m_capacity; }
    // The reader thread's period (ms), 0 without a thread.
    uint32_t threadPeriodMs() const { return m_threadPeriodMs; }
    bool threadFailed() const;

private:
    void process();

    zkt::frameworks::concurrency::ringbuffer::LockFreeMultiChannelRingBuffer<float> m_ringBuffer;
    zkt::frameworks::math::Matrix2d<float> m_block{"Matrix2d"};
    std::unique_ptr<wavfile::WaveFile> m_waveFile;
    std::unique_ptr<wavfile::MultichannelAccessWrapper> m_accessWrapper;
    std::unique_ptr<zkt::frameworks::concurrency::WorkerThread> m_thread;
    std::atomic<uint8_t> m_state{2};
    std::atomic<uint8_t> m_loop{0};
    std::atomic<uint8_t> m_primed{0};
    std::atomic<uint32_t> m_underrunCount{0};
    uint32_t m_capacity = 0;
    std::recursive_mutex m_fileMutex;
    // The ring's read side: the run, or the reader emptying the stopped ring.
    std::mutex m_consumerMutex;
    uint32_t m_threadPeriodMs = 0;
};

} // namespace atb::frameworks::audioprocessing
