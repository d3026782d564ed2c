// Implemented by a component that reacts to the pointer. The event system gives the events to
// the first such component on the object hit or above it.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace scurry {

class IPointerHandler {
  public:
    virtual ~IPointerHandler() = default;

    /// The pointer went down over this handler's object.
    virtual void OnPointerDown(const PointerEventData&) {}
    /// The pointer that went down here came up, wherever it is now.
    virtual void OnPointerUp(const PointerEventData&) {}
    /// The pointer came up over the same handler it went down on.
    virtual void OnPointerClick(const PointerEventData&) {}
    /// The pointer that went down here moved while held.
    virtual void OnDrag(const PointerEventData&) {}

  protected:
    IPointerHandler() = default;
    IPointerHandler(const IPointerHandler&) = default;
    IPointerHandler& operator=(const IPointerHandler&) = default;
};

}  // namespace scurry
