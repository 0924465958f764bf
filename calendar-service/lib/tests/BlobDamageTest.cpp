// Cut and mutated blobs: nothing is read past the end (the sanitizer build catches any stray
// read), the fields before a cut keep their values, the field across the cut stays zero, lists
// stay bounded, and the computations on top still answer.

#include "BlobFixtures.h"
#include "BlobLeaves.h"
#include "CalendarTestSupport.h"

#include "calendar_service/mapi/RecurrencePatternParser.h"
#include "calendar_service/mapi/TimezoneParser.h"
#include "calendar_service/mapi/recur/binaryParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace calendar_service;
using namespace calendar_service::mapi;
using namespace calendar_test;

namespace {

// The bytes in a heap block of exactly their size, so that a read past it is a sanitizer error.
struct ExactBlob {
    explicit ExactBlob(const Bytes& bytes) : size(bytes.size()), data(new std::uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)])
    {
        std::copy(bytes.begin(), bytes.end(), data.get());
        value.ulPropTag = propTag(PT_BINARY, 0x8216);
        value.Value.bin.cb = static_cast<std::uint32_t>(size);
        value.Value.bin.lpb = data.get();
    }
    std::size_t size;
    std::unique_ptr<std::uint8_t[]> data;
    SPropValue value;
};

enum class Kind { Recurrence, Structure, Definition };

Leaves decodeLeaves(Kind kind, const Bytes& bytes, std::size_t& consumed)
{
    ExactBlob blob(bytes);
    const auto finish = [&](const recur::block& root, Leaves leaves) {
        consumed = root.reader() ? root.reader()->position() : 0;
        return leaves;
    };
    switch (kind) {
    case Kind::Recurrence: {
        recur::AppointmentRecurrencePattern pattern;
        pattern.parseBlob(blob.data.get(), blob.size);
        return finish(pattern, leavesOf(pattern));
    }
    case Kind::Structure: {
        recur::TimeZone zone;
        zone.parseBlob(blob.data.get(), blob.size);
        return finish(zone, leavesOf(zone));
    }
    case Kind::Definition: {
        recur::TimeZoneDefinition definition;
        definition.parseBlob(blob.data.get(), blob.size);
        return finish(definition, leavesOf(definition));
    }
    }
    return {};
}

struct Fixture {
    const char* name;
    const char* hex;
    Kind kind;
};

const Fixture kFixtures[] = {
    {"weekly", fixtures::kWeekly, Kind::Recurrence},
    {"weekly with exception", fixtures::kWeeklyWithException, Kind::Recurrence},
    {"daily with deletions", fixtures::kDailyWithDeletions, Kind::Recurrence},
    {"yearly", fixtures::kYearlyHebrew, Kind::Recurrence},
    {"time-zone structure", fixtures::kTimeZoneStruct, Kind::Structure},
    {"time-zone definition", fixtures::kTimeZoneDefinition, Kind::Definition},
};

// Every computation that reads a blob, on bytes of any shape; the answers only have to be sane.
void computeOnEverything(const Bytes& bytes, FileTime nowUtc, const Clock& clock)
{
    ExactBlob recurrence(bytes), zone(bytes);
    RecurrencePatternParser parser(clock);
    const auto list = parser.getRecurringData(&recurrence.value, &zone.value, nullptr, nowUtc, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->size(), 1u);
    EXPECT_LE(parser.reader()->position(), bytes.size());
    EXPECT_LT(parser.RecurrencePattern.DeletedInstanceDates.size(), 500u);
    EXPECT_LT(parser.RecurrencePattern.ModifiedInstanceDates.size(), 500u);
    EXPECT_LT(parser.ExceptionInfo.size(), 500u);
    EXPECT_EQ(parser.ExtendedException.size(), parser.ExceptionInfo.size());
    for (const auto& e : parser.ExtendedException) {
        EXPECT_LE(e.ChangeHighlight.Reserved.getData().size(), 0xFFFFu);
        EXPECT_LE(e.WideCharSubject.getData().size(), 0xFFFFu);
    }

    TimezoneParser structure(clock);
    structure.getOffsetMinutes(nullptr, &zone.value, 0);
    TimezoneParser definition(clock);
    definition.getOffsetMinutes(&zone.value, nullptr, 0);
    EXPECT_LT(definition.definition().TZRules.size(), 500u);
}

} // namespace

// A blob cut anywhere: the fields wholly before the cut are those of the whole blob, the first
// field across the cut is zero, and no field is taken from beyond the cut.
TEST(BlobDamage, EveryPrefixOfEveryExample)
{
    FakeClock clock;
    clock.setLocal(2011, 4, 7);
    for (const auto& fixture : kFixtures) {
        SCOPED_TRACE(fixture.name);
        const Bytes whole = fromHex(fixture.hex);
        std::size_t wholeConsumed = 0;
        const Leaves full = decodeLeaves(fixture.kind, whole, wholeConsumed);
        ASSERT_EQ(wholeConsumed, whole.size());

        for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut));
            const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
            std::size_t consumed = 0;
            const Leaves leaves = decodeLeaves(fixture.kind, prefix, consumed);
            EXPECT_LE(consumed, cut);

            std::size_t i = 0;
            for (; i < full.size() && i < leaves.size(); ++i) {
                // A field read from no bytes at the cut itself is not read at all from the cut blob.
                const bool before =
                    !full[i].parsed || (full[i].offset + full[i].size <= cut && full[i].offset < cut);
                if (!before)
                    break;
                ASSERT_EQ(leaves[i], full[i]);
            }
            if (i < full.size() && full[i].parsed && full[i].size > 0) {
                ASSERT_LT(i, leaves.size());
                EXPECT_TRUE(leaves[i].isZero()) << leaves[i];
                EXPECT_EQ(leaves[i].size, 0u) << leaves[i];
            }
            for (const auto& leaf : leaves)
                EXPECT_LE(leaf.offset + leaf.size, cut) << leaf;

            computeOnEverything(prefix, fileTime(2011, 4, 7, 9), clock);
        }
    }
}

// Seeded random damage: flipped and overwritten bytes, large counts, inserted, dropped and
// repeated runs, cuts. Each blob is offered to every reader.
TEST(BlobDamage, SeededMutations)
{
    std::mt19937 random(20240304);
    FakeClock clock;
    clock.setLocal(2011, 4, 7);
    const std::uint32_t bigCounts[] = {0, 1, 2, 0x1F3, 0x1F4, 0x1F5, 0x7FFF, 0xFFFF, 0x10000, 0xFFFFFFFF};
    const FileTime nows[] = {fileTime(2007, 4, 16, 9), fileTime(2011, 4, 7, 9), fileTime(2024, 3, 4, 9), 0,
                             ~FileTime(0)};

    for (int iteration = 0; iteration < 10000; ++iteration) {
        const auto& fixture = kFixtures[random() % std::size(kFixtures)];
        Bytes bytes = fromHex(fixture.hex);
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 7) {
            case 0:
                bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:
                bytes[at] = static_cast<std::uint8_t>(random());
                break;
            case 2: { // a count-like value at any position
                const std::uint32_t value = bigCounts[random() % std::size(bigCounts)];
                for (std::size_t k = 0; k < 4 && at + k < bytes.size(); ++k)
                    bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
                break;
            }
            case 3:
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), random() % 9, static_cast<std::uint8_t>(random()));
                break;
            case 4:
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 1 + random() % 8)));
                break;
            case 5: {
                const Bytes run(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 1 + random() % 16)));
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(random() % bytes.size()), run.begin(), run.end());
                break;
            }
            default:
                bytes.resize(at);
                break;
            }
        }
        SCOPED_TRACE("iteration " + std::to_string(iteration) + " from " + fixture.name + ": " + toHex(bytes));
        computeOnEverything(bytes, nows[random() % std::size(nows)], clock);
        if (HasFailure())
            return;
    }
}
