#pragma once

#include <zkt/libmath/matrix2d_base.h>

#include <cstdint>
#include <vector>

namespace atb::frameworks::wavfile {

class AudioFileBase;

// Moves whole matrices (one row per channel, one column per frame) in and out of an audio file,
// interleaving and de-interleaving the frames. Counts and positions are in frames. The file is
// not owned and must outlive the wrapper; a file without channels has no frames.
class MultichannelAccessWrapper {
public:
    using Matrix = zkt::frameworks::math::Matrix2dBase<float>;

    explicit MultichannelAccessWrapper(AudioFileBase& file) : m_file(&file) {}

    uint64_t getNumberOfChannels() const;
    uint64_t getNumberOfFrames() const;
    uint64_t getPosition() const;
    bool setPosition(uint64_t frame);

    // Fills columns offset .. samples() - 1 (InvalidArgument "MultichannelAccessWrapper - target
    // buffer size mismatch (nr. of samples)!" for an offset beyond the columns).
    uint64_t read(Matrix& target, uint64_t offset) const;
    uint64_t read(uint64_t count, Matrix& target, uint64_t offset) const;
    // Reads count frames into rows channelOffset .. and columns offset ..; frames the file could
    // not deliver come out as 0, so the whole region is written. Returns the frames read.
    // InvalidArgument "... traget buffer size mismatch (nr. of channels)!" when the rows do not
    // fit, "... target buffer size mismatch (nr. of samples)!" when the columns do not (after a
    // line on standard output).
    uint64_t read(uint64_t count, Matrix& target, uint64_t offset, uint64_t channelOffset) const;
    uint64_t write(const Matrix& source);
    // Writes the first count frames of the first rows. InvalidArgument "MultichannelAccessWrapper -
    // input buffer size mismatch (nr. of channels)!" with too few rows, "... (nr. of samples)!"
    // with fewer than count columns.
    uint64_t write(uint64_t count, const Matrix& source);

private:
    AudioFileBase* m_file;
    mutable std::vector<float> m_interleaved; // reused between calls
};

} // namespace atb::frameworks::wavfile
