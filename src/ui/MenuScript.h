// Base of every screen: shown by activating its object, hidden by deactivating it. One frame
// after it is shown, the UI selection moves to `firstNavSelected`. A screen with nothing more to
// do uses it as it is.
#pragma once

#include "platform/core/Component.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/Selectable.h"

namespace scurry {

class MenuScript : public Behaviour {
    SCURRY_COMPONENT(MenuScript)

  public:
    /// Gets the UI selection when the screen is shown; may be empty.
    Ref<Selectable> firstNavSelected;

    void Fields(FieldVisitor& f) override;

    virtual void ShowMenu();
    virtual void HideMenu();

  private:
    Sequence SetFirstSelected();
};

}  // namespace scurry
