#include "rest/DynamicPathMatcherFactory.h"

#include <gtest/gtest.h>

using rest::defaultDynamicPathMatcherFactory;
using rest::defaultPathValidator;
using Values = std::vector<std::string>;

TEST(PathMatchingTest, Validator)
{
    for (const char* valid : {"/", "", "/v1.0/devices", "/a/:b/c", "/a-b_c/D9", "/v1.0/uiObject/:objectName/:propertyName"})
        EXPECT_TRUE(defaultPathValidator.isValid(valid)) << valid;
    for (const char* invalid : {"a/b", "/a/", "/a//b", "/:a", "/a/b.c", "/a/b:c", "/a/:", "/a b", "/a/b c", "/a%20b"})
        EXPECT_FALSE(defaultPathValidator.isValid(invalid)) << invalid;
    EXPECT_TRUE(defaultPathValidator.isDynamic("/a/:b"));
    EXPECT_FALSE(defaultPathValidator.isDynamic("/a/b"));
    EXPECT_EQ(defaultPathValidator.parameterNames("/a/:x/b/:y"), (Values{"x", "y"}));
    EXPECT_EQ(defaultPathValidator.parameterNames("/v1.0/uiObject/:objectName/:propertyName"),
              (Values{"objectName", "propertyName"}));
    EXPECT_EQ(defaultPathValidator.parameterNames("/a/b"), Values{});
}

TEST(PathMatchingTest, Matchers)
{
    struct Row {
        const char* route;
        const char* path;
        Values values;
    };
    const Row rows[] = {
        {"/a/:x", "/a/5", {"5"}},
        {"/a/:x", "/a/5/", {}},
        {"/a/:x", "/a/", {}},
        {"/a/:x", "/a/x,y", {}},
        {"/a/:x", "/a/5/6", {}},
        {"/a/:x", "/a/a%20b", {"a%20b"}},
        {"/v1.0/x/:id", "/v1x0/x/7", {"7"}}, // '.' is not escaped
        {"/a/:x/b/:y", "/a/1/b/2", {"1", "2"}},
        {"/v1.0/moderation/sourceId/:sourceId/thumbnail", "/v1.0/moderation/sourceId/s-1/thumbnail", {"s-1"}},
    };
    for (const Row& row : rows) {
        auto matcher = defaultDynamicPathMatcherFactory.create(row.route);
        ASSERT_TRUE(matcher);
        EXPECT_EQ(matcher->match(row.path), row.values) << row.route << " " << row.path;
    }
}

TEST(PathMatchingTest, EquivalenceAndOrder)
{
    auto x = defaultDynamicPathMatcherFactory.create("/a/:x");
    auto y = defaultDynamicPathMatcherFactory.create("/a/:y");
    auto b = defaultDynamicPathMatcherFactory.create("/b/:x");
    EXPECT_FALSE(x->isLessThan(*y));
    EXPECT_FALSE(y->isLessThan(*x));
    EXPECT_TRUE(x->isLessThan(*b));
    EXPECT_FALSE(b->isLessThan(*x));
}
