#pragma once

#include <atb/libwavfile/audio_file_base.h>
#include <atb/libwavfile/format.h>
#include <atb/libwavfile/format_chunk_handler.h>
#include <atb/libwavfile/g_uuid.h>
#include <atb/libwavfile/header_chunk_handler.h>

#include <memory>
#include <string>
#include <vector>

namespace atb::frameworks::wavfile {

class ChunkAccessWrapper;
class ChunkHandlerInterface;
class IoBasicInterface;
class IoReaderInterface;
class IoWriterInterface;

// A RIFF WAVE or Wave64 file, opened either for reading or for writing. Reads PCM 16, 24 and
// 32 bits and 32-bit float (also through WAVE_FORMAT_EXTENSIBLE); writes PCM 16 and 24 bits and
// 32-bit float. Reading accepts any chunks in any order (ids compared ignoring case), reads only
// the chunks that have a handler, and never reads sample data while scanning; a data chunk that
// claims more than the file holds is cut to the bytes present. Writing leaves valid headers once
// closed (or after every write with update-header-on-write); RIFF sample data is limited to what
// its 32-bit sizes can describe. Every opening passes through close, so one object can serve
// any number of files; a failed opening leaves it closed. Used by one thread at a time.
class WaveFile : public AudioFileBase {
public:
    WaveFile();
    // Reading.
    explicit WaveFile(const std::string& fileName, bool ignoreDataChunkSize = false, bool checkTruncation = true);
    explicit WaveFile(std::shared_ptr<IoReaderInterface> reader, bool ignoreDataChunkSize = false,
                      bool checkTruncation = true);
    // Writing.
    WaveFile(const std::string& fileName, const Format& format, bool updateHeaderOnWrite = false);
    WaveFile(std::shared_ptr<IoWriterInterface> writer, const Format& format, bool updateHeaderOnWrite = false);
    ~WaveFile() override;
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    // Reading by name or over the caller's reader (which must also offer IoBasicInterface:
    // RuntimeError "No Basic I/O Interface available." otherwise). ignore-data-chunk-size
    // (constructor or setter): all bytes after the data chunk's header are samples.
    void open(const std::string& fileName, bool checkTruncation = true);
    void open(std::shared_ptr<IoReaderInterface> reader, bool checkTruncation = true);
    // Writing by name (creates or empties the file) or over the caller's writer.
    void open(const std::string& fileName, const Format& format, bool updateHeaderOnWrite);
    void open(std::shared_ptr<IoWriterInterface> writer, const Format& format, bool updateHeaderOnWrite);
    // Finishes a file being written; releases the wrappers and the I/O handler.
    void close() override;
    bool isOpen() const;
    void setIgnoreDataChunkSize(bool ignore) { m_ignoreDataChunkSize = ignore; }

    IoReaderInterface& getReader();
    IoWriterInterface& getWriter();

    uint64_t getNumberOfSamples() const override;
    double getLengthInSeconds() const override;
    unsigned int getNumberOfChannels() const override;
    Format getFormat() const;
    static Format getFormat(const std::string& fileName);
    DataReadAccessWrapper* getReadAccess() const override { return m_readAccess.get(); }
    const DataWriteAccessWrapper* getWriteAccess() const override { return m_writeAccess.get(); }
    DataWriteAccessWrapper* getWriteAccess() override { return m_writeAccess.get(); }
    void updateHeader() override;
    std::string toString() const override;

    ChunkHandlerInterface* getChunkHandler(const std::string& id) const;
    // The caller keeps ownership and keeps the handler alive while registered; handlers take
    // part from the next opening on.
    void addChunkHandler(ChunkHandlerInterface* handler);
    void removeChunkHandler(ChunkHandlerInterface* handler);
    unsigned int getAlignment() const;
    const std::string& getFileName() const { return m_fileName; }
    // Ids of the chunks that the last scan met and no handler read, in file order (the data
    // chunk's included when the scan went past it).
    const std::vector<std::string>& getUnhandledChunkIds() const { return m_unhandledChunkIds; }

private:
    void openForReading(std::shared_ptr<IoBasicInterface> io, bool checkTruncation);
    void openForWriting(std::shared_ptr<IoBasicInterface> io, const Format& format, bool updateHeaderOnWrite);
    void initializeReadMode();
    void initializeWriteMode();
    void scan();
    void writeHeaders();
    void selectContainer(OperationMode::Value mode);
    void finishSizes();

    std::shared_ptr<IoBasicInterface> m_io;
    std::shared_ptr<DataReadAccessWrapper> m_readAccess;
    std::shared_ptr<DataWriteAccessWrapper> m_writeAccess;
    std::vector<ChunkHandlerInterface*> m_chunkHandlers;
    HeaderChunkHandler m_headerChunkHandler{OperationMode::Riff};
    FormatChunkHandler m_formatChunkHandler;
    uint64_t m_dataSize = 0;
    std::shared_ptr<ChunkAccessWrapper> m_dataChunk;
    std::string m_dataChunkId;
    GUuid m_dataChunkGuid{"61746164-acf3-11d3-8cd1-00c04f8edb8a"};
    std::string m_dataChunkName = "data";
    OperationMode::Value m_operationMode = OperationMode::Riff;
    std::string m_fileName;
    std::vector<std::string> m_unhandledChunkIds;
    bool m_ignoreDataChunkSize = false;
    bool m_checkTruncation = true;
    bool m_updateHeaderOnWrite = false;
};

} // namespace atb::frameworks::wavfile
