#pragma once

#include <zkt/libgenericmodel/model/node_type.h>

namespace zkt::frameworks::genericmodel {

namespace model {
class Path;
}

// Told of structural changes of an object it subscribed to (elements added, removed or
// replaced, constraints changed), on the changing thread. Must unsubscribe before it dies.
class ObjectSubscriberInterface {
public:
    virtual ~ObjectSubscriberInterface() = default;
    virtual void onObjectChanged(const model::Path& path, model::NodeType nodeType, model::ChangeType changeType) = 0;
};

} // namespace zkt::frameworks::genericmodel
