/*
 * Awake starts the timed load and the label's endless fade side by side, so the pulse does not
 * wait for the load.
 */
#include "flow/LoadingScreenManager.h"

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace scurry {

namespace {
constexpr float kPulseSeconds = 1;  // fade out, then in again: a 2 s period
}

void LoadingScreenManager::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("sceneIndex", sceneIndex);
    f("waitTime", waitTime);
    f("loadingText", loadingText, Required);
}

void LoadingScreenManager::Awake() {
    StartSequence(LoadingScene(sceneIndex));
    Text& text = *loadingText;
    // Both lambdas hold the label by reference, so it must outlive the tween, which never finishes
    // by itself.
    Tweens::Fade(
        text, [&text] { return text.Color(); }, [&text](Rgba c) { text.SetColor(c); }, 0,
        kPulseSeconds)
        .SetLoops(-1, LoopType::Yoyo);
}

Sequence LoadingScreenManager::LoadingScene(int index) {
    co_await WaitSeconds(waitTime);
    std::shared_ptr<SceneLoad> load = World::Current().LoadSceneAsync(index);
    while (!load->IsDone())
        co_await NextFrame();
}

}  // namespace scurry
