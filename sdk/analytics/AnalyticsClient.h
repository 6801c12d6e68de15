// The analytics service as the game sees it. A real client library or the local stand-in
// implements it.
#pragma once

#include <string>

namespace sdk {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class ResourceFlow { Source = 1, Sink = 2 };

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void NewDesignEvent(const std::string& eventId) = 0;
  virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
  virtual void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                const std::string& itemType, const std::string& itemId) = 0;
  virtual void NewAdEvent(const std::string& action, const std::string& adType, const std::string& network,
                          const std::string& placement) = 0;
};

}  // namespace sdk
