#pragma once

#include "calendar_service/FileTime.h"
#include "calendar_service/mapi/Mapi.h"

namespace calendar_service::mapi {
class MapiFunctions;
}

namespace calendar_service::provider {

// Builds a restriction tree in one MAPI buffer: the root from MAPIAllocateBuffer, every other
// node and value chained to it with MAPIAllocateMore, so that one MAPIFreeBuffer frees it all.
// Any failed allocation fails the whole tree; the builder frees what it made unless released.
class RestrictionBuilder {
public:
    explicit RestrictionBuilder(mapi::MapiFunctions& functions) : m_functions(functions) {}
    ~RestrictionBuilder();
    RestrictionBuilder(const RestrictionBuilder&) = delete;
    RestrictionBuilder& operator=(const RestrictionBuilder&) = delete;

    // The root node (made on first use); null when it cannot be allocated.
    mapi::SRestriction* root();
    // node := RES_AND or RES_OR of `count` new empty children, which are returned (null on failure).
    mapi::SRestriction* group(mapi::SRestriction* node, mapi::ULONG type, mapi::ULONG count);
    // node := the tag compared by relop with a copy of value, which carries the same tag.
    void property(mapi::SRestriction* node, mapi::ULONG relop, mapi::ULONG tag, const mapi::SPropValue& value);
    // node := RES_AND of one RES_AND of two time comparisons.
    void bothOf(mapi::SRestriction* node, mapi::ULONG relop1, mapi::ULONG tag1, FileTime time1, mapi::ULONG relop2,
                mapi::ULONG tag2, FileTime time2);
    // The finished tree, now the caller's; null when any step failed.
    mapi::SRestriction* release();

    static mapi::SPropValue timeValue(FileTime time);
    static mapi::SPropValue booleanValue(bool value);

private:
    mapi::SRestriction* children(mapi::ULONG count);

    mapi::MapiFunctions& m_functions;
    mapi::SRestriction* m_root = nullptr;
    bool m_failed = false;
};

} // namespace calendar_service::provider
