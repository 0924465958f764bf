/*
 * Keeps run-length records and their heap arrays for reuse, so that coding a tile seldom
 * allocates. A record is acquired, filled, grown on demand and released, and its arrays keep the
 * size they reached. The free list and the creation count are guarded by one mutex.
 */
#include "codecs/RLE_Block.h"

#include <lol/lol.h>

#include <cstring>

RLE_Block::~RLE_Block()
{
    delete[] colours;
    delete[] spans;
}

void RLE_Block::grow()
{
    LOL_INFO << "Expanding RLE block.";
    const uint32_t newColours = colourCapacity ? colourCapacity * 2 : 256;
    auto* c = new uint32_t[newColours];
    LOL_INFO << " --> Allocating " << newColours * 4 << " bytes for colors.";
    // Copies the whole old capacity rather than the counted entries, so a caller may grow before
    // it has updated its counts.
    if (colours)
        std::memcpy(c, colours, static_cast<size_t>(colourCapacity) * 4);
    delete[] colours;
    colours = c;
    colourCapacity = newColours;

    const uint32_t newSpans = spanCapacity ? spanCapacity * 2 : 256;
    auto* s = new uint8_t[static_cast<size_t>(newSpans) * 2];
    LOL_INFO << " --> Allocating " << newSpans * 2 << " bytes for spans.";
    if (spans)
        std::memcpy(s, spans, static_cast<size_t>(spanCapacity) * 2);
    delete[] spans;
    spans = s;
    spanCapacity = newSpans;
}

RleBlockPool::~RleBlockPool()
{
    freeAll();
}

RleBlockPool& RleBlockPool::shared()
{
    static RleBlockPool* pool = new RleBlockPool; // never destroyed: tasks may still run at exit
    return *pool;
}

RLE_Block* RleBlockPool::acquire()
{
    std::lock_guard<std::mutex> lock(mvMutex);
    if (!mvFree.empty()) {
        RLE_Block* block = mvFree.front();
        mvFree.erase(mvFree.begin());
        block->width = block->height = block->x = block->y = 0;
        // The arrays still hold entries of the previous use; only those below the counts are
        // valid.
        block->colourCount = block->spanCount = 0;
        return block;
    }
    ++mvCreated;
    LOL_INFO << "Created new RLE_Block. Total number: " << mvCreated;
    auto* block = new RLE_Block;
    block->grow();
    return block;
}

void RleBlockPool::release(RLE_Block* block)
{
    if (!block)
        return;
    std::lock_guard<std::mutex> lock(mvMutex);
    // The caller must give up the record here: released twice, it would be handed to two holders.
    mvFree.push_back(block);
}

void RleBlockPool::freeAll()
{
    std::vector<RLE_Block*> blocks;
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        // Taking the list out under the lock lets the deletions run without blocking other
        // threads.
        blocks.swap(mvFree);
    }
    for (RLE_Block* b : blocks)
        delete b;
}

uint32_t RleBlockPool::createdCount() const
{
    std::lock_guard<std::mutex> lock(mvMutex);
    return mvCreated;
}

RLE_Block* acquireRleBlock()
{
    return RleBlockPool::shared().acquire();
}

void releaseRleBlock(RLE_Block* block)
{
    RleBlockPool::shared().release(block);
}
