#include "recording_subscribers.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace modeltest;
using model::Parameter;
using model::Signal;
using VariantRange = zkt::frameworks::base::Range<Variant>;

namespace {

TEST(Signal, RaiseCallsEachSubscriberOnceInAddressOrder)
{
    Log log;
    RecordingSignalSubscriber subscribers[3];
    attach(subscribers, log);

    Signal silent("silent", nullptr, {});
    silent.raise(); // nobody to call

    silent.subscribe(&subscribers[2]);
    silent.subscribe(&subscribers[0]);
    silent.subscribe(&subscribers[0]);
    silent.subscribe(nullptr);
    silent.raise();
    EXPECT_EQ(log, (Log{"s0 silent()", "s2 silent()"}));

    // A copy calls the same subscribers; unsubscribing from the original leaves the copy's.
    Signal copy = silent;
    silent.unsubscribe(&subscribers[0]);
    log.clear();
    silent.raise();
    copy.raise();
    EXPECT_EQ(log, (Log{"s2 silent()", "s0 silent()", "s2 silent()"}));
}

TEST(Signal, ArgumentsAreAssignedBeforeTheRaise)
{
    Log log;
    RecordingSignalSubscriber subscribers[1];
    RecordingParameterSubscriber parameterSubscribers[1];
    attach(subscribers, log);
    attach(parameterSubscribers, log);
    parameterSubscribers[0].tag = "p0";

    Parameter report("report", Variant(uint64_t(0)), VariantRange());
    report.subscribe(&parameterSubscribers[0]);
    Signal inputReport("inputreport", nullptr, {report});
    inputReport.subscribe(&subscribers[0]);

    // The signal holds its own copy of the argument, which still tells the parameter's
    // subscribers; the signal's subscribers hear of it at the raise.
    Parameter& argument = *inputReport.getParameters().begin();
    argument.assignValue(Variant(uint64_t(0xABCD)));
    inputReport.raise();
    EXPECT_EQ(log, (Log{"p0 report=43981 (11)", "s0 inputreport(43981)"}));
    EXPECT_EQ(report.getValue(), Variant(uint64_t(0)));
}

TEST(Signal, StreamOutput)
{
    std::ostringstream empty;
    empty << Signal("s", nullptr, {});
    EXPECT_EQ(empty.str(), "Signal: m_name=s  m_parameters= . ");

    std::ostringstream withArguments;
    withArguments << Signal("t", nullptr, {Parameter("a", Variant(true), VariantRange())});
    EXPECT_EQ(withArguments.str(), "Signal: m_name=t  m_parameters= Parameter: m_name=a, m_value=Variant: m_type=0 : "
                                   "m_containerValueType=-1 true. . ; . ");
}

} // namespace
