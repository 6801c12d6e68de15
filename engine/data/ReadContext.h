// What a field reader needs while a data file is built: the place in the file for error texts,
// the errors found so far, and the references to bind once the whole file exists.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace eng::data {

using Json = nlohmann::json;

inline constexpr size_t kMaxReportedProblems = 100;

// True when `value` is a number a float holds (converting a larger one would be undefined).
bool FitsFloat(double value);

// "and 1 more problem", "and 12 more problems".
std::string MoreProblemsText(size_t count);

struct DataError {
  std::string file;
  std::string place;  // a JSON path such as /children/2/components/0/speed, or line:column
  std::string message;
  std::string Text() const { return file + ": " + (place.empty() ? "" : place + ": ") + message; }
};

// A reference waiting for the whole file: `path` names an object in the file (or, with the
// prefix "scene:", in the loaded scenes), or `object` is already known; `bind` receives the
// object, or null when it is missing.
struct PendingReference {
  std::string place;
  std::string path;
  GameObject* object = nullptr;
  // Inside a template instance: paths start at the template root's name and mean this object.
  // The name is a view of the template's plan, which outlives the build.
  GameObject* scope = nullptr;
  std::string_view scopeName;
  std::function<bool(GameObject*)> bind;  // returns false when the object lacks what is needed
  std::string wanted;                     // what the reference needs, for the error text
};

class ReadContext {
 public:
  explicit ReadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  std::string place() const;
  void Push(std::string segment) { path_.push_back(std::move(segment)); }
  void Pop() { path_.pop_back(); }

  // Keeps the first kMaxReportedProblems errors; after them one last entry counts the rest, so a
  // file with a million faults still gives a report a person can read.
  void Error(std::string message) { Add({file_, place(), std::move(message)}); }
  void Add(DataError error);
  const std::vector<DataError>& errors() const { return errors_; }
  std::vector<DataError>& errors() { return errors_; }

  void AddReference(std::string path, std::function<bool(GameObject*)> bind, std::string wanted) {
    references_.push_back(
        {place(), std::move(path), nullptr, scope_, scopeName_, std::move(bind), std::move(wanted)});
  }
  // A reference to an object that exists already but whose components may not all exist yet.
  void AddReferenceTo(GameObject* object, std::function<bool(GameObject*)> bind, std::string wanted) {
    references_.push_back({place(), {}, object, nullptr, {}, std::move(bind), std::move(wanted)});
  }
  // References read from now on belong to the instance rooted at `scope` of the template whose
  // root is named `scopeName`; returns the previous scope's root, for restoring.
  GameObject* EnterScope(GameObject* scope, std::string_view scopeName) {
    scopeNames_.push_back(std::exchange(scopeName_, scopeName));
    GameObject* previous = scope_;
    scope_ = scope;
    return previous;
  }
  void LeaveScope(GameObject* previous) {
    scope_ = previous;
    scopeName_ = scopeNames_.back();
    scopeNames_.pop_back();
  }
  std::vector<PendingReference>& references() { return references_; }

  // The component whose fields are being read; persistent listeners use it as a default target.
  Component* current = nullptr;

 private:
  std::string file_;
  std::vector<std::string> path_;
  std::vector<DataError> errors_;
  std::vector<PendingReference> references_;
  size_t unreported_ = 0;
  GameObject* scope_ = nullptr;
  std::string_view scopeName_;
  std::vector<std::string_view> scopeNames_;
};

// Pushes a path segment for the lifetime of the guard.
class PlaceGuard {
 public:
  PlaceGuard(ReadContext& ctx, std::string segment) : ctx_(ctx) { ctx_.Push(std::move(segment)); }
  ~PlaceGuard() { ctx_.Pop(); }

 private:
  ReadContext& ctx_;
};

}  // namespace eng::data
