/*
 * Tests asynchronous method calls from the caller through the handler to the completion. A call's
 * inputs are checked on the way in, the handler answers through a result function on a worker
 * thread, and that function checks the outputs before it runs the completion. The handler used
 * here numbers its calls from zero and files what happened under that number, guarded by one
 * mutex. A test must therefore pass the completion for call n with the n-th accepted call and wait
 * for that outcome before it looks at the results.
 */
#include "recording_subscribers.h"

#include <zkt/libbase/exception_types.h>
#include <zkt/libgenericmodel/model/method.h>
#include <zkt/libgenericmodel/model/method_handler.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

using namespace modeltest;
using model::Method;
using model::MethodHandler;
using model::Parameter;
using zkt::frameworks::base::RangeError;
using VariantRange = zkt::frameworks::base::Range<Variant>;
using Values = std::vector<Variant>;

namespace {

// Bounds the wait for an answer, so a call that is never answered gives a failed expectation in
// place of an endless wait.
constexpr auto c_deadline = std::chrono::seconds(20);

// An exception_ptr can't be read directly, so it is rethrown and caught to get its text. A null
// pointer means success and gives "ok"; an exception not derived from std::exception passes
// through to the caller.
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

// What one call came to: what the completion got (on which thread) and what the result
// function raised inside the handler.
struct Outcome {
    // Stays false when the completion never ran; outputs and error are then empty too.
    bool completed = false;
    Values outputs;
    // Empty means no completion ran, while "ok" means it ran without an error.
    std::string error;
    std::thread::id completionThread;
    // Holds "nothing" when the result function returned normally, so it differs from the empty
    // text of a call that was not answered.
    std::string raisedInHandler;
};

// Answers every call from a thread of its own, with the outputs, error and method pointer the
// test chose, and keeps what the result function raised there.
class ThreadedHandler : public MethodHandler {
public:
    ~ThreadedHandler() override
    {
        // The workers use this object's mutex, map and set, so they must end before the members
        // are destroyed. Destroying a std::thread that is still joinable would also terminate the
        // program.
        for (std::thread& worker : m_workers)
            worker.join();
    }

    void onTrigger(Method* method) override { triggered = method; }

    void onCall(const Method* method, const Values& inputs, ResultFunction result) override
    {
        // The number of workers so far is this call's number, starting at 0. Nothing locks
        // m_workers, so calls must not come in from several threads at once.
        const size_t call = m_workers.size();
        const Method* reported = reportNullMethod ? nullptr : method;
        // The answer, the error and the method pointer are fixed on the calling thread. The worker
        // gets copies, so a test may change the settings for a later call without a race.
        const Values outputs = answer(inputs);
        const std::exception_ptr reportedError = error;
        m_workers.emplace_back([this, call, outputs, reportedError, reported, result = std::move(result)] {
            std::string raised = "nothing";
            try {
                // This runs the completion, which locks m_mutex itself. The lock below is taken
                // only afterwards, because std::mutex is not recursive and holding it here would
                // block the worker for good.
                result(outputs, reportedError, reported);
            } catch (const std::exception& e) {
                // An exception that left the thread function would terminate the program, so it is
                // kept as text for the test.
                raised = e.what();
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            m_outcomes[call].raisedInHandler = raised;
            // The call is marked as answered last and under the same lock, so a waiting test finds
            // both the completion's record and the raised text in place.
            m_answered.insert(call);
            m_changed.notify_all();
        });
    }

    // The completion of call n records here (on the handler's thread).
    Method::Completion completionFor(size_t call)
    {
        // The completion keeps a plain pointer to the handler, so the handler must outlive it; the
        // destructor's join sees to that for completions run by the workers.
        return [this, call](const Values& outputs, std::exception_ptr error) {
            std::lock_guard<std::mutex> lock(m_mutex);
            Outcome& outcome = m_outcomes[call];
            outcome.completed = true;
            outcome.outputs = outputs;
            outcome.error = errorText(error);
            outcome.completionThread = std::this_thread::get_id();
        };
    }

    // Waits until call n has been answered.
    Outcome outcome(size_t call)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Waits on m_answered and not on m_outcomes, since the completion creates its entry before
        // the raised text is known. The predicate also covers an answer that came before the wait
        // began and wake-ups without cause.
        if (!m_changed.wait_for(lock, c_deadline, [&] { return m_answered.count(call) != 0; }))
            return {false, {}, "(no answer before the deadline)", {}, {}};
        return m_outcomes[call];
    }

    // Counts the calls that got as far as onCall; inputs refused earlier leave it unchanged.
    size_t calls() const { return m_workers.size(); }

    // The default answer, one float, suits the single output of "scale".
    std::function<Values(const Values&)> answer = [](const Values&) { return Values{Variant(0.0f)}; };
    // Null stands for success; otherwise it is handed to the result function along with the
    // outputs.
    std::exception_ptr error;
    bool reportNullMethod = false;
    Method* triggered = nullptr;

private:
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<size_t, Outcome> m_outcomes;
    std::set<size_t> m_answered;
};

// "scale": inputs value (float in [0, 1]) and factor (int), one output result (float).
Method makeScale(std::shared_ptr<MethodHandler> handler)
{
    // The value has a range and the factor has none, so an input can fail on "value" for its size
    // but not on "factor".
    return Method("scale", nullptr, std::move(handler),
                  {Parameter("value", Variant(0.0f), VariantRange(Variant(0.0f), Variant(1.0f))),
                   Parameter("factor", Variant(1), VariantRange())},
                  {Parameter("result", Variant(0.0f), VariantRange())});
}

TEST(Method, AsyncCallHandsCheckedInputsToTheHandlerAndAnswersFromItsThread)
{
    auto handler = std::make_shared<ThreadedHandler>();
    const Method scale = makeScale(handler);
    // An Empty input reaches the handler still empty, so the handler picks 1 for it. The first
    // call gives 0.5 * 3 = 1.5, the text "3" having been converted, and the second gives 1 * 2 =
    // 2.
    handler->answer = [](const Values& inputs) {
        const float value = inputs[0].isEmpty() ? 1.0f : inputs[0].get<float>();
        return Values{Variant(value * inputs[1].get<float>())};
    };

    // Inputs convert where the parameters allow; an Empty value suits any parameter.
    scale.asyncCall({Variant(0.5), Variant("3")}, handler->completionFor(0));
    scale.asyncCall({Variant(), Variant(2)}, handler->completionFor(1));
    const Outcome first = handler->outcome(0);
    EXPECT_TRUE(first.completed);
    EXPECT_EQ(first.error, "ok");
    EXPECT_EQ(first.outputs, (Values{Variant(1.5f)}));
    // The completion runs on the worker that called the result function and is not passed back to
    // the caller's thread.
    EXPECT_NE(first.completionThread, std::this_thread::get_id());
    EXPECT_EQ(first.raisedInHandler, "nothing");
    EXPECT_EQ(handler->outcome(1).outputs, (Values{Variant(2.0f)}));

    // Unsuitable inputs raise at the caller; the handler never hears of them.
    const std::vector<std::pair<const char*, Values>> refused = {
        {"too few", {Variant(0.5f)}},
        {"too many", {Variant(0.5f), Variant(1), Variant(2)}},
        {"outside the range", {Variant(1.5f), Variant(1)}},
        {"out of range after conversion", {Variant("2"), Variant(1)}},
    };
    // The count of inputs must match exactly. The text "2" does convert to a float, but 2 lies
    // above the upper bound 1, so the range is tested on the converted value.
    for (const auto& [name, inputs] : refused) {
        SCOPED_TRACE(name);
        try {
            // Slot 99 is used by no accepted call, so a completion that ran by mistake could not
            // disturb the outcomes of calls 0 and 1.
            scale.asyncCall(inputs, handler->completionFor(99));
            ADD_FAILURE() << "no RangeError";
        } catch (const RangeError& error) {
            EXPECT_STREQ(error.what(), "Input arguments don't suit the parameter");
            EXPECT_EQ(error.getTypeText(), "base::RangeError");
        }
    }
    // The two accepted calls are still the whole count, so none of the refused ones reached
    // onCall.
    EXPECT_EQ(handler->calls(), 2u);
}

TEST(Method, ResultFunctionChecksOutputsInsideTheHandler)
{
    struct Case {
        const char* name;
        Values outputs;
        // Makes the handler report an error beside the outputs.
        bool fails;
        // Makes the handler pass null for the method, which the result function takes to mean that
        // the method no longer exists.
        bool nullMethod;
        bool emptyCompletion;
        bool completed;
        // Empty where no completion is expected, which keeps it apart from "ok".
        std::string completionError;
        std::string raisedInHandler;
    };
    // A null method raises on success but not with an error, since the error goes straight to the
    // completion. Without a completion, success ends quietly, while an error still calls the empty
    // std::function, which raises std::bad_function_call; its text here is the standard library's
    // own.
    const std::vector<Case> cases = {
        {"suitable outputs", {Variant(0.25f)}, false, false, false, true, "ok", "nothing"},
        {"unsuitable outputs", {Variant(1.0f), Variant(2.0f)}, false, false, false, false, "",
         "Output arguments don't suit the parameter"},
        {"method gone", {Variant(0.25f)}, false, true, false, false, "", "Method has been destroyed!"},
        // An error travels to the completion; the outputs handed along are not checked.
        {"error with unsuitable outputs", {}, true, true, false, true, "work failed", "nothing"},
        {"success without completion", {Variant(0.25f)}, false, false, true, false, "", "nothing"},
        {"error without completion", {}, true, false, true, false, "", "bad_function_call"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new handler per case starts the numbering at 0 again and carries no error over from
        // the case before.
        auto handler = std::make_shared<ThreadedHandler>();
        const Method scale = makeScale(handler);
        handler->answer = [&c](const Values&) { return c.outputs; };
        handler->reportNullMethod = c.nullMethod;
        if (c.fails)
            handler->error = std::make_exception_ptr(std::runtime_error("work failed"));
        scale.asyncCall({Variant(0.5f), Variant(1)}, c.emptyCompletion ? nullptr : handler->completionFor(0));
        // Waiting here also keeps "scale" alive until the result function has returned, as the
        // worker was given a pointer to it.
        const Outcome outcome = handler->outcome(0);
        EXPECT_EQ(outcome.completed, c.completed);
        EXPECT_EQ(outcome.error, c.completionError);
        EXPECT_EQ(outcome.raisedInHandler, c.raisedInHandler);
    }
}

TEST(Method, WithoutAHandlerNothingHappens)
{
    const Method orphan = makeScale(nullptr);
    bool completed = false;
    // The single text would not suit two parameters, yet nothing is raised: a missing handler ends
    // the call before the inputs are checked.
    orphan.asyncCall({Variant("not even suitable")}, [&](const Values&, std::exception_ptr) { completed = true; });
    EXPECT_FALSE(completed);

    Method triggered = makeScale(nullptr);
    triggered.trigger();
    auto handler = std::make_shared<ThreadedHandler>();
    Method withHandler = makeScale(handler);
    withHandler.trigger();
    // The handler receives the address of the very method that was triggered, not of a copy.
    EXPECT_EQ(handler->triggered, &withHandler);
}

TEST(Method, ParametersAndStreamOutput)
{
    const Method scale = makeScale(nullptr);
    // makeScale builds inputs and outputs alike and names no access mode, so the differing modes 0
    // and 2 come from the list a parameter is put in.
    for (const Parameter& output : scale.getOutputParameters())
        EXPECT_EQ(output.getAccessMode(), 0);
    for (const Parameter& input : scale.getInputParameters())
        EXPECT_EQ(input.getAccessMode(), 2);

    std::ostringstream empty;
    empty << Method("m", nullptr, nullptr, {}, {});
    // The text is compared to the last space: with no parameters, both lists leave just their
    // surrounding blanks.
    EXPECT_EQ(empty.str(), "Method: m_name=m  m_inputparameters=  m_outputparameters= . ");

    std::ostringstream full;
    full << scale;
    // Each parameter is followed by "; ", and its range does not appear. The printed m_type is 3
    // for the floats and 1 for the int, and 0.0f prints as plain 0.
    EXPECT_EQ(full.str(),
              "Method: m_name=scale  m_inputparameters= "
              "Parameter: m_name=value, m_value=Variant: m_type=3 : m_containerValueType=-1 0. . ; "
              "Parameter: m_name=factor, m_value=Variant: m_type=1 : m_containerValueType=-1 1. . ;  "
              "m_outputparameters= Parameter: m_name=result, m_value=Variant: m_type=3 : m_containerValueType=-1 0. . "
              "; . ");
}

} // namespace
