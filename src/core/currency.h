#pragma once
// Arithmetic on the record's currencies and counters (coins, gems, grenades): sums and
// products saturate at [0, 2^31 - 1] instead of overflowing, so a rich record plus a win
// stays the richest record rather than turning negative.

#include <cstdint>

namespace sw {

struct Currency {
    static constexpr int64_t kMax = INT32_MAX;

    // Returns have + amount brought into [0, kMax].
    static int Add(int have, int64_t amount);
    // Returns count × factor brought into [0, kMax] (for a payout shown or paid).
    static int Times(int64_t count, int64_t factor);
    // Returns v brought into [0, kMax].
    static int Clamp(int64_t v);
};

}  // namespace sw
