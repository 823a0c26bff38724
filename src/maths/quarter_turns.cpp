#include "maths/quarter_turns.h"

#include <bit>
#include <cstdint>

namespace {

constexpr DoubleDouble HALF_PI{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};

// The bits of 2/pi after the binary point, 32 at a time: bit i of the fraction (weight
// 2^-i, i from 1) is bit 32 - ((i - 1) % 32) of word (i - 1) / 32.
constexpr uint32_t TWO_OVER_PI[] = {
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599,
    0x3c439041, 0xfe5163ab, 0xdebbc561, 0xb7246e3a, 0x424dd2e0,
};
constexpr int WINDOW_WORDS = 7;  // 224 bits of 2/pi in every product
constexpr int PRODUCT_WORDS = WINDOW_WORDS + 1;

double power_of_two(int exponent) {
    return std::bit_cast<double>(uint64_t(exponent + 1023) << 52);
}

bool bit(const uint32_t* words, int i) {
    return (words[i / 32] >> (i % 32)) & 1;
}

// Clears every bit from bit `point` up.
void keep_below(uint32_t* words, int point) {
    for (int i = 0; i < PRODUCT_WORDS; i++) {
        const int low = 32 * i;
        if (low >= point) {
            words[i] = 0;
        } else if (point - low < 32) {
            words[i] &= (uint32_t(1) << (point - low)) - 1;
        }
    }
}

}  // namespace

// x = m * 2^e with m a 24-bit integer. Bits of 2/pi with weight 2^-i for i <= e - 2 only
// add multiples of four quarter turns, so the product starts at the word holding bit e - 1
// and runs 224 bits on: what is left out is below 2^-166 of a quarter turn.
QuarterTurns reduce_quarter_turns(float x) {
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    const uint32_t m = (bits & 0x7fffff) | 0x800000;
    const int e = int((bits >> 23) & 0xff) - 150;
    const int first_word = e >= 2 ? (e - 2) / 32 : 0;

    // product = m * window, little-endian 32-bit words.
    uint32_t product[PRODUCT_WORDS];
    uint64_t carry = 0;
    for (int i = 0; i < WINDOW_WORDS; i++) {
        const uint64_t p = uint64_t(m) * TWO_OVER_PI[first_word + WINDOW_WORDS - 1 - i] + carry;
        product[i] = uint32_t(p);
        carry = p >> 32;
    }
    product[WINDOW_WORDS] = uint32_t(carry);

    // The binary point of x * 2/pi sits `point` bits up from the bottom of the product.
    const int point = 32 * first_word + 32 * WINDOW_WORDS - e;
    unsigned turns = (bit(product, point + 1) << 1) | bit(product, point);
    // Keep only the fraction; from one half on, count the next turn and go back from it.
    keep_below(product, point);
    const bool negative = bit(product, point - 1);
    if (negative) {
        turns += 1;
        uint64_t borrow = 0;
        for (int i = 0; i < PRODUCT_WORDS; i++) {
            const uint64_t d = 0 - uint64_t(product[i]) - borrow;
            product[i] = uint32_t(d);
            borrow = (d >> 32) & 1;
        }
        keep_below(product, point);
    }

    // The fraction as a double-double: each word times its power of two is exact.
    DoubleDouble fraction;
    for (int i = PRODUCT_WORDS - 1; i >= 0; i--) {
        if (product[i] != 0)
            fraction = fraction + double(product[i]) * power_of_two(32 * i - point);
    }
    DoubleDouble rest = fraction * HALF_PI;
    if (negative) rest = -rest;
    return {turns, rest};
}
