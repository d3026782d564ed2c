/*
 * Fills every slot with an in-memory or recording back end on construction, so the accessors have
 * an object to return before any swap.
 */
#include "platform/store/Stores.h"

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/RecordingAnalytics.h"
#include "platform/store/RecordingHaptics.h"

namespace scurry {

Stores::Stores(World&)
    : preferences(std::make_unique<MemoryPreferenceStore>()),
      analytics(std::make_unique<RecordingAnalytics>()),
      haptics(std::make_unique<RecordingHaptics>()) {}

Stores::~Stores() = default;

}  // namespace scurry
