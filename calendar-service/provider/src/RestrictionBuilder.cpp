/*
 * Builds a MAPI restriction tree whose nodes and values all hang on the root's buffer. Call root()
 * first, since the other allocations are chained to it, then fill nodes through the grouping and
 * comparison methods, and take the tree with release(). A failure is remembered in m_failed, so
 * callers may pass a null node onwards and check once at the end.
 */
#include "RestrictionBuilder.h"

#include "calendar_service/mapi/MapiFunctions.h"

namespace calendar_service::provider {

using namespace mapi;

RestrictionBuilder::~RestrictionBuilder()
{
    if (m_root)
        m_functions.MAPIFreeBuffer(m_root);
}

SRestriction* RestrictionBuilder::root()
{
    if (!m_root) {
        void* memory = nullptr;
        if (failed(m_functions.MAPIAllocateBuffer(sizeof(SRestriction), &memory)) || !memory) {
            // The flag is not cleared again, so release() gives null even if a later call obtains
            // a root.
            m_failed = true;
            return nullptr;
        }
        m_root = static_cast<SRestriction*>(memory);
        *m_root = SRestriction{};
    }
    return m_root;
}

SRestriction* RestrictionBuilder::children(ULONG count)
{
    void* memory = nullptr;
    // Chained to the root and not to the parent node, as MAPIAllocateMore needs the block that
    // MAPIAllocateBuffer returned.
    if (!m_root || failed(m_functions.MAPIAllocateMore(static_cast<ULONG>(sizeof(SRestriction) * count), m_root, &memory))
        || !memory) {
        m_failed = true;
        return nullptr;
    }
    auto* nodes = static_cast<SRestriction*>(memory);
    for (ULONG i = 0; i < count; ++i)
        nodes[i] = SRestriction{};
    return nodes;
}

SRestriction* RestrictionBuilder::group(SRestriction* node, ULONG type, ULONG count)
{
    // Lets calls be nested: a failed inner group arrives here as null.
    if (!node) {
        m_failed = true;
        return nullptr;
    }
    SRestriction* nodes = children(count);
    if (!nodes)
        return nullptr;
    node->rt = type;
    node->res.resAnd.cRes = count; // resAnd and resOr share their layout
    node->res.resAnd.lpRes = nodes;
    return nodes;
}

void RestrictionBuilder::property(SRestriction* node, ULONG relop, ULONG tag, const SPropValue& value)
{
    void* memory = nullptr;
    if (!node || !m_root || failed(m_functions.MAPIAllocateMore(sizeof(SPropValue), m_root, &memory)) || !memory) {
        m_failed = true;
        return;
    }
    // Copies the structure alone; a string or binary value still points to the caller's memory,
    // which must then outlive the tree.
    auto* copy = static_cast<SPropValue*>(memory);
    *copy = value;
    // timeValue and booleanValue set no tag, so it is filled in here.
    copy->ulPropTag = tag;
    node->rt = RES_PROPERTY;
    node->res.resProperty = {relop, tag, copy};
}

void RestrictionBuilder::bothOf(SRestriction* node, ULONG relop1, ULONG tag1, FileTime time1, ULONG relop2, ULONG tag2,
                                FileTime time2)
{
    SRestriction* inner = group(group(node, RES_AND, 1), RES_AND, 2);
    if (!inner)
        return;
    property(&inner[0], relop1, tag1, timeValue(time1));
    property(&inner[1], relop2, tag2, timeValue(time2));
}

SRestriction* RestrictionBuilder::release()
{
    if (m_failed)
        return nullptr;
    // Clearing m_root keeps the destructor from freeing the caller's tree. After a failure it
    // stays set and the destructor frees the partial tree.
    SRestriction* tree = m_root;
    m_root = nullptr;
    return tree;
}

SPropValue RestrictionBuilder::timeValue(FileTime time)
{
    SPropValue value;
    // Low half first: 0x0000000100000002 is stored as 2, then 1.
    value.Value.ft = {static_cast<std::uint32_t>(time), static_cast<std::uint32_t>(time >> 32)};
    return value;
}

SPropValue RestrictionBuilder::booleanValue(bool flag)
{
    SPropValue value;
    value.Value.b = flag ? 1 : 0;
    return value;
}

} // namespace calendar_service::provider
