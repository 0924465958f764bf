#include "unifiedprotocol/ModuleFactory.h"

namespace unifiedprotocol {

// No module classes are linked in yet: the engine logs "Base not created" / "module not created" and
// carries on without them.
Module* createModule(int, int, const Version&, Platform*, Protocol*) { return nullptr; }

} // namespace unifiedprotocol
