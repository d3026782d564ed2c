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

// The world-axis box around a box collider, turned as its node is.
Area AreaOf(const BoxCollider& box) {
    const Node& node = box.GetNode();
    const Vec3 half = box.Size() * node.LossyScale() * 0.5f;
    const glm::mat3 turn = glm::mat3_cast(node.Rotation());
    Vec3 extent{0};
    for (int axis = 0; axis < 3; ++axis)
        extent += glm::abs(turn[axis]) * half[axis];
    return {Flat(node.TransformPoint(box.Center())), {extent.x, extent.z}, {0, 0}};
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

Lookout LookAround(const Node& trash) {
    Lookout seen;
    for (Node* child : trash.Children()) {
        const Line* lane = child->GetGameObject().GetComponent<Line>();
        if (!lane) continue;
        for (BoxCollider* box : child->GetGameObject().GetComponentsInChildren<BoxCollider>()) {
            if (box->GetGameObject().CompareTag("Water")) seen.water.push_back(AreaOf(*box));
        }
        for (const Ref<Car>& car : lane->allCars) {
            if (!car || !car->GetGameObject().ActiveInScene()) continue;
            const Vec2 velocity = VelocityOf(*car);
            for (BoxCollider* box : car->GetGameObject().GetComponentsInChildren<BoxCollider>()) {
                Area area = AreaOf(*box);
                area.velocity = velocity;
                const GameObject& owner = box->GetGameObject();
                if (owner.CompareTag("Boat"))
                    seen.boats.push_back(area);
                else if (owner.CompareTag("Death") && !box->IsTrigger())
                    seen.vehicles.push_back(area);
            }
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

}  // namespace

int CrowdAutoplay::PredictedLosses(const Player& crowd, bool running) {
    if (crowd.feverOn) return 0;
    const GameManager& game = *GameManager::instance;
    const Lookout seen = LookAround(*game.trash);
    const float speed = running ? crowd.speed : 0;
    int losses = 0;
    for (const Ref<Character>& member : crowd.crowd) {
        if (!member) continue;
        const Vec2 start = Flat(member->GetNode().Position());
        float wetFor = 0;
        for (float t = 0; t <= kHorizon; t += kLookStep) {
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
    const bool wait = PredictedLosses(*crowd, false) < PredictedLosses(*crowd, true);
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
