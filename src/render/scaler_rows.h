// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The loops over one row of RGB32 pixels that the sharp scaler runs for every row it
// draws. Each mixes two pixels as Qt's bilinear filter does, channel by channel, with
// `weight` / 256 of the second and the remainder dropped: (a * (256 - weight) + b *
// weight) >> 8. Where the processor has AVX2 the loops use it, with the same results.
namespace torvane::scaler_rows {

// out[i] = Mix(top[i], bottom[i], weight) for i in [from, to).
void MixRows(const uint32_t* top, const uint32_t* bottom, uint32_t weight, int from, int to,
             uint32_t* out);

// out[i] = Mix(line[i], line[i + 1], weights[i]) for i in [from, to).
void MixNeighbours(const uint32_t* line, const uint32_t* weights, int from, int to, uint32_t* out);

// Eight device pixels in a row: pixel k takes line[base + offsets[k]], or, where mixed[k]
// is -1, mixes[base + offsets[k]]. The offsets are 0 to 7.
struct PickBlock {
  int32_t base;
  int32_t offsets[8];
  int32_t mixed[8];
};

// True when PickBlocks runs fast; otherwise the scaler picks each pixel on its own.
bool CanPickBlocks();

// The AVX2 loops run where the processor has AVX2, unless turned off here: the tests hold
// the other loops to the same pixels.
void UseAvx2(bool use);

// Writes 8 * count pixels. Reads up to line[base + 7] and mixes[base + 7] of each block.
void PickBlocks(const uint32_t* line, const uint32_t* mixes, const PickBlock* blocks, int count,
                uint32_t* out);

}  // namespace torvane::scaler_rows
