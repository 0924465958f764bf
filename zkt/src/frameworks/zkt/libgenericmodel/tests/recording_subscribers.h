#pragma once

#include <zkt/libgenericmodel/model/object.h>
#include <zkt/libgenericmodel/model/parameter.h>
#include <zkt/libgenericmodel/model/signal.h>
#include <zkt/libgenericmodel/object_subscriber_interface.h>
#include <zkt/libgenericmodel/parameter_subscriber_interface.h>
#include <zkt/libgenericmodel/signal_subscriber_interface.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace modeltest {

namespace model = zkt::frameworks::genericmodel::model;
using zkt::frameworks::base::Variant;

// One log shared by several subscribers, so that the order across them shows.
using Log = std::vector<std::string>;

inline const char* nodeTypeName(model::NodeType type)
{
    static const char* const names[] = {"Object", "Method", "Parameter", "Signal", "File"};
    return names[static_cast<int>(type)];
}

inline const char* changeTypeName(model::ChangeType type)
{
    static const char* const names[] = {"Added", "Removed", "Replaced", "ConstraintsChanged"};
    return names[static_cast<int>(type)];
}

// "<tag> <parameter name>=<value text> (<kind>)"; remembers the thread of the last call.
class RecordingParameterSubscriber : public zkt::frameworks::genericmodel::ParameterSubscriberInterface {
public:
    void onParameterChange(const Variant& value, const model::Parameter& parameter) override
    {
        if (throws) {
            log->push_back(tag + " threw");
            throw std::runtime_error("subscriber failed");
        }
        log->push_back(tag + " " + parameter.getName() + "=" + value.toString() + " (" +
                       std::to_string(value.getType()) + ")");
        thread = std::this_thread::get_id();
    }

    Log* log = nullptr;
    std::string tag;
    std::thread::id thread;
    bool throws = false;
};

// "<tag> <signal name>(<first argument text>)"
class RecordingSignalSubscriber : public zkt::frameworks::genericmodel::SignalSubscriberInterface {
public:
    void onSignal(const model::Signal& signal) override
    {
        std::string arguments;
        for (const model::Parameter& parameter : signal.getParameters())
            arguments += (arguments.empty() ? "" : ",") + parameter.getValue().toString();
        log->push_back(tag + " " + signal.getName() + "(" + arguments + ")");
        thread = std::this_thread::get_id();
    }

    Log* log = nullptr;
    std::string tag;
    std::thread::id thread;
};

// "<tag> <path text> <node type> <change type>"
class RecordingObjectSubscriber : public zkt::frameworks::genericmodel::ObjectSubscriberInterface {
public:
    void onObjectChanged(const model::Path& path, model::NodeType nodeType, model::ChangeType changeType) override
    {
        std::ostringstream text;
        text << tag << (tag.empty() ? "" : " ") << path << " " << nodeTypeName(nodeType) << " "
             << changeTypeName(changeType);
        log->push_back(text.str());
    }

    Log* log = nullptr;
    std::string tag;
};

// Subscribers in one array, so that their address order is their index order.
template <typename Subscriber, size_t N>
void attach(Subscriber (&subscribers)[N], Log& log)
{
    for (size_t i = 0; i < N; ++i) {
        subscribers[i].log = &log;
        subscribers[i].tag = "s" + std::to_string(i);
    }
}

} // namespace modeltest
