#include "recording_access.h"
#include "recording_subscribers.h"

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

using namespace modeltest;
using model::Constraint;
using model::Parameter;
using zkt::frameworks::base::RangeError;
using VariantRange = zkt::frameworks::base::Range<Variant>;

namespace {

template <typename F>
std::string rangeErrorOf(F&& action)
{
    try {
        action();
    } catch (const RangeError& error) {
        return error.what();
    }
    return "(no RangeError)";
}

std::string errorText(std::exception_ptr error)
{
    if (!error)
        return "ok";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// A ranged 32-bit parameter "gain" in [0, 10] on a recording access object, with two
// subscribers (subscribed in reverse address order, the first one twice).
class ParameterTest : public testing::Test {
protected:
    ParameterTest()
    {
        attach(subscribers, log);
        access->log = &log;
        access->external = Variant(3);
        gain.subscribe(&subscribers[1]);
        gain.subscribe(&subscribers[0]);
        gain.subscribe(&subscribers[0]);
        gain.subscribe(nullptr);
    }

    Log log;
    RecordingParameterSubscriber subscribers[2];
    std::shared_ptr<RecordingAccess> access = std::make_shared<RecordingAccess>();
    Parameter gain{"gain", Variant(3), VariantRange(Variant(0), Variant(10)), nullptr, access, 2, 2};
};

TEST_F(ParameterTest, AssignValueChecksWritesAndTellsSubscribersInAddressOrder)
{
    gain.assignValue(Variant(7));
    EXPECT_EQ(log, (Log{"write gain=7", "read gain", "s0 gain=7 (1)", "s1 gain=7 (1)"}));

    // Refused values change nothing and tell no one.
    log.clear();
    EXPECT_EQ(rangeErrorOf([&] { gain.assignValue(Variant("5")); }), "Parameter value is not in the expected range.");
    EXPECT_EQ(rangeErrorOf([&] { gain.assignValue(Variant(11)); }), "Parameter value is not in the expected range.");
    EXPECT_EQ(rangeErrorOf([&] { gain.assignValue(Variant("11"), true); }), "Parameter value is not in the expected range.");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(gain.getValue(), Variant(7));

    // With conversion the text is stored into the parameter's kind.
    log.clear();
    gain.assignValue(Variant("5"), true);
    EXPECT_EQ(log, (Log{"write gain=5", "read gain", "s0 gain=5 (1)", "s1 gain=5 (1)"}));

    // An access object that does not want notifications gets the write only; an unsubscribed
    // subscriber hears nothing more.
    log.clear();
    access->notifies = false;
    gain.assignValue(Variant(6));
    EXPECT_EQ(log, (Log{"write gain=6"}));
    access->notifies = true;
    gain.unsubscribe(&subscribers[0]);
    log.clear();
    gain.assignValue(Variant(1));
    EXPECT_EQ(log, (Log{"write gain=1", "read gain", "s1 gain=1 (1)"}));
}

TEST(Parameter, EmptyValuesAndDefaults)
{
    Log log;
    RecordingParameterSubscriber subscribers[1];
    attach(subscribers, log);

    // Stored unchecked; under a ranged constraint the notification first gives it the kind.
    Parameter ranged("ranged", Variant(3), VariantRange(Variant(0), Variant(10)));
    ranged.subscribe(&subscribers[0]);
    ranged.assignValue(Variant());
    EXPECT_EQ(log, (Log{"s0 ranged=0 (1)"}));

    // Without a range the subscribers see the empty value.
    log.clear();
    Parameter typed("typed", Variant(3), VariantRange());
    typed.subscribe(&subscribers[0]);
    typed.assignValue(Variant());
    EXPECT_EQ(log, (Log{"s0 typed= (-1)"}));
    EXPECT_TRUE(typed.getValue().isEmpty());

    // An empty parameter takes its default's kind before a converted value is stored.
    log.clear();
    typed.assignValue(Variant("8"), true);
    EXPECT_EQ(typed.getValue(), Variant(8));
    EXPECT_EQ(log, (Log{"s0 typed=8 (1)"}));

    // A range of kind None keeps the start value's kind: a text is refused without conversion.
    EXPECT_EQ(rangeErrorOf([&] { typed.assignValue(Variant("9")); }), "Parameter value is not in the expected range.");
    EXPECT_EQ(typed.getValue(), Variant(8));

    typed.resetValue();
    EXPECT_EQ(typed.getValue(), Variant(3));
}

TEST_F(ParameterTest, AsyncAssignReportsThroughTheCompletion)
{
    std::vector<std::string> completions;
    const auto record = [&](std::exception_ptr error) {
        completions.push_back(errorText(error));
        log.push_back("completion");
    };

    // A refused value goes to the completion only.
    gain.asyncAssignValue(Variant(12), record);
    EXPECT_EQ(completions, (std::vector<std::string>{"Parameter value is not in the expected range."}));
    EXPECT_EQ(log, (Log{"completion"}));
    EXPECT_EQ(gain.getValue(), Variant(3));

    // With an access object: nobody is told before the write completes; then the caller first,
    // the subscribers after, on the completing thread, also when the write failed.
    log.clear();
    completions.clear();
    gain.asyncAssignValue(Variant(9), record);
    EXPECT_EQ(log, (Log{"asyncWrite gain=9"}));
    std::thread writer([&] {
        access->pending(std::make_exception_ptr(std::runtime_error("disk full")));
    });
    const std::thread::id writerId = writer.get_id();
    writer.join();
    EXPECT_EQ(completions, (std::vector<std::string>{"disk full"}));
    EXPECT_EQ(log, (Log{"asyncWrite gain=9", "completion", "read gain", "s0 gain=9 (1)", "s1 gain=9 (1)"}));
    EXPECT_EQ(subscribers[0].thread, writerId);

    // Without an access object the caller learns of success before the subscribers are told.
    Parameter plain("plain", Variant(1.5f), VariantRange());
    plain.subscribe(&subscribers[0]);
    log.clear();
    plain.asyncAssignValue(Variant(2.5f), record);
    EXPECT_EQ(log, (Log{"completion", "s0 plain=2.500000 (3)"}));
    plain.asyncAssignValue(Variant(0.5f), nullptr);
    EXPECT_EQ(plain.getValue(), Variant(0.5f));
}

TEST_F(ParameterTest, NotifyTakesValuesFromTheOutside)
{
    const Variant outside(4.9);
    access->external = outside;
    gain.notify(&outside, true);
    EXPECT_EQ(gain.getValue(), Variant(4));
    EXPECT_EQ(log, (Log{"s0 gain=4 (1)", "s1 gain=4 (1)", "read gain"}));

    log.clear();
    const Variant tooLarge(20);
    EXPECT_EQ(rangeErrorOf([&] { gain.notify(&tooLarge, false); }), "Parameter value is not in the expected range.");
    EXPECT_TRUE(log.empty());

    // Without a value the access object is read again and the kind restored.
    access->external = Variant(6.5);
    gain.notify(nullptr);
    EXPECT_EQ(log, (Log{"read gain", "s0 gain=6 (1)", "s1 gain=6 (1)"}));

    // A Bool parameter takes anything the bool reading understands.
    Parameter flag("flag", Variant(false), VariantRange());
    const Variant text("TRUE");
    flag.notify(&text);
    EXPECT_EQ(flag.getValue(), Variant(true));
}

TEST_F(ParameterTest, UpdateConstraintWithAndWithoutClipping)
{
    gain.assignValue(Variant(8));
    log.clear();
    EXPECT_EQ(rangeErrorOf([&] { gain.updateConstraint(VariantRange(Variant(0), Variant(5)), false); }),
              "Parameter value of gain is not in the given parameter constraint.");
    EXPECT_TRUE(gain.isValueValid(Variant(9), false));

    log.clear();
    gain.updateConstraint(VariantRange(Variant(0), Variant(5)), true);
    EXPECT_EQ(log, (Log{"read gain"}));
    EXPECT_FALSE(gain.isValueValid(Variant(9), false));
    // Clipped in the model only: nothing was written out and no one was told.
    EXPECT_EQ(access->external, Variant(8));
    access->external = Variant(5);
    EXPECT_EQ(gain.getValue(), Variant(5));
}

TEST_F(ParameterTest, ConstructionRedefineReadsAndCopies)
{
    EXPECT_EQ(rangeErrorOf([] { Parameter("x", Variant(11), VariantRange(Variant(0), Variant(10))); }),
              "Parameter value of x is not in the given parameter constraint.");

    // Reading through the access object brings the value to the parameter's kind.
    access->external = Variant(2.5);
    EXPECT_EQ(gain.getValue(), Variant(2));
    Variant asyncValue;
    gain.asyncGetValue([&](const Variant& value, std::exception_ptr error) {
        asyncValue = value;
        EXPECT_FALSE(error);
    });
    access->external = Variant(7.9);
    access->pending(nullptr);
    EXPECT_EQ(asyncValue, Variant(7));

    // A copy shares the access object and tells the same subscribers.
    Parameter copy = gain;
    log.clear();
    copy.assignValue(Variant(4));
    EXPECT_EQ(log, (Log{"write gain=4", "read gain", "s0 gain=4 (1)", "s1 gain=4 (1)"}));

    // Redefining writes the new value out and tells no one; reset goes back to it.
    log.clear();
    gain.redefine(Variant(0.5), VariantRange(Variant(0.0), Variant(1.0)));
    EXPECT_EQ(log, (Log{"write gain=0.500000"}));
    gain.assignValue(Variant(1.0));
    log.clear();
    gain.resetValue();
    EXPECT_EQ(log, (Log{"write gain=0.500000", "read gain", "s0 gain=0.500000 (4)", "s1 gain=0.500000 (4)"}));

    std::ostringstream printed;
    printed << Parameter("n", Variant(3), VariantRange());
    EXPECT_EQ(printed.str(), "Parameter: m_name=n, m_value=Variant: m_type=1 : m_containerValueType=-1 3. . ");
}

TEST_F(ParameterTest, SubscriberExceptionStopsTheLaterOnes)
{
    subscribers[0].throws = true;
    EXPECT_THROW(gain.assignValue(Variant(2)), std::runtime_error);
    EXPECT_EQ(log, (Log{"write gain=2", "read gain", "s0 threw"}));
    EXPECT_EQ(gain.getValue(), Variant(2));
}

} // namespace
