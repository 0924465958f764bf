#pragma once

#include "upserver/pipeline/UPElement.h"

// The connection monitor's place in a screen pipeline. The pipeline owns and deletes its
// elements; the monitor is process-wide, so the pipeline holds this link instead, which passes
// items and the enabled state on to the monitor while it exists.
class UPConnectionMonitorLink : public UPElement {
public:
    UPConnectionMonitorLink();
    ~UPConnectionMonitorLink() override;
    void mpSetEnabled(bool enabled) override;
    void mpProcessData(EDSScreenGrabberDataBase* item) override;
};
