// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/scaler_rows.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Defined only for x86-64 under GCC or Clang; elsewhere each `#if TORVANE_X86` counts the
// undefined name as 0, and only the plain loops are built.
#define TORVANE_X86 1
#include <immintrin.h>
#endif

namespace torvane::scaler_rows {
namespace {

// Mixes two channels per multiply. The 0xff00ff mask leaves the bytes 16 bits apart, and each
// weighted sum is at most 255 * 256 = 65280, so the sums never overlap. Weight 0 gives a and 256
// gives b.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t rest = 256 - weight;
  // The mask keeps each sum's high byte, which is the sum >> 8. For example, red 200 and 100 at
  // weight 64 give (200 * 192 + 100 * 64) >> 8 = 44800 >> 8 = 175.
  const uint32_t rb = ((a & 0xff00ffu) * rest + (b & 0xff00ffu) * weight) & 0xff00ff00u;
  // Alpha and green are moved down a byte first, so each sum's high byte already lands in place
  // and needs no shift back.
  const uint32_t ag =
      (((a >> 8) & 0xff00ffu) * rest + ((b >> 8) & 0xff00ffu) * weight) & 0xff00ff00u;
  return (rb >> 8) | ag;
}

#if TORVANE_X86
// x86-64 always has SSE2; AVX2 is asked of the processor.
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
// Whether the rows are mixed with AVX2: where the processor has it, unless UseAvx2 turned it off.
bool avx2InUse = kHasAvx2;

// Four pixels at once; `weights` holds each pixel's weight in both of its 16-bit halves.
inline __m128i Mix4(__m128i a, __m128i b, __m128i weights) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i whole = _mm_set1_epi16(256);
  // Repeating 32-bit lanes 0 and 1 gives four 16-bit copies of each weight, which line up with the
  // channels of pixels 0 and 1 that unpacklo_epi8 widens; highWeights does the same for pixels 2
  // and 3.
  const __m128i lowWeights = _mm_unpacklo_epi32(weights, weights);
  const __m128i highWeights = _mm_unpackhi_epi32(weights, weights);
  // The sums stay below 65536 as in Mix, so 16-bit products and a logical shift give the same bits
  // as the scalar code.
  const __m128i low = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(whole, lowWeights)),
                    _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), lowWeights)),
      8);
  const __m128i high = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(whole, highWeights)),
                    _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), highWeights)),
      8);
  return _mm_packus_epi16(low, high);
}

inline __m128i Load4(const uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store4(uint32_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// The same for eight pixels.
__attribute__((target("avx2"))) inline __m256i Mix8(__m256i a, __m256i b, __m256i weights) {
  // AVX2 unpacks and packs inside each 128-bit half, so low holds pixels 0, 1, 4 and 5; the
  // weights unpack the same way, and the pack restores the pixel order.
  const __m256i zero = _mm256_setzero_si256();
  const __m256i whole = _mm256_set1_epi16(256);
  const __m256i lowWeights = _mm256_unpacklo_epi32(weights, weights);
  const __m256i highWeights = _mm256_unpackhi_epi32(weights, weights);
  const __m256i low = _mm256_srli_epi16(
      _mm256_add_epi16(
          _mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_sub_epi16(whole, lowWeights)),
          _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), lowWeights)),
      8);
  const __m256i high = _mm256_srli_epi16(
      _mm256_add_epi16(
          _mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), _mm256_sub_epi16(whole, highWeights)),
          _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), highWeights)),
      8);
  return _mm256_packus_epi16(low, high);
}

// Takes void* so that it can also load the int32_t fields of a PickBlock.
__attribute__((target("avx2"))) inline __m256i Load8(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) inline void Store8(uint32_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Mixes whole groups of eight that end at or before to, and returns the first index left for the
// narrower loops.
__attribute__((target("avx2"))) int MixRowsAvx2(const uint32_t* top, const uint32_t* bottom,
                                                uint32_t weight, int i, int to, uint32_t* out) {
  const __m256i weights = _mm256_set1_epi16(static_cast<int16_t>(weight));
  for (; i + 8 <= to; i += 8) Store8(out + i, Mix8(Load8(top + i), Load8(bottom + i), weights));
  return i;
}

__attribute__((target("avx2"))) int MixNeighboursAvx2(const uint32_t* line, const uint32_t* weights,
                                                      int i, int to, uint32_t* out) {
  // Reads up to line[to], one past the last output, as the scalar loop does.
  for (; i + 8 <= to; i += 8) {
    const __m256i w = Load8(weights + i);
    // Shifting a copy up 16 bits puts each weight in both halves of its lane.
    Store8(out + i, Mix8(Load8(line + i), Load8(line + i + 1),
                         _mm256_or_si256(w, _mm256_slli_epi32(w, 16))));
  }
  return i;
}

__attribute__((target("avx2"))) void PickBlocksAvx2(const uint32_t* line, const uint32_t* mixes,
                                                    const PickBlock* blocks, int count,
                                                    uint32_t* out) {
  for (int b = 0; b < count; ++b) {
    const PickBlock& block = blocks[b];
    const __m256i offsets = Load8(block.offsets);
    // permutevar8x32 lets each lane take the pixel its offset names, using only the offset's low
    // three bits.
    const __m256i plain = _mm256_permutevar8x32_epi32(Load8(line + block.base), offsets);
    const __m256i mixed = _mm256_permutevar8x32_epi32(Load8(mixes + block.base), offsets);
    // blendv_epi8 follows the top bit of each byte, so a flag of -1 takes the whole mixed pixel
    // and 0 takes the plain one.
    Store8(out + 8 * b, _mm256_blendv_epi8(plain, mixed, Load8(block.mixed)));
  }
}
#endif

}  // namespace

void MixRows(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int from, int to,
             uint32_t* out) {
  int i = from;
#if TORVANE_X86
  // Each narrower loop picks up where the wider one stopped, and the scalar loop finishes whatever
  // is left.
  if (avx2InUse) i = MixRowsAvx2(top, bottom, weight, i, to, out);
  const __m128i weights = _mm_set1_epi16(static_cast<int16_t>(weight));
  for (; i + 4 <= to; i += 4) Store4(out + i, Mix4(Load4(top + i), Load4(bottom + i), weights));
#endif
  for (; i < to; ++i) out[i] = Mix(top[i], bottom[i], weight);
}

void MixNeighbours(const uint32_t* line, const uint32_t* weights, int from, int to, uint32_t* out) {
  int i = from;
#if TORVANE_X86
  if (avx2InUse) i = MixNeighboursAvx2(line, weights, i, to, out);
  for (; i + 4 <= to; i += 4) {
    const __m128i w = Load4(weights + i);
    Store4(out + i,
           Mix4(Load4(line + i), Load4(line + i + 1), _mm_or_si128(w, _mm_slli_epi32(w, 16))));
  }
#endif
  for (; i < to; ++i) out[i] = Mix(line[i], line[i + 1], weights[i]);
}

void UseAvx2([[maybe_unused]] bool use) {
#if TORVANE_X86
  avx2InUse = use && kHasAvx2;
#endif
}

bool CanPickBlocks() {
#if TORVANE_X86
  // The scaler builds blocks only when this holds; the scalar loop in PickBlocks gives the same
  // pixels.
  return avx2InUse;
#else
  return false;
#endif
}

void PickBlocks(const uint32_t* line, const uint32_t* mixes, const PickBlock* blocks, int count,
                uint32_t* out) {
#if TORVANE_X86
  if (avx2InUse) {
    PickBlocksAvx2(line, mixes, blocks, count, out);
    return;
  }
#endif
  for (int b = 0; b < count; ++b) {
    const PickBlock& block = blocks[b];
    for (int k = 0; k < 8; ++k) {
      const int at = block.base + block.offsets[k];
      out[8 * b + k] = block.mixed[k] != 0 ? mixes[at] : line[at];
    }
  }
}

}  // namespace torvane::scaler_rows
