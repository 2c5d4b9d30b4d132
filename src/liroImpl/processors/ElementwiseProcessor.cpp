#include "liroImpl/processors/ElementwiseProcessor.h"

namespace qo::qar::liroImpl {

using DataCache::ToTimeDa;

void Addition::CombineValues(ToTimeDa& sum, ToTimeDa value) {
    const double fraction = sum.GetFraction() + value.GetFraction();
    const double carry = fraction >= 1 ? 1 : 0;
    sum = ToTimeDa::FromSecondsSinceYear0(sum.GetSeconds() + value.GetSeconds() + carry, fraction - carry);
}

void Multiplication::CombineValues(ToTimeDa& product, ToTimeDa value) {
    if (product == ToTimeDa()) {
        product = value;
        return;
    }
    // Saturates just short of the ends of the range, since the lower end is "no time".
    constexpr double kMostSeconds = 9.223e18;
    const double seconds = std::clamp(product.GetSeconds() * value.GetSeconds(), -kMostSeconds, kMostSeconds);
    product = ToTimeDa::FromSecondsSinceYear0(seconds, product.GetFraction() * value.GetFraction());
}

}  // namespace qo::qar::liroImpl
