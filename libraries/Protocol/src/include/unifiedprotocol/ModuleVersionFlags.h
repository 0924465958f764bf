#pragma once

namespace unifiedprotocol {

struct Version;

// Four switches of a feature module whose messages grew between protocol versions; each is true when
// the negotiated version reaches one of the module's four thresholds. What a flag enables is the
// module's own matter; the factory only computes the record.
struct ModuleVersionFlags {
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    bool flag4 = false;
};

inline bool operator==(const ModuleVersionFlags& a, const ModuleVersionFlags& b)
{
    return a.flag1 == b.flag1 && a.flag2 == b.flag2 && a.flag3 == b.flag3 && a.flag4 == b.flag4;
}

// Thresholds 1.1, 1.3, 1.4, 1.8.
using CompositorFeatures = ModuleVersionFlags;
// Thresholds 1.6, 1.7, 1.9, 1.12.
using RoomDockFeatures = ModuleVersionFlags;

} // namespace unifiedprotocol
