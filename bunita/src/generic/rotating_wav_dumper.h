#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zkt::frameworks::math {
template <typename T>
class Matrix2dBase;
} // namespace zkt::frameworks::math

namespace atb::frameworks::audioprocessing {
class FileWriter;
} // namespace atb::frameworks::audioprocessing

namespace bunita::processing {

// Records the first channel of a stream into <prefix>_1.wav and <prefix>_2.wav (mono, 16-bit),
// alternating when a file holds maxFramesPerFile frames (ten minutes by default): the file
// switched to is deleted and recreated, so the last ten to twenty minutes stay on disk.
//
// Threads: no lock; construction and write run on the owning stream's thread; the toolbox's
// writers do the file output on threads of their own. Writer errors (a full queue: "FileWriter
// buffer overflow.") pass to the caller of write, with nothing of the block queued.
class RotatingWavDumper {
public:
    using Matrix = zkt::frameworks::math::Matrix2dBase<float>;

    // maxFramesPerFile 0: sampleRate x 600 (computed in 32 bits).
    RotatingWavDumper(std::string prefix, uint32_t blockSize, uint32_t sampleRate, uint64_t maxFramesPerFile = 0);
    ~RotatingWavDumper();
    RotatingWavDumper(const RotatingWavDumper&) = delete;
    RotatingWavDumper& operator=(const RotatingWavDumper&) = delete;

    void write(const Matrix& block);

    uint64_t maxFramesPerFile() const { return m_maxFramesPerFile; }
    int32_t activeIndex() const { return m_activeIndex; }
    uint64_t framesWritten(int32_t index) const;
    std::string fileName(int32_t index) const;

private:
    struct FileEntry {
        std::shared_ptr<atb::frameworks::audioprocessing::FileWriter> writer;
        uint64_t framesWritten = 0;
        std::string fileName;
    };
    void openFile(int32_t index);

    uint64_t m_maxFramesPerFile;
    std::map<int32_t, FileEntry> m_files;
    int32_t m_activeIndex = 0;
    uint32_t m_sampleRate;
    uint32_t m_blockSize;
    std::string m_prefix;
};

} // namespace bunita::processing
