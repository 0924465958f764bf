#pragma once

#include <QString>

#include <cstdint>

namespace testsupport {

// The id of the PipeWire node whose node.name is `name` on the PipeWire this process reaches
// (PIPEWIRE_RUNTIME_DIR, else XDG_RUNTIME_DIR), as pw-dump lists it; 0 until it is listed.
uint32_t pipeWireNodeNamed(const QString& name);

} // namespace testsupport
