// Our files read by ffprobe, ffmpeg, sox and python3's wave module; their files read by us.
#include "memory_io.h"

#include <atb/libwavfile/wave_file.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

using namespace atb::frameworks::wavfile;

namespace {

// Frames, not samples: one second at the 48000 Hz used throughout, so two channels make 96000
// samples.
constexpr uint32_t c_frames = 48000;

// Finds a peer program. A missing one is recorded as a failure, but ADD_FAILURE doesn't stop the
// test, so the empty path still reaches the caller.
std::string tool(const char* name)
{
    const std::string path = testsupport::findProgram(name);
    if (path.empty())
        ADD_FAILURE() << name << " is installed by scripts/install-deps";
    return path;
}

// Gives back the output even after a non-zero exit code. The failure is recorded with the
// program's own error text, and the comparisons that follow then run on whatever came out.
std::string run(const char* name, const std::vector<std::string>& arguments)
{
    const auto result = testsupport::runProcess(tool(name), arguments);
    EXPECT_EQ(0, result.exitCode) << name << ": " << result.error;
    return result.output;
}

// ffprobe's "key=value" lines as a map.
std::map<std::string, std::string> probe(const std::string& file)
{
    // The option nw=1 drops the section wrappers, which leaves bare key=value lines. duration_ts
    // counts in the stream's time base, which is one sample period for these files, so it can be
    // compared with a frame count.
    std::istringstream lines(run("ffprobe", {"-v", "error", "-show_entries",
                                             "stream=codec_name,channels,sample_rate,duration_ts:format=format_name",
                                             "-of", "default=nw=1", file}));
    std::map<std::string, std::string> entries;
    for (std::string line; std::getline(lines, line);) {
        // Just the first equals sign splits the line, so a value may hold more of them. Lines
        // without one are skipped.
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            entries[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return entries;
}

// Takes off line ends alone; other white space stays. Without this the newline after soxi's answer
// would break the exact comparisons.
std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// The data chunk's bytes of one of our files (the data header follows the format chunk).
std::string dataBytes(const std::string& file, OperationMode::Value mode, uint32_t bytesPerSample, uint32_t channels)
{
    // Widened before multiplying, so the product is computed in size_t and not in 32 bits.
    const size_t size = size_t(c_frames) * bytesPerSample * channels;
    // Counts back from the end of the file, so the data chunk must be the last one. The padding
    // after it is skipped first: 3 bytes of data would be followed by 5 in Wave64 (up to 8) and by
    // 1 in RIFF (up to 2), while 144000 bytes need none in either.
    return file.substr(file.size() - size - (mode == OperationMode::Wave64 ? (8 - size % 8) % 8 : size % 2), size);
}

// The chunk ids after the file header, as a python3 struct walk finds them, "fmt " left out
// (we read it), one per line.
const char* c_chunkWalk = R"(
import struct, sys
d = open(sys.argv[1], 'rb').read()
ids = []
if d[:4] == b'RIFF':
    p = 12
    while p + 8 <= len(d):
        i, s = struct.unpack('<4sI', d[p:p + 8])
        ids.append(i.decode('latin-1'))
        p += 8 + s + (s & 1)
else:
    p = 40
    while p + 24 <= len(d):
        g = d[p:p + 16]
        s = struct.unpack('<Q', d[p + 16:p + 24])[0]
        a, b, c = struct.unpack('<IHH', g[:8])
        ids.append('%08x-%04x-%04x-%s-%s' % (a, b, c, g[8:10].hex(), g[10:].hex()))
        p += (s + 7) // 8 * 8
for i in ids:
    if i.lower() not in ('fmt ', '20746d66-acf3-11d3-8cd1-00c04f8edb8a'):
        print(i)
)";

// python3's wave module: "channels width rate frames" and the frames' bytes in hex.
const char* c_waveRead = R"(
import sys, wave
with wave.open(sys.argv[1], 'rb') as w:
    print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())
    print(w.readframes(w.getnframes()).hex())
)";

// Lower case without separators, which is the form of Python's bytes.hex(), so both texts can be
// compared directly.
std::string hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    // The loop variable has to be unsigned: where char is signed, a byte from 0x80 up would shift
    // to a negative index.
    for (unsigned char b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Interleaved 440 Hz sine at 0.8 of full scale. i / channels is the frame and i % channels the
// channel, so with two channels sample 3 is frame 1 of channel 1. The channel number is added as a
// phase in radians, so the channels differ and swapped ones would show.
std::vector<float> tone(uint32_t channels)
{
    std::vector<float> v(size_t(c_frames) * channels);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = float(0.8 * std::sin(2.0 * M_PI * 440.0 * double(i / channels) / 48000.0 + double(i % channels)));
    return v;
}

} // namespace

// The peers' bytes are compared with the bytes in the file, not with the floats given to write().
// This proves that the header leads a peer to the right samples in the right layout; it doesn't
// judge how floats are scaled to integers.
TEST(PeerFiles, OurFilesAsPeersReadThem)
{
    struct Case {
        const char* name;
        FormatCode::Value code;
        uint16_t bits, channels;
        const char* codec;
        const char* raw;
        const char* soxEncoding;
    };
    testsupport::TempDir dir;
    for (OperationMode::Value mode : {OperationMode::Riff, OperationMode::Wave64}) {
        for (const Case& c : {Case{"s16", FormatCode::WAVE_PCM, 16, 2, "pcm_s16le", "s16le", "Signed Integer PCM"},
                              Case{"s24", FormatCode::WAVE_PCM, 24, 1, "pcm_s24le", "s24le", "Signed Integer PCM"},
                              Case{"f32", FormatCode::WAVE_IEEE_FLOAT, 32, 2, "pcm_f32le", "f32le", "Floating Point PCM"}}) {
            const bool riff = mode == OperationMode::Riff;
            const std::string file = dir.file(std::string(c.name) + (riff ? ".wav" : ".w64"));
            SCOPED_TRACE(file);
            {
                // The inner scope matters: leaving it destroys the WaveFile, which closes it and
                // fills in the final sizes. The peers below depend on them.
                WaveFile wave(file, Format(c.code, mode, c.bits, 48000, c.channels));
                wave.write(tone(c.channels));
            }
            const std::map<std::string, std::string> probed = probe(file);
            EXPECT_EQ(c.codec, probed.at("codec_name"));
            EXPECT_EQ(std::to_string(c.channels), probed.at("channels"));
            EXPECT_EQ("48000", probed.at("sample_rate"));
            EXPECT_EQ(std::to_string(c_frames), probed.at("duration_ts"));
            EXPECT_EQ(riff ? "wav" : "w64", probed.at("format_name"));

            EXPECT_EQ(std::to_string(c_frames), trimmed(run("soxi", {"-s", file})));
            EXPECT_EQ(c.soxEncoding, trimmed(run("soxi", {"-e", file})));

            const std::string written = testsupport::readFile(file);
            const std::string data = dataBytes(written, mode, c.bits / 8, c.channels);
            // The raw output format has the same sample layout as the file, so ffmpeg has nothing
            // to convert and the bytes must be equal. Comparing with == inside EXPECT_TRUE keeps a
            // mismatch from printing the audio, up to 384000 bytes, into the log.
            EXPECT_TRUE(run("ffmpeg", {"-v", "error", "-i", file, "-f", c.raw, "-"}) == data)
                << "ffmpeg decodes the bytes we wrote";

            // Python's wave module reads RIFF but not Wave64 and is made for integer PCM, so just
            // s16.wav and s24.wav come here.
            if (riff && c.code == FormatCode::WAVE_PCM) {
                std::istringstream lines(run("python3", {"-c", c_waveRead, file}));
                std::string header, frames;
                std::getline(lines, header);
                std::getline(lines, frames);
                EXPECT_EQ(std::to_string(c.channels) + " " + std::to_string(c.bits / 8) + " 48000 " + std::to_string(c_frames),
                          header);
                EXPECT_TRUE(hex(data) == frames) << "python3 wave reads our samples";
            }
        }
    }
}

// Each file is decoded twice, by WaveFile and by ffmpeg, and the two float results are compared
// byte by byte. ffmpeg is thus the reference for the scaling too, also for the files that sox
// made.
TEST(PeerFiles, PeersFilesAsWeReadThem)
{
    testsupport::TempDir dir;
    // lavfi generates the sine inside ffmpeg, so no input file is needed. The source is mono, and
    // -ac 2 makes it two channels.
    const std::vector<std::string> sine = {"-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=48000:duration=1", "-ac", "2"};
    struct Case {
        const char* name;
        const char* program;
        std::vector<std::string> arguments; // the output file follows
        FormatCode::Value code;
        uint16_t bits;
    };
    // The order counts, as ffmpeg applies options to the next file named: the input first, then
    // the codec and container, then the output file added in the loop.
    auto ffmpeg = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = {"-v", "error", "-y"};
        a.insert(a.end(), sine.begin(), sine.end());
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    // With -n sox has no input file; the signal comes from the synth effect that the loop appends.
    const std::vector<std::string> soxSine = {"-n", "-r", "48000", "-c", "2"};
    auto sox = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = soxSine;
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    // The expected code is the format tag in the file, not the type of the samples, and it depends
    // on the peer: ffmpeg marks 32-bit float as extensible, sox as WAVE_IEEE_FLOAT, and sox marks
    // 24 bits as extensible in RIFF but as plain PCM in Wave64.
    const std::vector<Case> cases = {
        {"ffmpeg-s16.wav", "ffmpeg", ffmpeg({"-c:a", "pcm_s16le"}), FormatCode::WAVE_PCM, 16},
        {"ffmpeg-s24.wav", "ffmpeg", ffmpeg({"-c:a", "pcm_s24le"}), FormatCode::WAVE_FORMAT_EXTENSIBLE, 24},
        {"ffmpeg-f32.wav", "ffmpeg", ffmpeg({"-c:a", "pcm_f32le"}), FormatCode::WAVE_FORMAT_EXTENSIBLE, 32},
        {"ffmpeg-s24.w64", "ffmpeg", ffmpeg({"-c:a", "pcm_s24le", "-f", "w64"}), FormatCode::WAVE_FORMAT_EXTENSIBLE, 24},
        {"ffmpeg-s16.w64", "ffmpeg", ffmpeg({"-c:a", "pcm_s16le", "-f", "w64"}), FormatCode::WAVE_PCM, 16},
        {"sox-s16.wav", "sox", sox({"-b", "16"}), FormatCode::WAVE_PCM, 16},
        {"sox-s24.wav", "sox", sox({"-b", "24"}), FormatCode::WAVE_FORMAT_EXTENSIBLE, 24},
        {"sox-f32.wav", "sox", sox({"-e", "floating-point", "-b", "32"}), FormatCode::WAVE_IEEE_FLOAT, 32},
        {"sox-s24.w64", "sox", sox({"-b", "24", "-t", "w64"}), FormatCode::WAVE_PCM, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.file(c.name);
        std::vector<std::string> arguments = c.arguments;
        // sox takes effects after the output file, so the name has to come before synth. For
        // ffmpeg the output file ends the command line.
        if (std::string(c.program) == "sox") {
            arguments.push_back(file);
            arguments.insert(arguments.end(), {"synth", "1", "sine", "1000"});
        } else {
            arguments.push_back(file);
        }
        run(c.program, arguments);

        WaveFile wave(file);
        EXPECT_EQ(c.code, wave.getFormat().getFormatCode());
        EXPECT_EQ(c.bits, wave.getFormat().getBitsPerSample());
        EXPECT_EQ(2u, wave.getNumberOfChannels());
        ASSERT_EQ(2u * c_frames, wave.getNumberOfSamples());
        std::vector<float> ours(wave.getNumberOfSamples());
        EXPECT_EQ(ours.size(), wave.read(ours));
        const std::string reference = run("ffmpeg", {"-v", "error", "-i", file, "-f", "f32le", "-"});
        // Has to hold before memcmp, which reads reference.size() bytes from both buffers. For
        // 48000 frames of two floats that is 384000 bytes.
        ASSERT_EQ(ours.size() * sizeof(float), reference.size());
        EXPECT_EQ(0, std::memcmp(ours.data(), reference.data(), reference.size())) << "bit for bit ffmpeg's floats";

        std::vector<std::string> walked;
        std::istringstream lines(run("python3", {"-c", c_chunkWalk, file}));
        for (std::string id; std::getline(lines, id);)
            walked.push_back(id);
        // The walk leaves out just the format chunk, so the data chunk's id is in its list. scan()
        // likewise files a complete data chunk under the unhandled ids, and both lists keep file
        // order.
        EXPECT_EQ(walked, wave.getUnhandledChunkIds());
    }
}

TEST(PeerFiles, AnUnclosedFileHasTheFramesFfprobeCounts)
{
    testsupport::TempDir dir;
    for (OperationMode::Value mode : {OperationMode::Riff, OperationMode::Wave64}) {
        SCOPED_TRACE(mode);
        auto io = std::make_shared<atb_test::MemoryIo>();
        WaveFile writing(std::static_pointer_cast<IoWriterInterface>(io), Format(FormatCode::WAVE_PCM, mode, 16, 48000, 2));
        std::vector<float> samples(2 * 4800, 0.25f);
        writing.write(samples);
        const std::string file = dir.file(mode == OperationMode::Riff ? "unclosed.wav" : "unclosed.w64");
        // The WaveFile named writing is still in scope here, so its destructor hasn't yet filled
        // in the sizes.
        testsupport::writeFile(file, io->data); // as a crash would leave it: sizes never updated

        // With true, the data size field is ignored and the data runs from its header to the end
        // of the file: 19200 bytes, which are 9600 samples of 2 bytes or 4800 frames.
        WaveFile reading(file, true);
        EXPECT_EQ(4800u, reading.getNumberOfSamples() / 2);
        if (mode == OperationMode::Riff) { // ffprobe refuses a Wave64 data chunk of size field 24
            EXPECT_EQ(probe(file).at("duration_ts"), std::to_string(reading.getNumberOfSamples() / 2));
        }
    }
}
