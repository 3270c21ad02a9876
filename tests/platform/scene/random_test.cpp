// The random rules: integers exclude b and give a when b <= a; floats include b and
// swap a > b; one seed gives one sequence.

#include <gtest/gtest.h>

#include "platform/scene/random.h"

namespace sw {
namespace {

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundAndGivesAWhenEmpty) {
    Random r(7);
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 1000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen[v] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(-3, -2), -3);
}

TEST(RandomTest, FloatRangeIncludesTheUpperBoundAndSwapsReversedBounds) {
    Random r(11);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = r.Range(2.0f, 1.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 2.0f);
        lo = std::min(lo, r.Value());
        hi = std::max(hi, r.Value());
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, SameSeedSameSequenceAndPointsInsideTheUnitSphere) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
    for (int i = 0; i < 1000; ++i) ASSERT_LE(glm::length(a.InsideUnitSphere()), 1.0f + 1e-6f);
}

}  // namespace
}  // namespace sw
