#pragma once

#include "meetingia/UCDetector.h"

namespace ui_automation {
class IUIAccessibility;
}

namespace meetingia {

// The base of the Teams detectors that read the Teams window tree through UI Automation (the
// meeting-room and the pop-out detector). Declared here is what the monitor asks of them; the
// following of the window tree belongs to the subclasses.
class TeamsDetectorUIAutomation : public UCDetector {
public:
    // The accessibility objects of Teams 1.x and 2.x; either may be empty.
    virtual void setAccessibilities(std::shared_ptr<ui_automation::IUIAccessibility> teams1,
                                    std::shared_ptr<ui_automation::IUIAccessibility> teams2) = 0;
    // The Teams user-interface locale code read from the window tree; 0 while unknown.
    virtual int localeCode() const = 0;
    // The current accessibility object holds string tables for localeCode(); false without one.
    virtual bool isLocaleSupported() = 0;
};

} // namespace meetingia
