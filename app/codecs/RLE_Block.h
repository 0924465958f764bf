#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

// Working record of one run-length block: a colour table of 0xFFRRGGBB values and spans of
// (colour index, run length). Capacities are 32-bit: a 255 x 255 tile can need up to 65025 spans,
// so the span array must be able to grow past 32768 entries.
struct RLE_Block {
    uint16_t width = 0, height = 0;
    uint16_t x = 0, y = 0;
    uint32_t colourCapacity = 0;
    uint32_t spanCapacity = 0;
    uint32_t colourCount = 0; // 1..256 in a well-formed block
    uint32_t spanCount = 0;
    uint32_t* colours = nullptr;
    uint8_t* spans = nullptr; // 2 bytes per span: index, length

    RLE_Block() = default;
    ~RLE_Block();
    RLE_Block(const RLE_Block&) = delete;
    RLE_Block& operator=(const RLE_Block&) = delete;

    // Doubles both capacities (256 from 0), keeping the entries; logs each step at Info.
    void grow();
};

// Recycles RLE_Block records between tiles and threads. acquire and release hold the mutex for the
// take or the append alone (creating a record, with its log lines, also happens under it). Records
// live until freeAll or the pool's end. The codec uses the process-wide pool (shared()).
class RleBlockPool {
public:
    RleBlockPool() = default;
    ~RleBlockPool();
    RleBlockPool(const RleBlockPool&) = delete;
    RleBlockPool& operator=(const RleBlockPool&) = delete;

    static RleBlockPool& shared();

    // A free record with size, position and counts 0 (arrays and capacities kept); a new one
    // (room for 256 colours and 256 spans) when the pool is empty.
    RLE_Block* acquire();
    void release(RLE_Block* block);
    // Frees every pooled record with its arrays (records handed out stay with their holders).
    void freeAll();
    uint32_t createdCount() const;

private:
    mutable std::mutex mvMutex;
    std::vector<RLE_Block*> mvFree;
    uint32_t mvCreated = 0;
};

RLE_Block* acquireRleBlock();
void releaseRleBlock(RLE_Block* block);
