// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tape/world_hash.h"

#include <cstdio>

namespace torvane {
namespace {

// A word at a time, multiplied and folded: stable on every machine and compiler, and
// cheap enough to take after every frame.
class Hasher {
 public:
  void Add(int64_t v) {
    // Each word is mixed in, multiplied, and its high bits folded down into the low ones. Unsigned
    // arithmetic wraps the same way everywhere.
    hash_ = (hash_ ^ static_cast<uint64_t>(v)) * 0x9E3779B97F4A7C15ull;
    hash_ ^= hash_ >> 29;
  }
  // Fixed-point values enter by their raw integer, so no floating point reaches the hash.
  void Add(Fixed f) { Add(f.Raw()); }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

template <typename Table>
int16_t ActiveSlots(const Table& table) {
  int16_t n = 0;
  for (const auto& slot : table) n = static_cast<int16_t>(n + (slot.Active ? 1 : 0));
  return n;
}

}  // namespace

// The order of the additions is part of the hash. Reordering, adding or dropping a field changes
// every value, so checkpoints on existing tapes would no longer match.
Checkpoint TakeCheckpoint(int32_t frame, const World& w, LoopCounters loop) {
  Hasher h;
  for (int64_t v : {int64_t{w.ShipX}, int64_t{w.ShipY}, int64_t{w.Ammo}, int64_t{w.Facing},
                    int64_t{w.Strength}, int64_t{w.Score}})
    h.Add(v);
  h.Add(w.ShipSpeed);
  h.Add(w.LastShotTime);
  // Every slot, in slot order, active or not: a slot left over from an earlier occupant
  // plays its part when it is taken again.
  for (const MineRec& m : w.Mines)
    for (int64_t v : {int64_t{m.X}, int64_t{m.Y}, int64_t{m.Active}}) h.Add(v);
  for (const SubRec& s : w.Subs)
    for (int64_t v : {int64_t{s.X}, int64_t{s.Y}, int64_t{s.Active}, int64_t{s.Points},
                      int64_t{s.Dir}, int64_t{s.Speed}, int64_t{s.SinkStep}})
      h.Add(v);
  // Only each entry's points go in.
  for (const ScoreRec& r : w.Scores) h.Add(r.Points);
  for (const PlaneRec& p : w.Planes)
    for (int64_t v : {int64_t{p.X}, int64_t{p.Y}, int64_t{p.Active}, int64_t{p.Dir},
                      int64_t{p.Speed}, int64_t{p.BombsLeft}, int64_t{p.HasBombed}})
      h.Add(v);
  for (const BombRec& b : w.Bombs) {
    for (int64_t v : {int64_t{b.X}, int64_t{b.Y}, int64_t{b.Active}}) h.Add(v);
    h.Add(b.VX);
  }
  for (const ExplosionRec& e : w.Explosions)
    for (int64_t v : {int64_t{e.X}, int64_t{e.Y}, int64_t{e.Active}, int64_t{e.Frame}}) h.Add(v);
  // The frame loop's counters go in too, so a difference in its timing shows even when the world
  // itself matches.
  for (int64_t v :
       {int64_t{w.ZindelX}, int64_t{w.ZindelY}, int64_t{w.ZindelActive}, int64_t{w.ZindelFrame},
        int64_t{w.PlaneCount}, int64_t{w.SubCount}, int64_t{w.MineCount}, int64_t{w.BombCount},
        int64_t{w.ExitPending}, int64_t{w.Paused}, int64_t{w.SkipKeys}, int64_t{w.SceneIndex},
        int64_t{loop.ammoTick}, int64_t{loop.spawnTick}})
    h.Add(v);

  Checkpoint c;
  c.frame = frame;
  c.hash = h.Value();
  // The summary holds the few numbers a person can read; the hash stands for everything else.
  c.summary.score = w.Score;
  c.summary.strength = w.Strength;
  c.summary.shipX = w.ShipX;
  c.summary.submarines = ActiveSlots(w.Subs);
  c.summary.aircraft = ActiveSlots(w.Planes);
  c.summary.charges = ActiveSlots(w.Mines);
  c.summary.bombs = ActiveSlots(w.Bombs);
  c.summary.explosions = ActiveSlots(w.Explosions);
  c.summary.creature = w.ZindelActive;
  return c;
}

std::string DescribeDifference(const Checkpoint& recorded, const Checkpoint& replayed) {
  const WorldSummary& a = recorded.summary;
  const WorldSummary& b = replayed.summary;
  struct Field {
    const char* name;
    int64_t recorded, replayed;
  };
  // Fields are compared and reported in this fixed order.
  const Field fields[] = {
      {"score", a.score, b.score},          {"strength", a.strength, b.strength},
      {"ship position", a.shipX, b.shipX},  {"submarines", a.submarines, b.submarines},
      {"aircraft", a.aircraft, b.aircraft}, {"charges", a.charges, b.charges},
      {"bombs", a.bombs, b.bombs},          {"explosions", a.explosions, b.explosions},
      {"creature", a.creature, b.creature},
  };
  std::string what;
  for (const Field& f : fields) {
    if (f.recorded == f.replayed) continue;
    // The longest entry, "; ship position" with two 20-digit numbers, takes 76 characters, which
    // fits.
    char part[96];
    std::snprintf(part, sizeof part, "%s%s %lld recorded, %lld replayed", what.empty() ? "" : "; ",
                  f.name, static_cast<long long>(f.recorded), static_cast<long long>(f.replayed));
    what += part;
  }
  // The result is empty only when both the summary and the hash agree.
  if (what.empty() && recorded.hash != replayed.hash)
    what = "the state differs (positions, speeds or counters the summary does not show)";
  return what;
}

}  // namespace torvane
