#include <zkt/libbase/environment.h>
#include <zkt/libbase/environment_variable.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zb = zkt::frameworks::base;

namespace {

const char* const c_name = "ZKT_TEST_ENVIRONMENT_VARIABLE";

class EnvironmentTest : public testing::Test {
protected:
    void SetUp() override { ::unsetenv(c_name); }
    void TearDown() override { ::unsetenv(c_name); }
};

TEST_F(EnvironmentTest, ScopedVariableRestoresWhatItFound)
{
    const struct {
        const char* initial; // null: unset
        const char* setTo;   // null: only read
    } cases[] = {
        {nullptr, nullptr}, {nullptr, "x"}, {"", nullptr}, {"", "x"}, {"old", "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.initial ? c.initial : "(unset)") + " -> " + (c.setTo ? c.setTo : "(read)"));
        if (c.initial)
            ::setenv(c_name, c.initial, 1);
        else
            ::unsetenv(c_name);
        {
            zb::EnvironmentVariable variable(c_name);
            std::string value = "garbage";
            EXPECT_EQ(c.initial != nullptr, variable.get(value)) << "an empty value counts as set";
            EXPECT_EQ(c.initial ? c.initial : "", value);
            if (c.setTo) {
                variable.set(c.setTo);
                EXPECT_TRUE(variable.get(value));
                EXPECT_EQ(c.setTo, value);
            }
        }
        const char* after = std::getenv(c_name);
        if (c.initial) {
            ASSERT_NE(nullptr, after);
            EXPECT_STREQ(c.initial, after);
        } else {
            EXPECT_EQ(nullptr, after);
        }
    }
}

TEST_F(EnvironmentTest, ValueConstructorSetsAndRestoreUndoes)
{
    ::setenv(c_name, "before", 1);
    zb::EnvironmentVariable variable(c_name, "during");
    EXPECT_STREQ("during", std::getenv(c_name));
    variable.restore();
    EXPECT_STREQ("before", std::getenv(c_name));
}

TEST_F(EnvironmentTest, FreeFunctionsReportErrorNumbers)
{
    EXPECT_EQ(0, zb::setenv(c_name, "one", 0));
    EXPECT_EQ(0, zb::setenv(c_name, "two", 0)); // exists: unchanged
    EXPECT_STREQ("one", zb::getEnvironmentVariable(c_name, __FILE__, __LINE__));
    EXPECT_EQ(0, zb::setenv(c_name, "", 1));
    EXPECT_EQ(0, zb::setenv(c_name, "three", 0)); // an empty value exists too
    EXPECT_STREQ("", zb::getEnvironmentVariable(c_name, __FILE__, __LINE__));
    EXPECT_EQ(0, zb::unsetenv(c_name));
    EXPECT_EQ(nullptr, zb::getEnvironmentVariable(c_name, __FILE__, __LINE__));
    EXPECT_EQ(EINVAL, zb::setenv("A=B", "x", 1));
}

} // namespace
