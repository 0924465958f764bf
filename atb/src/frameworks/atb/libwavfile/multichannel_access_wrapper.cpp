/*
 * Translates between matrices with one row per channel and the interleaved sample stream of an
 * audio file. The shorter read and write overloads forward to the longest ones, which check the
 * matrix size, pass the data through the shared m_interleaved buffer and convert sample counts to
 * frames. Since even the const reads change that buffer, one wrapper must not be used by several
 * threads at once.
 */
#include <atb/libwavfile/multichannel_access_wrapper.h>

#include <atb/libwavfile/audio_file_base.h>

#include <zkt/libbase/check.h>

#include <iostream>

namespace atb::frameworks::wavfile {

using zkt::frameworks::base::InvalidArgument;

uint64_t MultichannelAccessWrapper::getNumberOfChannels() const { return m_file->getNumberOfChannels(); }

uint64_t MultichannelAccessWrapper::getNumberOfFrames() const
{
    const uint64_t channels = getNumberOfChannels();
    // The division drops an incomplete last frame: 5 stereo samples count as 2 frames.
    return channels == 0 ? 0 : m_file->getNumberOfSamples() / channels;
}

uint64_t MultichannelAccessWrapper::getPosition() const
{
    const uint64_t channels = getNumberOfChannels();
    return channels == 0 ? 0 : m_file->getPosition() / channels;
}

// The file counts single samples, so frame 500 of a stereo file is sample 1000.
bool MultichannelAccessWrapper::setPosition(uint64_t frame) { return m_file->setPosition(frame * getNumberOfChannels()); }

uint64_t MultichannelAccessWrapper::read(Matrix& target, uint64_t offset) const
{
    // Without this check the subtraction below would wrap to a huge count.
    if (offset > target.samples())
        ZKT_THROW(InvalidArgument, "MultichannelAccessWrapper - target buffer size mismatch (nr. of samples)!");
    return read(target.samples() - offset, target, offset, 0);
}

uint64_t MultichannelAccessWrapper::read(uint64_t count, Matrix& target, uint64_t offset) const
{
    return read(count, target, offset, 0);
}

uint64_t MultichannelAccessWrapper::read(uint64_t count, Matrix& target, uint64_t offset, uint64_t channelOffset) const
{
    const uint64_t channels = getNumberOfChannels();
    if (channelOffset + channels > target.channels())
        ZKT_THROW(InvalidArgument, "MultichannelAccessWrapper - traget buffer size mismatch (nr. of channels)!");
    if (channels == 0 || count == 0)
        return 0;
    // The second comparison catches an unsigned sum that wrapped round and would otherwise look
    // small.
    if (offset + count > target.samples() || offset + count < offset) {
        std::cout << "matrix.samples():" << target.samples() << " , " << count << " , " << offset << "\n";
        ZKT_THROW(InvalidArgument, "MultichannelAccessWrapper - target buffer size mismatch (nr. of samples)!");
    }
    // The zero fill supplies the silence after a short read: for 256 stereo frames with 232 left,
    // 464 samples arrive and the last 48 stay 0.
    m_interleaved.assign(count * channels, 0.0f);
    const uint64_t samples = m_file->read(count * channels, m_interleaved.data());
    const float* value = m_interleaved.data();
    for (uint64_t f = 0; f < count; ++f)
        for (uint64_t c = 0; c < channels; ++c)
            target.row(uint32_t(channelOffset + c))[offset + f] = *value++;
    return samples / channels;
}

uint64_t MultichannelAccessWrapper::write(const Matrix& source) { return write(source.samples(), source); }

uint64_t MultichannelAccessWrapper::write(uint64_t count, const Matrix& source)
{
    const uint64_t channels = getNumberOfChannels();
    if (source.channels() < channels)
        ZKT_THROW(InvalidArgument, "MultichannelAccessWrapper - input buffer size mismatch (nr. of channels)!");
    if (channels == 0 || count == 0)
        return 0;
    if (count > source.samples())
        ZKT_THROW(InvalidArgument, "MultichannelAccessWrapper - input buffer size mismatch (nr. of samples)!");
    // No clearing is needed here, because the loop overwrites every element.
    m_interleaved.resize(count * channels);
    float* value = m_interleaved.data();
    for (uint64_t f = 0; f < count; ++f)
        for (uint64_t c = 0; c < channels; ++c)
            *value++ = source.row(uint32_t(c))[f];
    return m_file->write(count * channels, m_interleaved.data()) / channels;
}

} // namespace atb::frameworks::wavfile
