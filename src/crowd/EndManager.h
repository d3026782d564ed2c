// The end-of-level bus. At the win every survivor hops onto one of its seats, front-most first;
// each landing is counted, and once the bus is fuller than a designer threshold its mesh bloats
// until it is full. The seats are re-laid and the bus emptied at every reset.
#pragma once

#include "common/TweenSettings.h"
#include "crowd/Character.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/TweenHandle.h"

#include <vector>

namespace scurry {

class EndManager : public Behaviour {
    SCURRY_COMPONENT(EndManager)

  public:
    /// The bus mesh; blend shape 0 at weight 100 is the bus before it bloats.
    Ref<SkinnedMeshRenderer> skin;
    /// The middle of the seats; seat offsets are measured from its world position.
    Ref<Node> centerRef;
    /// Seat offsets from `centerRef` in world axes (y = 0), nearest to the centre first.
    std::vector<Vec3> points;
    /// Seats sought, and the seat count the bloating is measured against.
    int positionsNumber = 0;
    /// Radius of the disc the seats are drawn in, world units.
    float circleradius = 0;
    /// Minimum distance between two seats, world units.
    float step = 0;
    /// One hop: duration and ease; its delay is the gap between the starts of two hops.
    TweenSettings characterJump;
    /// Height of a hop's arc, world units.
    float jumpHeigh = 0;

  private:
    /// Members landed since the last reset; a reset starts it at −1 and counts itself as none.
    int numberArrived = 0;

  public:
    /// Share of `positionsNumber` (0 to below 1) that may land before the bus starts to bloat.
    float percentMaxBeforeBloating = 0;

    void Fields(FieldVisitor& f) override;
    void Validate(CheckReport& report) const;

    /// Re-lays the seats and empties the bus (count 0, shape reset).
    void Initialiation();
    /// Random seats in the disc, at least `step` apart, nearest the middle first; fewer than
    /// `positionsNumber` when a hundred draws in a row find no room.
    std::vector<Vec3> CreateAllPosition();
    /// Counts one landing and updates the bus shape.
    void CharacterArriveOnBus();
    /// Sends every member of `crowd` hopping onto a seat, the one furthest along +X first, onto
    /// the middle seat; members beyond the last seat share the seats from the middle again.
    /// Sorts `crowd` in place.
    void LaunchEndAnimation(std::vector<Ref<Character>>& crowd);

    /// Members landed since the last reset.
    int NumberArrived() const { return numberArrived; }

  private:
    /// Where member `index` of the boarding order lands.
    Vec3 SeatOf(std::size_t index) const;

    /// The hops of the last boarding, so that a reset can call off those still in the air.
    std::vector<TweenHandle> hops;
};

}  // namespace scurry
