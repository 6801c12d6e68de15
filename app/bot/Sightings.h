// What the bot remembers of what a shot showed it. A player who sees the lost phone on the
// security camera remembers where it lay and walks there afterwards, with no marker to lead
// the way; the bot notes where a sought object is while its shot is live and the object lies in
// view, and its plan walks there later (LevelPlan's sightings).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/math/Vec.h"

namespace eng {
class World;
}  // namespace eng

namespace app::bot {

struct LevelPlan;

class Sightings {
 public:
  // Notes each of the plan's sought objects that the live shot `shot` shows on screen.
  void Note(eng::World& world, const LevelPlan& plan, const std::string& shot);
  // Where `object` was last seen, if it has been.
  std::optional<eng::Vec3> Where(const std::string& object) const;
  void Forget() { seen_.clear(); }

 private:
  std::map<std::string, eng::Vec3> seen_;
};

}  // namespace app::bot
