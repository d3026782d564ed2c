#include "crowd/CrowdAutoplay.h"

#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "platform/app/InputFeed.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "traffic/Car.h"
#include "traffic/Line.h"
#include "ui/MenuManager.h"

#include <cmath>
#include <memory>
#include <vector>

namespace scurry {

namespace {

constexpr float kLookStep = 0.05f;     // seconds between two looks ahead
constexpr float kMemberRadius = 0.3f;  // world units, with a little margin
constexpr float kSinkTime = 0.1f;      // seconds in open water before a member sinks

// A box in the XZ plane, world units.
struct Area {
    Vec2 centre{0};
    Vec2 half{0};
    Vec2 velocity{0};  // world units per second

    bool Holds(Vec2 point, float margin, float t) const {
        const Vec2 at = centre + velocity * t;
        return std::abs(point.x - at.x) < half.x + margin &&
               std::abs(point.y - at.y) < half.y + margin;
    }
};

Vec2 Flat(const Vec3& v) {
    return {v.x, v.z};
}

// The world-axis box around a box collider, turned and scaled as its node is: from the node's
// world pose, which the physics reads each step anyway, rather than a matrix built anew.
Area AreaOf(const BoxCollider& box) {
    const Node& node = box.GetNode();
    const Vec3 scale = node.LossyScale();
    const Vec3 half = box.Size() * scale * 0.5f;
    const Quat rotation = node.Rotation();
    const glm::mat3 turn = glm::mat3_cast(rotation);
    Vec3 extent{0};
    for (int axis = 0; axis < 3; ++axis)
        extent += glm::abs(turn[axis]) * half[axis];
    const Vec3 centre = node.Position() + rotation * (scale * box.Center());
    return {Flat(centre), {extent.x, extent.z}, {0, 0}};
}

Vec2 VelocityOf(const Car& car) {
    if (!car.followedPath) return {0, 0};
    return Flat(car.GetNode().Forward()) * car.speed * car.speedMultiplier;
}

struct Lookout {
    std::vector<Area> vehicles;
    std::vector<Area> water;
    std::vector<Area> boats;
};

// Where the members may stand over the horizon, running or standing, in the XZ plane, widened
// by a margin. An area that never comes within it cannot hold a member at any look, so the
// look ahead leaves it out; the slack covers the rounding of the looks' own arithmetic.
struct Reach {
    static constexpr float kSlack = 0.05f;

    Vec2 low{0};
    Vec2 high{0};

    static Reach Of(const Player& crowd) {
        Reach reach{Vec2(INFINITY), Vec2(-INFINITY)};
        for (const Ref<Character>& member : crowd.crowd) {
            if (!member) continue;
            const Vec2 at = Flat(member->GetNode().Position());
            // A member off the map is in no area at any look: it needs no reach.
            if (!std::isfinite(at.x) || !std::isfinite(at.y)) continue;
            reach.low = glm::min(reach.low, at);
            reach.high = glm::max(reach.high, at);
        }
        // A speed that is no number puts every running look off the map, in no area.
        const float run = std::isfinite(crowd.speed) ? crowd.speed * CrowdAutoplay::kHorizon : 0;
        const float margin = kMemberRadius + kSlack;
        reach.low -= Vec2{margin - std::min(run, 0.0f), margin};
        reach.high += Vec2{margin + std::max(run, 0.0f), margin};
        return reach;
    }

    bool Meets(const Area& area) const {
        const Vec2 end = area.centre + area.velocity * CrowdAutoplay::kHorizon;
        const Vec2 areaLow = glm::min(area.centre, end) - area.half;
        const Vec2 areaHigh = glm::max(area.centre, end) + area.half;
        return areaLow.x <= high.x && low.x <= areaHigh.x && areaLow.y <= high.y &&
               low.y <= areaHigh.y;
    }
};

void Keep(std::vector<Area>& areas, const Area& area, const Reach& reach) {
    if (reach.Meets(area)) areas.push_back(area);
}

struct CarInPlay {
    const Node* node = nullptr;
    Vec2 velocity{0};
};

// The car whose node holds `node` or is above it, below the lane, if it is one in play.
const CarInPlay* CarAbove(const Node& node, const Node& lane, const std::vector<CarInPlay>& cars) {
    for (const Node* at = &node; at && at != &lane; at = at->Parent())
        for (const CarInPlay& car : cars)
            if (car.node == at) return &car;
    return nullptr;
}

bool LooksOut(const GameObject& object) {
    return object.CompareTag("Water") || object.CompareTag("Boat") || object.CompareTag("Death");
}

// The box colliders of the active objects at and below `object` whose tag the look ahead reads,
// depth first; the rest of a lane (its tiles, wheels and bodywork) is not asked for its parts.
void CollectBoxes(const GameObject& object, std::vector<BoxCollider*>& boxes) {
    if (!object.ActiveInScene()) return;
    if (LooksOut(object))
        for (const std::unique_ptr<Component>& component : object.Components())
            if (auto* box = GameObject::As<BoxCollider>(component.get())) boxes.push_back(box);
    for (const Node* child : object.GetNode().Children())
        CollectBoxes(child->GetGameObject(), boxes);
}

Lookout LookAround(const Node& trash, const Reach& reach) {
    Lookout seen;
    std::vector<CarInPlay> cars;
    std::vector<BoxCollider*> boxes;
    for (Node* child : trash.Children()) {
        const Line* lane = child->GetGameObject().GetComponent<Line>();
        if (!lane) continue;
        cars.clear();
        for (const Ref<Car>& car : lane->allCars)
            if (car && car->GetGameObject().ActiveInScene())
                cars.push_back({&car->GetNode(), VelocityOf(*car)});
        // The cars are the lane's children: one walk over the lane finds its water and the
        // cars' boxes.
        boxes.clear();
        CollectBoxes(child->GetGameObject(), boxes);
        for (BoxCollider* box : boxes) {
            const GameObject& owner = box->GetGameObject();
            if (owner.CompareTag("Water")) Keep(seen.water, AreaOf(*box), reach);
            const bool boat = owner.CompareTag("Boat");
            if (!boat && !(owner.CompareTag("Death") && !box->IsTrigger())) continue;
            const CarInPlay* car = CarAbove(box->GetNode(), *child, cars);
            if (!car) continue;
            Area area = AreaOf(*box);
            area.velocity = car->velocity;
            Keep(boat ? seen.boats : seen.vehicles, area, reach);
        }
    }
    return seen;
}

bool InOpenWater(const Lookout& seen, Vec2 at, float t) {
    bool wet = false;
    for (const Area& water : seen.water)
        wet = wet || water.Holds(at, -kMemberRadius, 0);
    if (!wet) return false;
    for (const Area& boat : seen.boats)
        if (boat.Holds(at, -kMemberRadius * 0.5f, t)) return false;
    return true;
}

int Losses(const Player& crowd, const Lookout& seen, bool running) {
    const float speed = running ? crowd.speed : 0;
    int losses = 0;
    for (const Ref<Character>& member : crowd.crowd) {
        if (!member) continue;
        const Vec2 start = Flat(member->GetNode().Position());
        float wetFor = 0;
        for (float t = 0; t <= CrowdAutoplay::kHorizon; t += kLookStep) {
            const Vec2 at = start + Vec2{speed * t, 0};
            bool lost = false;
            for (const Area& vehicle : seen.vehicles)
                lost = lost || vehicle.Holds(at, kMemberRadius, t);
            wetFor = InOpenWater(seen, at, t) ? wetFor + kLookStep : wetFor;
            if (lost || wetFor > kSinkTime) {
                ++losses;
                break;
            }
        }
    }
    return losses;
}

// Standing is chosen only when it loses fewer members than running.
bool SaferToWait(const Player& crowd) {
    if (crowd.feverOn) return false;
    const Lookout seen = LookAround(*GameManager::instance->trash, Reach::Of(crowd));
    return Losses(crowd, seen, false) < Losses(crowd, seen, true);
}

}  // namespace

int CrowdAutoplay::PredictedLosses(const Player& crowd, bool running) {
    if (crowd.feverOn) return 0;
    return Losses(crowd, LookAround(*GameManager::instance->trash, Reach::Of(crowd)), running);
}

void CrowdAutoplay::BeforeFrame(double seconds, InputFeed& feed) {
    if (tapped) {
        feed.Apply(PointerAction::Up);
        tapped = false;
        holding = false;
        return;
    }
    const GameManager* game = GameManager::instance.Get();
    const MenuManager* menus = MenuManager::instance.Get();
    if (!game || !menus) return;
    if (menus->mainMenu && menus->mainMenu->GetGameObject().ActiveInScene()) {
        Hold(feed, true);  // a press on the playfield starts the level
        return;
    }
    if (TapButtonOf(feed)) return;
    const Player* crowd = game->currentPlayer.Get();
    if (!crowd || !crowd->activated) {
        Hold(feed, false);
        return;
    }
    const bool wait = SaferToWait(*crowd);
    standing = wait ? standing + static_cast<float>(seconds) : 0;
    Hold(feed, !wait || standing > kPatience);
}

void CrowdAutoplay::Hold(InputFeed& feed, bool held) {
    if (held == holding) return;
    holding = held;
    if (held) {
        const Vec2 screen = feed.ScreenSize();
        feed.Apply(PointerAction::Down, {screen.x * 0.5f, screen.y * 0.5f});
    } else {
        feed.Apply(PointerAction::Up);
    }
}

bool CrowdAutoplay::TapButtonOf(InputFeed& feed) {
    const MenuManager& menus = *MenuManager::instance;
    for (const MenuScript* screen : {static_cast<const MenuScript*>(menus.winMenu.Get()),
                                     static_cast<const MenuScript*>(menus.loseMenu.Get())}) {
        if (!screen || !screen->GetGameObject().ActiveInScene()) continue;
        const Button* button = screen->GetGameObject().GetComponentInChildren<Button>();
        const RectTransform* rect = button ? button->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        if (holding) feed.Apply(PointerAction::Up);
        feed.Apply(PointerAction::Down, rect->ScreenRect().Center());
        tapped = true;
        holding = true;
        return true;
    }
    return false;
}

}  // namespace scurry
