/*
 * Fills the two registries that tell the data loader which types exist: components, which sit on
 * objects, and records, which components refer to as shared data. Each function builds a new
 * registry and returns it by value, with the engine's types entered before the game's. ScurryGame
 * calls both in its constructor and passes the results on wherever data is read or checked. A new
 * type has to be registered here before data can name it.
 */
#include "flow/GameTypes.h"

#include "art/GameMeshes.h"
#include "camera/CameraController.h"
#include "crowd/Character.h"
#include "crowd/EndManager.h"
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/LoadingScreenManager.h"
#include "flow/PrefAndConst.h"
#include "flow/SoundManager.h"
#include "haptics/HapticManager.h"
#include "input/DemoCharacter.h"
#include "input/InputManager.h"
#include "level/CheckPoint.h"
#include "level/Level.h"
#include "level/MultiplierData.h"
#include "level/ProgressionData.h"
#include "level/RoadData.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "traffic/Car.h"
#include "traffic/Line.h"
#include "traffic/Multiplier.h"
#include "traffic/PathFollowerPhysicalized.h"
#include "traffic/TrainWarner.h"
#include "ui/GameMenu.h"
#include "ui/GameSprites.h"
#include "ui/LeaderboardMenu.h"
#include "ui/LoseMenu.h"
#include "ui/MagicUIElement.h"
#include "ui/MagicUiDemo.h"
#include "ui/MainMenu.h"
#include "ui/MenuManager.h"
#include "ui/SettingsMenu.h"
#include "ui/WinMenu.h"

namespace scurry {

ComponentRegistry GameComponents() {
    // The sprites an Image may name and the procedural meshes a mesh record may name are part of
    // what the data may name.
    RegisterGameSprites();
    // Like the sprite call above, this takes no registry, so its effect lies outside the returned
    // object.
    RegisterGameMeshes();
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    RegisterPhysicsComponents(registry);
    registry.Register<BezierPathComponent>();
    RegisterRenderComponents(registry);
    RegisterAnimationComponents(registry);

    // From here on come the game's own components. Data that they only point to, such as the
    // ProgressionData rows in GameManager, belongs in GameRecords instead.
    registry.Register<GameManager>();
    registry.Register<PrefAndConst>();
    registry.Register<LoadingScreenManager>();
    registry.Register<HapticManager>();
    registry.Register<SoundManager>();
    registry.Register<InputManager>();
    registry.Register<DemoCharacter>();
    registry.Register<Level>();
    registry.Register<CheckPoint>();
    registry.Register<PathFollowerPhysicalized>();
    registry.Register<Car>();
    registry.Register<Line>();
    registry.Register<TrainWarner>();
    registry.Register<Multiplier>();
    registry.Register<Player>();
    registry.Register<Character>();
    registry.Register<EndManager>();
    registry.Register<CameraController>();
    registry.Register<MenuManager>();
    registry.Register<MenuScript>();
    registry.Register<MainMenu>();
    registry.Register<SettingsMenu>();
    registry.Register<GameMenu>();
    registry.Register<WinMenu>();
    registry.Register<LoseMenu>();
    registry.Register<LeaderboardMenu>();
    registry.Register<MagicUIElement>();
    registry.Register<MagicUiDemo>();
    return registry;
}

RecordRegistry GameRecords() {
    // Starts from the engine's set, not an empty registry, so that materials stay available to
    // fields such as PrefAndConst's deadCharacterMaterial.
    RecordRegistry registry = RecordRegistry::WithEngineRecords();
    // Animation records need their own call, just as the animation components do above.
    RegisterAnimationRecords(registry);
    registry.Register<RoadData>();
    registry.Register<ProgressionData>();
    registry.Register<MultiplierData>();
    registry.Register<SoundAsset>();
    return registry;
}

}  // namespace scurry
