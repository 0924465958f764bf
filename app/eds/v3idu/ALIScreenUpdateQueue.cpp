#include "eds/v3idu/ALIScreenUpdateQueue.h"

#include "eds/v3idu/V3DKCommon.h"

#include <algorithm>

ALFrameSlot* ALIScreenUpdateQueue::PushBack(ALFrameSlot* slot)
{
    if (!m_front) {
        if (m_back)
            ALDebugPrint(AL_ERROR, "ALIScreenUpdateQueue::PushBack failed! Internal buffer error (this should never happen)\n");
        m_front = slot;
        return nullptr;
    }
    if (m_back && m_back != slot) {
        // The union of everything that changed since the front, kept inside the new frame.
        slot->dirty[0] = std::max(0, std::min(slot->dirty[0], m_back->dirty[0]));
        slot->dirty[1] = std::max(0, std::min(slot->dirty[1], m_back->dirty[1]));
        slot->dirty[2] = std::min(slot->width, std::max(slot->dirty[2], m_back->dirty[2]));
        slot->dirty[3] = std::min(slot->height, std::max(slot->dirty[3], m_back->dirty[3]));
    }
    m_back = slot;
    return m_front;
}

ALFrameSlot* ALIScreenUpdateQueue::Peek()
{
    if (!m_front)
        ALDebugPrint(AL_ERROR, "ALIScreenUpdateQueue::Peek failed! Internal buffer error (this should never happen)\n");
    return m_front;
}

bool ALIScreenUpdateQueue::PopFront(ALFrameSlot* slot)
{
    if (!slot || slot != m_front)
        return false;
    m_front = m_back;
    m_back = nullptr;
    return true;
}
