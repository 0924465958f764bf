#pragma once

namespace upserver {

// Base of every item that travels between pipeline nodes. Nodes find the real type by a checked
// down-cast and reject items of another type.
class PipelineData {
public:
    virtual ~PipelineData() = default;
};

} // namespace upserver
