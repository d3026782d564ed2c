// A world with one 1080 × 1920 canvas and helpers that build widgets and drive the pointer.
// At that screen size one canvas unit is one pixel and the canvas centre is pixel (540, 960).
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace scurry {

class UiFixture : public ::testing::Test {
  protected:
    static constexpr Vec2 kCentre{540, 960};

    World world;
    Scene& scene = world.ActiveScene();
    EventSystem& events = EventSystem::Of(world);
    GameObject& canvasObject = MakeCanvas();
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();

    /// A centre-anchored rect at `position` (canvas units from the parent's centre).
    RectTransform& MakeRect(const std::string& name, Vec2 position, Vec2 size,
                            Node* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent ? parent : &canvasObject.GetNode());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    Image& MakeImage(const std::string& name, Vec2 position, Vec2 size, Node* parent = nullptr) {
        return MakeRect(name, position, size, parent).GetGameObject().AddComponent<Image>();
    }

    /// A button with an image, counting its clicks in `clicks`.
    Button& MakeButton(const std::string& name, Vec2 position, Vec2 size, int& clicks,
                       Node* parent = nullptr) {
        GameObject& object = MakeImage(name, position, size, parent).GetGameObject();
        auto& button = object.AddComponent<Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    void Frame() { world.Frame(1.0 / 60); }
    /// A new window size, as the window driver sets it before a frame.
    void ResizeScreen(Vec2 pixels) {
        world.screenWidth = static_cast<int>(pixels.x);
        world.screenHeight = static_cast<int>(pixels.y);
        Frame();
    }
    void Press(Vec2 pixels) {
        events.SetPointer({pixels, true});
        Frame();
    }
    void Release(Vec2 pixels) {
        events.SetPointer({pixels, false});
        Frame();
    }
    void Tap(Vec2 pixels) {
        Press(pixels);
        Release(pixels);
    }

  private:
    GameObject& MakeCanvas() {
        GameObject& object = scene.CreateObject("Canvas");
        object.AddComponent<Canvas>();
        return object;
    }
};

}  // namespace scurry
