#pragma once

#include <QStringList>

#include <memory>

namespace firewall {

// Profile bits as the policy reports them.
enum Profile : int { Domain = 1, Private = 2, Public = 4 };

// What the client asks of the host firewall. Every query answers a neutral value on failure.
class Firewall {
public:
    virtual ~Firewall() = default;
    // Application paths of the rules, in rule order; a rule without an application is "".
    virtual QStringList ruleApplications() const = 0;
    // Bits of the profiles in force now.
    virtual int currentProfileTypes() const = 0;
    virtual bool isEnabled(Profile profile) const = 0;
    virtual bool areNotificationsDisabled(Profile profile) const = 0;
};

std::unique_ptr<Firewall> make_firewall();

} // namespace firewall
