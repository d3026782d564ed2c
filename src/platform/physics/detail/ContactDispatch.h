// Runs the contact hooks of one step.
#pragma once

#include "platform/physics/detail/ContactEvent.h"

#include <vector>

namespace scurry {

/// Runs the hooks of each event in order, skipping the sides whose colliders have left the game
/// (disabled, deactivated, destroyed, out of the simulation) by the time their turn comes.
void DispatchContacts(const std::vector<ContactEvent>& events);

}  // namespace scurry
