#pragma once

namespace testsupport::detail {

// A client can reach display `number`: its socket in the abstract namespace (tried first by
// libxcb) or, failing that, its socket file.
bool acceptsConnections(int number);

} // namespace testsupport::detail
