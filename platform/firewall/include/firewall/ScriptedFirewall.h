#pragma once

#include "firewall/firewall.h"

#include <map>

namespace firewall {

// Scriptable stand-in: tests set rules and profile flags. Defaults: no rules, no current
// profile, every profile disabled with notifications disabled.
class ScriptedFirewall : public Firewall {
public:
    QStringList ruleApplications() const override { return m_rules; }
    int currentProfileTypes() const override { return m_profiles; }
    bool isEnabled(Profile profile) const override;
    bool areNotificationsDisabled(Profile profile) const override;

    void addRule(const QString& application) { m_rules << application; }
    void setCurrentProfileTypes(int bits) { m_profiles = bits; }
    void setProfile(Profile profile, bool enabled, bool notificationsDisabled);

private:
    QStringList m_rules;
    int m_profiles = 0;
    std::map<int, std::pair<bool, bool>> m_flags; // profile -> (enabled, notifications disabled)
};

} // namespace firewall
