// The renderer's exposure curves: lights and lit colours pass unchanged up to their knees and
// bend smoothly below their ceilings above them, so a thunder flash (a sun of 100) stays readable.
#include <gtest/gtest.h>

#include "platform/render/exposure.h"

namespace sw {
namespace {

TEST(Exposure, LightsPassUpToTheKneeAndNeverReachTheCeiling) {
    for (float i : {0.0f, 0.5f, 1.5f, Exposure::kLightKnee}) EXPECT_FLOAT_EQ(Exposure::LightIntensity(i), i);
    float last = Exposure::kLightKnee;
    for (float i : {2.01f, 2.5f, 4.0f, 10.0f, 100.0f}) {
        const float e = Exposure::LightIntensity(i);
        EXPECT_GT(e, last) << i;
        EXPECT_LE(e, Exposure::kLightCeiling) << i;
        last = e;
    }
    EXPECT_NEAR(Exposure::LightIntensity(100), Exposure::kLightCeiling, 1e-3f) << "the flash lights like the ceiling";
    EXPECT_NEAR(Exposure::LightIntensity(Exposure::kLightKnee + 1e-3f), Exposure::kLightKnee + 1e-3f, 1e-5f)
        << "no step at the knee";
    EXPECT_FLOAT_EQ(Exposure::LightIntensity(-1), 0);
}

TEST(Exposure, ToneMapKeepsDarkValuesAndBendsBrightOnesBelowWhite) {
    for (float c : {0.0f, 0.25f, Exposure::kToneKnee}) EXPECT_FLOAT_EQ(Exposure::ToneMap(c), c);
    EXPECT_LT(Exposure::ToneMap(1.0f), 0.9f);
    EXPECT_LT(Exposure::ToneMap(1.5f), 250.0f / 255.0f) << "a bright lit surface is not clipped";
    EXPECT_LT(Exposure::ToneMap(1e6f), 1.0f + 1e-6f);
    EXPECT_GT(Exposure::ToneMap(1.2f), Exposure::ToneMap(1.0f));
}

}  // namespace
}  // namespace sw
