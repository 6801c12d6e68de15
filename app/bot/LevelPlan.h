// What the bot knows of one level beyond what every level shares: the world markers the level
// may show (the bot walks to whichever is shown) and, for a marker that leads to something to
// use, the object to aim the screen-centre dot at once there; places an instruction sends the
// player to without a marker; drags of products from a box onto a shelf; and things a shot
// shows that the bot goes to find. Each level keeps
// its plan in its own file under levels/ and adds it to the list in LevelPlan.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app::bot {

struct Marker {
  std::string path;        // the marker object in the gameplay scene, "LevelManager/Level2/CounterIndicator"
  float stopDistance = 0.5f;  // metres on the ground from the marker where the walk ends
  std::string aimAt;       // empty: nothing to aim at; else an object path, aimed at once arrived
  // Empty: whenever the marker is shown; else only while this is the last instruction read.
  std::string whileInstruction;
};

// While `whileInstruction` is the last instruction read: drag the first shown product of the
// group `from` (an open box's products) onto `to` (a shelf's drop point), as long as both show.
struct ItemDrag {
  std::string from;
  std::string to;
  std::string whileInstruction;
};

// Something no marker leads to, which a shot shows: while `shot` is live the bot notes where
// `object` is; later, while `whileInstruction` is the last instruction read, it walks there
// and aims the screen-centre dot at it.
struct Sighting {
  std::string shot;    // the live virtual camera's name, "Cam3Aisle2"
  std::string object;  // the object the shot shows
  float stopDistance = 1;
  std::string whileInstruction;
};

struct LevelPlan {
  std::string level;  // the level object's name
  std::vector<Marker> markers;
  std::vector<ItemDrag> drags;
  std::vector<Sighting> sightings;
};

// The plan for the level object named `level`, or null when the bot knows nothing special of it.
const LevelPlan* FindLevelPlan(std::string_view level);

}  // namespace app::bot
