// Registers the animation library's components and records for data packs.
#pragma once

namespace scurry {

class ComponentRegistry;
class RecordRegistry;

void RegisterAnimationComponents(ComponentRegistry& registry);
void RegisterAnimationRecords(RecordRegistry& registry);

}  // namespace scurry
