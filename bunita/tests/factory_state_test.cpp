/*
 * Checks the rules for reaching the published factory state. The static accessors work only while
 * a state is published and raise a fixed error before and after. Access to the data model runs a
 * callable under a mutex that the same thread may take again and that is released when the
 * callable throws.
 */
#include "factory_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

using bunita::BunitaFactory;
using bunita::model::BunitaDataModel;

TEST(BunitaFactoryState, AccessorsWithoutAStateRaise)
{
    const auto expectNotInitialized = [](const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Bunita Factory not initialized!");
        }
    };
    expectNotInitialized([] { BunitaFactory::getMainTaskLoop(); });
    expectNotInitialized([] { BunitaFactory::getBunita(); });
    expectNotInitialized([] { BunitaFactory::accessDataModel([](BunitaDataModel&) {}); });
    expectNotInitialized([] { bunita::getLogger(); });
    {
        bunitatest::PartialFactory factory;
        EXPECT_EQ(&bunita::getLogger(), factory.state().logger.get());
        EXPECT_EQ(BunitaFactory::getMainTaskLoop().name(), "BunitaTaskLoop");
    }
    // The fixture withdrew its state at the end of the block, so the accessor raises again and
    // does not return the old logger.
    expectNotInitialized([] { bunita::getLogger(); });
}

TEST(BunitaFactoryState, ModelAccessIsRecursiveAndReleasedOnErrors)
{
    bunitatest::PartialFactory factory;
    int depth = 0;
    BunitaFactory::accessDataModel([&](BunitaDataModel& outer) {
        BunitaFactory::accessDataModel([&](BunitaDataModel& inner) {
            EXPECT_EQ(&outer, &inner);
            depth = 2;
        });
    });
    EXPECT_EQ(depth, 2);

    EXPECT_THROW(BunitaFactory::accessDataModel({}), std::bad_function_call);
    EXPECT_THROW(BunitaFactory::accessDataModel([](BunitaDataModel&) { throw std::logic_error("x"); }),
                 std::logic_error);
    bool lockedElsewhere = false;
    // Tried from another thread, because a recursive mutex can be taken again by its owner and
    // would hide a lock left behind by the exceptions.
    std::thread other([&] {
        lockedElsewhere = factory.state().modelMutex.try_lock();
        if (lockedElsewhere)
            factory.state().modelMutex.unlock();
    });
    other.join();
    EXPECT_TRUE(lockedElsewhere);
}

} // namespace
