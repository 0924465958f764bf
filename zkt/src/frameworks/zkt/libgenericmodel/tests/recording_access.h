#pragma once

#include "recording_subscribers.h"

#include <zkt/libgenericmodel/model/parameter_access_interface.h>

namespace modeltest {

// Keeps the "external" value and logs every call; asynchronous operations wait in pending
// until the test completes them (from whichever thread it likes).
class RecordingAccess : public model::ParameterAccessInterface {
public:
    void readValue(Variant& value, const model::Parameter& parameter) override
    {
        log->push_back("read " + parameter.getName());
        value = external;
    }
    void asyncReadValue(Variant& value, const model::Parameter& parameter, Completion completion) override
    {
        log->push_back("asyncRead " + parameter.getName());
        pending = [this, &value, completion](std::exception_ptr error) {
            value = external;
            completion(error);
        };
    }
    void writeValue(const Variant& value, const model::Parameter& parameter) override
    {
        log->push_back("write " + parameter.getName() + "=" + value.toString());
        external = value;
    }
    void asyncWriteValue(const Variant& value, const model::Parameter& parameter, Completion completion) override
    {
        log->push_back("asyncWrite " + parameter.getName() + "=" + value.toString());
        external = value;
        pending = std::move(completion);
    }
    bool notifyAfterWrite() override { return notifies; }

    Log* log = nullptr;
    Variant external;
    bool notifies = true;
    Completion pending;
};

} // namespace modeltest
