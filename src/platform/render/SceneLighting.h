// The light of a scene: the sun shines along this object's forward axis; the fields give its
// colour, the ambient light, the sky, the fog and the sun's shadows. One per scene; without one
// the renderer's defaults apply.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderFrame.h"

namespace scurry {

class SceneLighting final : public Behaviour {
    SCURRY_COMPONENT(SceneLighting)

  public:
    /// The enabled one lighting its scene; empty when there is none. A second one enabled
    /// while the first is live is reported and left unused.
    static inline Ref<SceneLighting> active;

    Rgba sunColour = Sun{}.colour;
    /// 0 turns the sun off; about 0.6 with the default ambient light.
    float sunIntensity = Sun{}.intensity;
    Rgba ambientColour = RenderFrame{}.ambient;
    /// The clear colour behind everything.
    Rgba skyColour = RenderFrame{}.clearColour;
    bool fog = Fog{}.enabled;
    Rgba fogColour = Fog{}.colour;
    /// Distances from the camera, world units; fogEnd must lie beyond fogStart.
    float fogStart = Fog{}.start;
    float fogEnd = Fog{}.end;
    bool shadows = ShadowSettings{}.enabled;
    /// Half the side of the shadowed square around where the camera looks, world units.
    float shadowRadius = ShadowSettings{}.radius;
    /// In [0, 1]: 0 no darkening, 1 shadowed parts get only the ambient light.
    float shadowStrength = ShadowSettings{}.strength;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Writes the sun, sky, ambient light, fog and shadows into `frame`. Values out of range are
    /// clamped; a fog that ends before it starts and a radius that is not positive switch the
    /// fog or the shadows off, each reported once.
    void Apply(RenderFrame& frame) const;

  private:
    void Report(const char* what) const;
    mutable bool reportedFog = false;
    mutable bool reportedShadows = false;
};

}  // namespace scurry
