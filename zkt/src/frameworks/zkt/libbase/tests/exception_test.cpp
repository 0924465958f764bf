/*
 * Runs the throwing and checking macros, the copy rules of Exception and the parser
 * plainFunctionName against fixed expected texts. The throw sites are static functions of a class
 * template, so their signatures carry a template argument, and they store their own line number
 * just before raising. The form test walks a table of those sites, puts the stored line into the
 * expected message and compares the fields of the caught exception. The tests after it look at
 * exception types, operand evaluation, stack trace buffers and the shortening of function
 * signatures.
 */
#include <zkt/libbase/check.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using zkt::frameworks::base::Assert;
using zkt::frameworks::base::Exception;
using zkt::frameworks::base::InvalidArgument;
using zkt::frameworks::base::RuntimeError;

namespace checkprobe {

// Throw sites with known names; each records the line of its form.
template <typename T>
struct Probe {
    // Shared by the sites of one instantiation and overwritten by each of them, so it must be read
    // after a site has raised and before the next one runs.
    static inline int line = 0;

    static void throwWithMessage(int code)
    {
        // The assignment and the macro have to stay on one source line: both take the number of
        // the line they stand on, and a line break between them would make the stored number
        // differ from the reported one. The second macro argument is a stream expression, so code
        // 7 gives "bad code 7!".
        line = __LINE__; ZKT_THROW(zkt::frameworks::base::InvalidArgument, "bad code " << code << '!');
    }
    // The message of this form quotes the whole signature of the function, return type and
    // template suffix included, and holds neither file nor line.
    static void notImplemented() { line = __LINE__; ZKT_NOT_IMPLEMENTED(); }
    // The operand texts become part of the message, so renaming the parameter changes the expected
    // string. With rowCount 0 the operands appear as "rowCount{0}" and "0{0}", source text first
    // and value in braces.
    static void comparison(uint32_t rowCount) { line = __LINE__; ZKT_CHECK(rowCount, >, 0); }
    static void comparisonWithInfo(uint32_t count, uint32_t available)
    {
        // The check fails for 5 against 3. The information text ends with its own full stop and
        // the form adds another, which is why the expected message contains "exceeded..".
        line = __LINE__; ZKT_CHECK_MSG(count, <=, available, "Couldn't get data because available data is exceeded.");
    }
    // Raises when full is true. The message shows the expression as written, "!full", and not its
    // value.
    static void condition(bool full) { line = __LINE__; ZKT_CONDITION(!full); }
    static void conditionWithInfo(bool result, int count)
    {
        // The information is streamed like the text of ZKT_THROW, so count 12 appears inside it as
        // "setData(12)".
        line = __LINE__; ZKT_CONDITION_MSG(result, "LockFreeRingBuffer: setData(" << count << "): race condition detected");
    }
};

} // namespace checkprobe

namespace {

// Compared with getFile() as a whole and built into the four messages that name a location, so it
// has to match the path under which this source is compiled.
const std::string c_file = "zkt/src/frameworks/zkt/libbase/tests/exception_test.cpp";

using Probe = checkprobe::Probe<float>;

// The function's own name as the compiler writes it (__PRETTY_FUNCTION__).
#ifdef __clang__
const std::string c_probeClass = "checkprobe::Probe<float>::";
// Clang writes the class with its argument filled in and adds "[T = float]"; the other branch
// expects "Probe<T>" followed by "[with T = float]". Just the raw signature differs, as the
// expected messages that use the short function name are the same for both.
const std::string c_probeNotImplemented = "static void checkprobe::Probe<float>::notImplemented() [T = float]";
#else
const std::string c_probeClass = "checkprobe::Probe<T>::";
const std::string c_probeNotImplemented = "static void checkprobe::Probe<T>::notImplemented() [with T = float]";
#endif

// One row of the form table: how to raise, and what the caught exception must then report.
struct FormCase {
    const char* form;
    // Deferred call, so that the exception starts inside the try block of the loop and not while
    // the table is built.
    std::function<void()> raise;
    // Message with "@" standing for the line of the form.
    std::string message;
    // The type name the exception reports as text. It is separate from the C++ type, which the
    // next test checks through EXPECT_THROW.
    std::string typeText;
};

std::string withLine(std::string text, int line)
{
    const size_t at = text.find('@');
    if (at != std::string::npos)
        text.replace(at, 1, std::to_string(line));
    return text;
}

// Checks the exact wording, since the forms build their messages from fixed pieces. Double spaces
// after the operator and the closing ", @)" of the forms with extra information are part of that
// wording.
TEST(ThrowAndCheckForms, ComposeTheirFixedMessages)
{
    const std::string assertType = "zkt::frameworks::base::Assert";
    const std::vector<FormCase> cases = {
        {"throw with message", [] { Probe::throwWithMessage(7); }, "bad code 7!",
         "zkt::frameworks::base::InvalidArgument"},
        {"not implemented", [] { Probe::notImplemented(); },
         "Function '" + c_probeNotImplemented + "' not implemented yet.", "zkt::frameworks::base::RuntimeError"},
        {"comparison", [] { Probe::comparison(0); },
         "ZKT_CHECK failed: rowCount{0} >  0{0}. Occurred in checkprobe::Probe<float>::comparison(), " + c_file +
             " at line @",
         assertType},
        {"comparison with extra information", [] { Probe::comparisonWithInfo(5, 3); },
         "ZKT_CHECK failed: count{5} <=  available{3}. ExtraInfo: Couldn't get data because available data is "
         "exceeded.. (checkprobe::Probe<float>::comparisonWithInfo, " + c_file + ", @)",
         assertType},
        {"condition", [] { Probe::condition(true); },
         "Condition(!full) is not true. Occurred in checkprobe::Probe<float>::condition(), " + c_file +
             " at line @",
         assertType},
        {"condition with extra information", [] { Probe::conditionWithInfo(false, 12); },
         "Condition(result) is not true. ExtraInfo: LockFreeRingBuffer: setData(12): race condition detected. "
         "(checkprobe::Probe<float>::conditionWithInfo, " + c_file + ", @)",
         assertType},
    };
    for (const FormCase& c : cases) {
        // Adds the name of the form to a failure below, as all rows share the same expectations.
        SCOPED_TRACE(c.form);
        try {
            c.raise();
            // Reached when the form lets control return. It records a failure without leaving the
            // loop, so the remaining forms are still tried.
            ADD_FAILURE() << "nothing thrown";
        } catch (const Exception& e) {
            // Probe::line now holds the line of the form that has just raised; the expected text
            // cannot be completed before raise() has run.
            EXPECT_EQ(withLine(c.message, Probe::line), e.what());
            EXPECT_EQ(c.typeText, e.getTypeText());
            EXPECT_EQ(c_file, e.getFile());
            EXPECT_EQ(Probe::line, e.getLine());
            // getFunction() keeps the full signature and not the short name seen in the messages,
            // so the class prefix is searched for instead of comparing the whole text.
            EXPECT_NE(std::string::npos, e.getFunction().find(c_probeClass)) << e.getFunction();
            EXPECT_EQ("", e.getStackTrace()) << "a builder asks for a (here empty) stack trace";
        }
    }
}

// EXPECT_THROW accepts an exception that a handler for the given type would catch, so these lines
// test the C++ class that is thrown, independent of the type text it carries.
TEST(ThrowAndCheckForms, ThrowTheNamedKind)
{
    EXPECT_THROW(Probe::throwWithMessage(1), InvalidArgument);
    EXPECT_THROW(Probe::notImplemented(), RuntimeError);
    EXPECT_THROW(Probe::comparison(0), Assert);
    EXPECT_THROW(Probe::condition(true), Assert);
    // Everything is also a standard exception.
    EXPECT_THROW(Probe::conditionWithInfo(false, 1), std::exception);
}

TEST(ThrowAndCheckForms, HoldingChecksHaveNoEffectAndEvaluateOnce)
{
    int evaluations = 0;
    // Returns its argument and counts the call. A macro that named an operand twice, once to
    // compare and once for the message, would push the count above one per check.
    const auto counted = [&evaluations](int v) {
        ++evaluations;
        return v;
    };
    EXPECT_NO_THROW(ZKT_CHECK(counted(3), ==, 3));
    EXPECT_NO_THROW(ZKT_CHECK_MSG(counted(1), <, 2, "unused"));
    EXPECT_NO_THROW(ZKT_CONDITION(counted(1) == 1));
    // One call from each of the three macros above. The information text of the second is never
    // needed, because its check holds.
    EXPECT_EQ(3, evaluations);

    // Mixed signedness compares values: -1 is below every unsigned value.
    const int minusOne = -1;
    // The built-in operators would convert -1 to 4294967295 here, making -1 < 1u false and -1 >=
    // 1u true. The checks below expect the opposite of both.
    const unsigned one = 1;
    EXPECT_NO_THROW(ZKT_CHECK(minusOne, <, one));
    EXPECT_THROW(ZKT_CHECK(minusOne, >=, one), Assert);
    // 0xFFFFFFFF is the very number that -1 turns into as an unsigned 32-bit value, so a plain ==
    // would hold and nothing would be thrown.
    EXPECT_THROW(ZKT_CHECK(minusOne, ==, 0xFFFFFFFFu), Assert);
    EXPECT_NO_THROW(ZKT_CHECK(2.5, >, 2));
}

// Separates having no stack trace buffer from having an empty one: the first reads as "No
// stacktrace available", the second as an empty text. Copying has to preserve that difference.
TEST(ExceptionStackTrace, BufferFollowsConstructionCopyAndAssignment)
{
    // Built from a plain text, which leaves the exception without a buffer.
    const Exception plain("plain", "f.cpp", 1, "void f()", "base::Exception");
    EXPECT_EQ("No stacktrace available", plain.getStackTrace());
    std::ostringstream message;
    message << "built";
    // Built from a stream, which gives it a buffer that is still empty. The exceptions of the
    // macros show the same empty text.
    const Exception built(message, "f.cpp", 2, "void g()", "base::Exception");
    EXPECT_EQ("", built.getStackTrace());

    // Copy construction starts with no target buffer to keep, so the copy reports just what its
    // source reports.
    EXPECT_EQ("No stacktrace available", Exception(plain).getStackTrace());
    EXPECT_EQ("", Exception(built).getStackTrace());

    // A source without a buffer leaves the target's buffer in place; the fields are copied.
    Exception target(built);
    target = plain;
    // The target was copied from the exception with the empty buffer. After the assignment it has
    // the message, line and function of the other one, but its own buffer still answers.
    EXPECT_EQ("", target.getStackTrace());
    EXPECT_STREQ("plain", target.what());
    EXPECT_EQ(1, target.getLine());
    EXPECT_EQ("void f()", target.getFunction());

    // The stream is used a second time and must still yield "built", so constructing an exception
    // may not consume its text. The copy of a derived kind has to keep message and type text too.
    const Assert kind(message, "a.cpp", 3, "void h()", "zkt::frameworks::base::Assert");
    const Assert copy(kind);
    EXPECT_STREQ("built", copy.what());
    EXPECT_EQ("zkt::frameworks::base::Assert", copy.getTypeText());
}

TEST(PlainFunctionName, CutsReturnTypeAndParametersAndFillsTemplateArguments)
{
    using zkt::frameworks::base::detail::plainFunctionName;
    // The arguments in the trailing brackets are put into the class name, so "Matrix2dBase<T>"
    // with T = float becomes "Matrix2dBase<float>", while those of a function template are left
    // out: "ns::join". The comma inside "std::map<int, int>" must not end the argument U. Spaces
    // and parentheses are no plain cut marks either, as "operator bool", "operator()" and
    // "run()::<lambda(int)>" keep theirs. An empty signature gives an empty name.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"void zkt::frameworks::math::Matrix2dBase<T>::copyRow(const zkt::frameworks::math::Matrix2dBase<T>&, "
         "uint32_t, uint32_t) [with T = float; uint32_t = unsigned int]",
         "zkt::frameworks::math::Matrix2dBase<float>::copyRow"},
        {"zkt::frameworks::math::Matrix2dBase<T>& zkt::frameworks::math::Matrix2dBase<T>::operator+=(const "
         "zkt::frameworks::math::Matrix2dBase<T>&) [with T = int]",
         "zkt::frameworks::math::Matrix2dBase<int>::operator+="},
        {"void zkt::frameworks::concurrency::ringbuffer::Queue<T, Alloc>::push_back(const T&) [with T = "
         "std::shared_ptr<zkt::frameworks::eventsystem::EventBase>; Alloc = "
         "std::allocator<std::shared_ptr<zkt::frameworks::eventsystem::EventBase> >]",
         "zkt::frameworks::concurrency::ringbuffer::Queue<std::shared_ptr<zkt::frameworks::eventsystem::"
         "EventBase>, std::allocator<std::shared_ptr<zkt::frameworks::eventsystem::EventBase> >>::push_back"},
        {"static std::map<int, float> ns::Box::make(int) const", "ns::Box::make"},
        {"ns::Box::Box(const std::string&)", "ns::Box::Box"},
        {"ns::Box::operator bool() const", "ns::Box::operator bool"},
        {"void ns::Box::operator()(int)", "ns::Box::operator()"},
        {"void ns::{anonymous}::helper()", "ns::{anonymous}::helper"},
        {"ns::Box::run()::<lambda(int)>", "ns::Box::run()::<lambda(int)>"},
        // clang's forms: the class already instantiated, a reference against the name, ", " between
        // the arguments of a function template.
        {"zkt::frameworks::math::Matrix2dBase<float> &zkt::frameworks::math::Matrix2dBase<float>::operator+=(const "
         "Matrix2dBase<float> &)",
         "zkt::frameworks::math::Matrix2dBase<float>::operator+="},
        {"const char *ns::Box::name() const", "ns::Box::name"},
        {"std::pair<T, U> ns::join(T, U) [T = int, U = std::map<int, int>]",
         "ns::join"},
        {"std::pair<T, U> ns::Pair<T, U>::join() [T = int, U = std::map<int, int>]",
         "ns::Pair<int, std::map<int, int>>::join"},
        {"", ""},
    };
    // The signature is appended to a failure, because the expected name alone does not tell which
    // compiler's form was parsed.
    for (const auto& [pretty, plain] : cases)
        EXPECT_EQ(plain, plainFunctionName(pretty)) << pretty;
}

} // namespace
