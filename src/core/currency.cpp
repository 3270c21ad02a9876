#include "core/currency.h"

#include <algorithm>

namespace sw {

int Currency::Clamp(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, kMax)); }

int Currency::Add(int have, int64_t amount) {
    // Both sides fit in 33 bits once amount is bounded, so the sum cannot overflow.
    return Clamp(static_cast<int64_t>(have) + std::clamp<int64_t>(amount, -2 * kMax, 2 * kMax));
}

int Currency::Times(int64_t count, int64_t factor) {
    count = std::clamp<int64_t>(count, -kMax, kMax);
    factor = std::clamp<int64_t>(factor, -kMax, kMax);
    return Clamp(count * factor);  // |product| < 2^62
}

}  // namespace sw
