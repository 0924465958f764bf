/*
 * Keeps the scripted flags per profile, and make_firewall() hands out such an object with nothing
 * set.
 */
#include "firewall/ScriptedFirewall.h"

namespace firewall {

bool ScriptedFirewall::isEnabled(Profile profile) const
{
    const auto it = m_flags.find(profile);
    return it != m_flags.end() && it->second.first;
}

bool ScriptedFirewall::areNotificationsDisabled(Profile profile) const
{
    // A profile that was never set has to answer true here, so a missing entry is told apart from
    // a stored false.
    const auto it = m_flags.find(profile);
    return it == m_flags.end() || it->second.second;
}

void ScriptedFirewall::setProfile(Profile profile, bool enabled, bool notificationsDisabled)
{
    m_flags[profile] = {enabled, notificationsDisabled};
}

std::unique_ptr<Firewall> make_firewall()
{
    return std::make_unique<ScriptedFirewall>();
}

} // namespace firewall
