#pragma once

#include <QString>

namespace upserver {

// Receives the events of a capture source as compact JSON text ("type" and "param").
class UPContentSourceListener {
public:
    virtual ~UPContentSourceListener() = default;
    virtual void onContentSourceEvent(QString event) = 0;
};

} // namespace upserver
