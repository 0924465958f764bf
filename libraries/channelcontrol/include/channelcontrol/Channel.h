#pragma once

#include <cstdint>
#include <string>

namespace channelcontrol {

// One logical channel of the data pump, never changed after construction. The three small wrapper
// types keep the arguments of the channel operations apart.
class Channel {
public:
    struct Id {
        uint8_t value;
    };
    struct Name {
        std::string value;
    };
    struct Port {
        uint16_t value;
    };

    Channel(Id id, Name name, Port port) : id_(id), name_(std::move(name)), port_(port) {}

    Id getId() const { return id_; }
    const Name& getName() const { return name_; }
    Port getPort() const { return port_; }

private:
    Id id_;
    Name name_;
    Port port_;
};

} // namespace channelcontrol
