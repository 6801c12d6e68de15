#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace eng {

namespace {

// Beyond this a floor needs a coarser cell.
constexpr int kMaxGridCells = 4096;
// Tiles of 48 cells (about 10 m) keep each tile's regions small: merging polygons costs the
// square of their number, which one store-wide tile pays many times over.
constexpr int kTileCells = 48;
// RasterizeFloor applies this limit itself; the copy in the config is not read by the Recast
// stages called here.
constexpr float kMaxSlopeDegrees = 45.0f;
// Becomes a count of cells in ConfigFor, 60 at a cell size of 0.2 m.
constexpr float kMaxEdgeLength = 12.0f;  // metres
// In cells, not metres: how far a simplified outline may stray from the voxel edge.
constexpr float kSimplificationError = 1.3f;
// Areas in cells, so their real size follows the cell size: 64 cells of 0.2 m cover 2.56 m², and
// the 400 below cover 16 m².
constexpr int kMinRegionCells = 8 * 8;
constexpr int kMergeRegionCells = 20 * 20;
// Six is also the most vertices Detour allows in one polygon.
constexpr int kVertsPerPoly = 6;
constexpr unsigned short kWalkableFlag = 1;

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
// Detour allocates tile data with its own allocator, so it has to go back through dtFree, not
// delete.
struct TileDataDeleter {
  void operator()(unsigned char* p) const { dtFree(p); }
};

// One tile's Detour data, owned until the mesh takes it.
struct TileData {
  std::unique_ptr<unsigned char, TileDataDeleter> data;
  int size = 0;
  int polys = 0;
};

// Keeps Recast's first error text for the caller.
class BuildContext : public rcContext {
 public:
  // Logging must be on, or Recast never calls doLog and firstError stays empty.
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
  }
};

// Follows Recast's naming: width counts cells along x and height counts cells along z, while the
// vertical range is only in bmin[1] and bmax[1].
struct Grid {
  float bmin[3];
  float bmax[3];
  int width = 0;
  int height = 0;
};

bool Within(float v, float lo, float hi) { return v >= lo && v <= hi; }  // false for NaN

std::string CheckSettings(const NavMeshBuildSettings& s) {
  using L = NavLimits;
  // Checked before anything divides by a cell size. The limits also bound the later casts to int:
  // a 10 m agent over 0.01 m cells is about 1000 voxels.
  if (!Within(s.cellSize, L::kMinCell, L::kMaxCell) || !Within(s.cellHeight, L::kMinCell, L::kMaxCell))
    return "cell size and cell height must be from " + std::to_string(L::kMinCell) + " to " +
           std::to_string(L::kMaxCell) + " m";
  if (!Within(s.agentRadius, 0, L::kMaxAgentRadius) || !Within(s.agentHeight, L::kMinCell, L::kMaxAgentSize) ||
      !Within(s.agentClimb, 0, L::kMaxAgentSize))
    return "the agent radius must be from 0 to " + std::to_string(L::kMaxAgentRadius) +
           " m, its height and climb at most " + std::to_string(L::kMaxAgentSize) + " m (the height above 0)";
  return {};
}

// Every corner finite and within the extent the builder works in.
bool IsWithinExtent(const NavBox& box) {
  Vec3 corners[8];
  box.Corners(corners);
  for (const Vec3& c : corners)
    for (float v : {c.x, c.y, c.z})
      if (!Within(v, -NavLimits::kMaxExtent, NavLimits::kMaxExtent)) return false;
  return true;
}

// A float turned into an int in [lo, hi]; NaN gives lo. Converting a float beyond int's range
// directly would be undefined.
int ClampedInt(float v, int lo, int hi) {
  if (!(v >= static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(v);
}

// Height of the centre of the top face, not of its highest corner: with halfSize.y 0.5 and a 60°
// tilt it is 0.25 above the box centre. The absolute value gives an upside-down box the same
// result.
float TopHeight(const NavBox& floor) {
  return floor.center.y + std::fabs((floor.rotation * Vec3{0, floor.halfSize.y, 0}).y);
}

// The floors' top faces bound the grid; heights leave room for an agent above the highest floor.
Grid GridAround(const NavMeshBuildSettings& s, std::span<const NavBox> floors) {
  // Starting from opposite infinities lets the first corner set both bounds; the caller has
  // already refused an empty floor list.
  Vec3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
  for (const NavBox& f : floors) {
    Vec3 corners[8];
    f.Corners(corners);
    for (const Vec3& c : corners) {
      lo = Vec3::Min(lo, c);
      hi = Vec3::Max(hi, c);
    }
  }
  // The lowest floor's top lies on a voxel boundary, so agents stand exactly on it.
  float lowestTop = INFINITY;
  for (const NavBox& f : floors) lowestTop = std::min(lowestTop, TopHeight(f));
  Grid g;
  g.bmin[0] = lo.x;
  // Goes down by a whole number of voxels: a lowest top at 0 with a 1.8 m agent and 0.1 m voxels
  // puts the bottom at -1.8, so the top lies exactly 18 voxels up.
  g.bmin[1] = lowestTop - std::ceil(s.agentHeight / s.cellHeight) * s.cellHeight;
  g.bmin[2] = lo.z;
  g.bmax[0] = hi.x;
  g.bmax[1] = hi.y + 2 * s.agentHeight;
  g.bmax[2] = hi.z;
  // One more than the limit stands for "too large", so the caller's check refuses it.
  g.width = ClampedInt((g.bmax[0] - g.bmin[0]) / s.cellSize + 0.5f, 0, kMaxGridCells + 1);
  g.height = ClampedInt((g.bmax[2] - g.bmin[2]) / s.cellSize + 0.5f, 0, kMaxGridCells + 1);
  return g;
}

// A quarter voxel lower, so rounding up puts a top on a voxel boundary on that boundary.
void RasterizeFloor(BuildContext& ctx, const NavBox& floor, const rcConfig& cfg, rcHeightfield& hf) {
  Vec3 up = floor.rotation * Vec3::Up();
  // up.y is the cosine of the tilt, so 50° gives 0.643, below the 0.707 of 45°, and the floor is
  // skipped. An upside-down floor has a negative value and is skipped too. Such floors still count
  // in GridAround.
  if (up.y < std::cos(kMaxSlopeDegrees * kDeg2Rad)) return;
  Vec3 h = floor.halfSize;
  // Recast rounds a span's top up. A top that rounding error puts at 18.00001 voxels would land on
  // 19; lowered to about 17.75 it lands on 18.
  Vec3 lower{0, -0.25f * cfg.ch, 0};
  auto corner = [&](float sx, float sz) {
    return floor.center + floor.rotation * Vec3{sx * h.x, h.y, sz * h.z} + lower;
  };
  Vec3 a = corner(-1, -1), b = corner(1, -1), c = corner(1, 1), d = corner(-1, 1);
  // Two triangles sharing the diagonal a-c cover the top face. Recast reads three floats from each
  // pointer, so this relies on Vec3 holding x, y and z next to each other.
  rcRasterizeTriangle(&ctx, &a.x, &b.x, &c.x, RC_WALKABLE_AREA, hf, cfg.walkableClimb);
  rcRasterizeTriangle(&ctx, &a.x, &c.x, &d.x, RC_WALKABLE_AREA, hf, cfg.walkableClimb);
}

// The box's outline seen from above: the convex hull of its corners, counter-clockwise.
std::vector<Vec2> Footprint(const Vec3 corners[8]) {
  std::array<Vec2, 8> pts;
  for (int i = 0; i < 8; ++i) pts[static_cast<size_t>(i)] = {corners[i].x, corners[i].z};
  // The hull walk below needs the points ordered by x, then by y.
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> hull(16);
  size_t k = 0;
  // First half of the hull, left to right. Popping on `<= 0` removes collinear points and
  // duplicates as well as right turns; an upright box needs this, since its top and bottom corners
  // coincide in pairs.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Second half, right to left. `lower` stops the popping from eating into the finished first
  // half.
  for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The walk ends on its starting point, so the last entry is dropped: an upright box leaves k at
  // 5 and a hull of 4 points.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// Separating axes of a convex polygon against a square cell: the cell's own axes are covered
// by the caller's bounding-box loop.
bool CellTouches(const std::vector<Vec2>& hull, Vec2 cellCenter, float halfCell) {
  for (size_t i = 0; i < hull.size(); ++i) {
    Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
    Vec2 n{b.y - a.y, a.x - b.x};  // outward for a counter-clockwise outline
    // Half the cell's width as projected on n. Both sides of the test carry the length of n, so it
    // needs no normalizing. With halfCell 0.1 and a unit normal, a centre 0.15 outside the edge is
    // apart; exactly 0.1 still counts as touching.
    float reach = halfCell * (std::fabs(n.x) + std::fabs(n.y));
    if (Vec2::Dot(cellCenter - a, n) > reach) return false;
  }
  return true;
}

// Every cell the obstacle touches gets a solid, unwalkable column over its height, which
// merges with the floor under it; thin walls still close the cells they cross.
void AddObstacle(BuildContext& ctx, const NavBox& box, const rcConfig& cfg, rcHeightfield& hf) {
  Vec3 corners[8];
  box.Corners(corners);
  Vec3 lo = corners[0], hi = corners[0];
  for (const Vec3& c : corners) {
    lo = Vec3::Min(lo, c);
    hi = Vec3::Max(hi, c);
  }
  const float cs = cfg.cs;
  // The clamps leave an empty range for a box beside the grid: to the left x1 becomes -1, to the
  // right x0 becomes cfg.width. The floor matters because the cast truncates toward zero, so -0.25
  // would otherwise become cell 0 instead of -1.
  int x0 = ClampedInt(std::floor((lo.x - cfg.bmin[0]) / cs), 0, cfg.width);
  int x1 = ClampedInt(std::floor((hi.x - cfg.bmin[0]) / cs), -1, cfg.width - 1);
  int z0 = ClampedInt(std::floor((lo.z - cfg.bmin[2]) / cs), 0, cfg.height);
  int z1 = ClampedInt(std::floor((hi.z - cfg.bmin[2]) / cs), -1, cfg.height - 1);
  if (x0 > x1 || z0 > z1 || hi.y < cfg.bmin[1] || lo.y > cfg.bmax[1]) return;
  std::vector<Vec2> hull = Footprint(corners);
  // A box with no area seen from above, such as an upright one with zero width, has no outline to
  // test and adds nothing.
  if (hull.size() < 3) return;
  // smin stays one below the maximum so that smax can be at least smin + 1; even a box of zero
  // height then fills one voxel.
  int smin = ClampedInt(std::floor((lo.y - cfg.bmin[1]) / cfg.ch), 0, RC_SPAN_MAX_HEIGHT - 1);
  int smax = ClampedInt(std::ceil((hi.y - cfg.bmin[1]) / cfg.ch), smin + 1, RC_SPAN_MAX_HEIGHT);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      Vec2 center{cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cs,
                  cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cs};
      if (!CellTouches(hull, center, cs * 0.5f)) continue;
      // When Recast merges spans whose tops differ by no more than walkableClimb voxels, it keeps
      // the walkable area. With a climb of 0.4 m and 0.1 m voxels, a box rising 0.3 m above the
      // floor it merges with therefore stays walkable.
      rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                RC_NULL_AREA, cfg.walkableClimb);
    }
}

rcConfig ConfigFor(const NavMeshBuildSettings& s, const Grid& g) {
  rcConfig cfg;
  // Fields not set below stay 0, among them borderSize, which TileConfig fills in for each tile.
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = kMaxSlopeDegrees;
  // Each rounding goes to the strict side: height and radius up, climb down. A radius of 0.35 m at
  // 0.2 m cells becomes 2 cells, so 0.4 m is kept clear.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = kSimplificationError;
  cfg.minRegionArea = kMinRegionCells;
  cfg.mergeRegionArea = kMergeRegionCells;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.width = g.width;
  cfg.height = g.height;
  rcVcopy(cfg.bmin, g.bmin);
  rcVcopy(cfg.bmax, g.bmax);
  return cfg;
}

// Voxels to walkable polygons.
std::unique_ptr<rcPolyMesh, PolyMeshDeleter> BuildPolyMesh(BuildContext& ctx, const rcConfig& cfg,
                                                           rcHeightfield& hf) {
  // Has to run before the compact heightfield is built, which copies the area marks and keeps only
  // walkable spans. It unmarks ground with less than walkableHeight voxels free above it.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, hf);
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, hf, *chf))
    return nullptr;
  // Eroding before the regions are formed means the polygons cover only places where the agent's
  // centre may be, so paths can follow their edges.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
  if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
  // Uses the distance field built just before, and sets aside the border cells so that they yield
  // no polygons of their own.
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return nullptr;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
  if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return nullptr;
  // Recast leaves the flags at 0, and Detour's standard filter passes only polygons that share a
  // flag with it, so unset flags would hide the ground from such queries.
  for (int i = 0; i < mesh->npolys; ++i)
    mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  return mesh;
}

// The tile's polygons as Detour data; false when they do not fit.
bool ToDetour(const rcPolyMesh& mesh, const NavMeshBuildSettings& s, int tileX, int tileZ, TileData& out) {
  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = mesh.verts;
  params.vertCount = mesh.nverts;
  params.polys = mesh.polys;
  params.polyAreas = mesh.areas;
  params.polyFlags = mesh.flags;
  params.polyCount = mesh.npolys;
  params.nvp = mesh.nvp;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = tileX;
  // Detour's tile y runs along world z.
  params.tileY = tileZ;
  // Recast has already taken the border off these bounds, so neighbouring tiles meet without
  // overlapping.
  rcVcopy(params.bmin, mesh.bmin);
  rcVcopy(params.bmax, mesh.bmax);
  params.cs = mesh.cs;
  params.ch = mesh.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&params, &data, &out.size)) return false;
  out.data.reset(data);
  out.polys = mesh.npolys;
  return true;
}

// The tile's grid: its cells plus a border wide enough that clearance is kept across tiles.
rcConfig TileConfig(const rcConfig& whole, int tileX, int tileZ) {
  rcConfig cfg = whole;
  // With a walkable radius of 2 cells the border is 5 and the tile's grid is 48 + 10 = 58 cells
  // wide. At 0.2 m, tile 1 then runs from 8.6 to 20.2 m past the origin, though its own ground is
  // 9.6 to 19.2.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = kTileCells + 2 * cfg.borderSize;
  const float span = kTileCells * cfg.cs, border = cfg.borderSize * cfg.cs;
  cfg.bmin[0] = whole.bmin[0] + tileX * span - border;
  cfg.bmin[2] = whole.bmin[2] + tileZ * span - border;
  cfg.bmax[0] = whole.bmin[0] + (tileX + 1) * span + border;
  cfg.bmax[2] = whole.bmin[2] + (tileZ + 1) * span + border;
  return cfg;
}

// An empty tile (no walkable ground) leaves `out` without data and is no error.
bool BuildTile(BuildContext& ctx, const NavMeshBuildSettings& s, const rcConfig& cfg, int tileX, int tileZ,
               std::span<const NavBox> floors, std::span<const NavBox> obstacles, TileData& out,
               std::string& error) {
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for the voxel grid";
    return false;
  }
  // Each tile gets the full lists: Recast clips the floor triangles to the tile's bounds, and
  // AddObstacle clips its own cell range.
  for (const NavBox& f : floors) RasterizeFloor(ctx, f, cfg, *hf);
  for (const NavBox& o : obstacles) AddObstacle(ctx, o, cfg, *hf);
  auto mesh = BuildPolyMesh(ctx, cfg, *hf);
  if (!mesh) {
    error = ctx.firstError.empty() ? "Recast could not build the walkable polygons" : ctx.firstError;
    return false;
  }
  // Returns before ToDetour because Detour refuses to create data from a mesh without vertices,
  // which would turn an empty tile into an error.
  if (mesh->npolys == 0) return true;
  if (!ToDetour(*mesh, s, tileX, tileZ, out)) {
    error = "the walkable polygons do not fit a navigation mesh";
    return false;
  }
  return true;
}

NavMeshPtr AssembleTiles(std::vector<TileData>& tiles, const rcConfig& whole, int tileCount,
                         std::string& error) {
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  // The same origin and tile width as in TileConfig; Detour finds the tile under a point from
  // these, so the two must agree.
  rcVcopy(params.orig, whole.bmin);
  params.tileWidth = params.tileHeight = kTileCells * whole.cs;
  // Room for the full grid of tiles, including those left out as empty.
  params.maxTiles = tileCount;
  // The limit is per tile, so it takes the largest tile's count rather than the sum.
  for (const TileData& t : tiles) params.maxPolys = std::max(params.maxPolys, t.polys);
  NavMeshPtr nav(dtAllocNavMesh());
  if (!nav || dtStatusFailed(nav->init(&params))) {
    error = "the navigation mesh could not be set up";
    return nullptr;
  }
  for (TileData& t : tiles) {
    if (dtStatusFailed(nav->addTile(t.data.get(), t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      error = "a tile of the navigation mesh could not be added";
      return nullptr;
    }
    // Released only after addTile succeeded: on failure the mesh has not taken the data, and
    // TileData still frees it.
    t.data.release();  // the mesh frees it now
  }
  return nav;
}

// The tiles of the last few meshes built, by their exact inputs: the gameplay scene is loaded again
// for every level with the same floors and obstacles, and building its tiles is most of a load.
class TileCache {
 public:
  static constexpr size_t kEntries = 4;

  struct Tile {
    std::vector<unsigned char> bytes;
    int polys = 0;
  };

  static std::string KeyOf(const NavMeshBuildSettings& s, std::span<const NavBox> floors,
                           std::span<const NavBox> obstacles) {
    std::string key;
    const auto add = [&key](const void* p, size_t n) { key.append(static_cast<const char*>(p), n); };
    add(&s, sizeof s);
    const size_t counts[2] = {floors.size(), obstacles.size()};
    add(counts, sizeof counts);
    for (const auto boxes : {floors, obstacles})
      for (const NavBox& b : boxes) {
        const float v[10] = {b.center.x, b.center.y, b.center.z, b.halfSize.x, b.halfSize.y, b.halfSize.z,
                             b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w};
        add(v, sizeof v);
      }
    return key;
  }

  // Fresh copies of the cached tiles of `key`, or false.
  bool Find(std::string_view key, std::vector<TileData>& out) {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->key != key) continue;
      entries_.splice(entries_.begin(), entries_, it);
      for (const Tile& t : it->tiles) {
        TileData copy;
        copy.data.reset(static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.bytes.size()), DT_ALLOC_PERM)));
        if (!copy.data) return false;
        std::memcpy(copy.data.get(), t.bytes.data(), t.bytes.size());
        copy.size = static_cast<int>(t.bytes.size());
        copy.polys = t.polys;
        out.push_back(std::move(copy));
      }
      return true;
    }
    return false;
  }

  void Store(std::string key, const std::vector<TileData>& tiles) {
    Entry entry{std::move(key), {}};
    for (const TileData& t : tiles)
      entry.tiles.push_back({std::vector<unsigned char>(t.data.get(), t.data.get() + t.size), t.polys});
    std::lock_guard lock(mutex_);
    entries_.push_front(std::move(entry));
    if (entries_.size() > kEntries) entries_.pop_back();
  }

 private:
  struct Entry {
    std::string key;
    std::vector<Tile> tiles;
  };
  std::mutex mutex_;
  std::list<Entry> entries_;
};

TileCache& Tiles() {
  static TileCache cache;
  return cache;
}

}  // namespace

void NavBox::Corners(Vec3 out[8]) const {
  // The three low bits of i pick the sides for x, y and z: i = 5 is binary 101, giving +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    Vec3 local{(i & 1) ? halfSize.x : -halfSize.x, (i & 2) ? halfSize.y : -halfSize.y,
               (i & 4) ? halfSize.z : -halfSize.z};
    out[i] = center + rotation * local;
  }
}

// Defined here because the header only forward-declares dtNavMesh.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

NavMeshPtr BuildNavMesh(const NavMeshBuildSettings& settings, std::span<const NavBox> floors,
                        std::span<const NavBox> obstacles, std::string& error) {
  error = CheckSettings(settings);
  if (!error.empty()) return nullptr;
  if (floors.empty()) {
    error = "there is no floor to walk on";
    return nullptr;
  }
  auto outside = [](const NavBox& b) { return !IsWithinExtent(b); };
  if (std::any_of(floors.begin(), floors.end(), outside) || std::any_of(obstacles.begin(), obstacles.end(), outside)) {
    error = "a floor or an obstacle lies beyond " + std::to_string(static_cast<int>(NavLimits::kMaxExtent)) +
            " m from the origin or is not a number";
    return nullptr;
  }
  Grid grid = GridAround(settings, floors);
  if (grid.width <= 0 || grid.height <= 0 || grid.width > kMaxGridCells || grid.height > kMaxGridCells) {
    error = "the floor spans " + std::to_string(grid.width) + " x " + std::to_string(grid.height) +
            " cells; use a cell size that keeps both under " + std::to_string(kMaxGridCells);
    return nullptr;
  }
  rcConfig whole = ConfigFor(settings, grid);
  const int tilesX = (grid.width + kTileCells - 1) / kTileCells;
  const int tilesZ = (grid.height + kTileCells - 1) / kTileCells;
  std::string key = TileCache::KeyOf(settings, floors, obstacles);
  std::vector<TileData> tiles;
  if (Tiles().Find(key, tiles)) return AssembleTiles(tiles, whole, tilesX * tilesZ, error);
  tiles.clear();
  BuildContext ctx;
  for (int tz = 0; tz < tilesZ; ++tz)
    for (int tx = 0; tx < tilesX; ++tx) {
      TileData tile;
      if (!BuildTile(ctx, settings, TileConfig(whole, tx, tz), tx, tz, floors, obstacles, tile, error))
        return nullptr;
      if (tile.data) tiles.push_back(std::move(tile));
    }
  if (tiles.empty()) {
    error = "no walkable area is left once obstacles and clearance are taken away";
    return nullptr;
  }
  Tiles().Store(std::move(key), tiles);
  return AssembleTiles(tiles, whole, tilesX * tilesZ, error);
}

}  // namespace eng
