#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerHandler.h"

namespace platform {

// An on/off switch: a click flips isOn and fires onValueChanged; `graphic` (the check mark)
// is shown only while on.
class Toggle : public Behaviour, public IPointerHandler {
public:
    bool isOn = false;
    bool interactable = true;
    Ref<Graphic> graphic;
    Event onValueChanged;

    // Sets the state; fires onValueChanged when it changes and `notify`.
    void SetIsOn(bool value, bool notify = true);
    bool IsInteractable() const;

    void OnPointerClick(const PointerEventData&) override;
    void LateUpdate() override;
    void Start() override { LateUpdate(); }

    static void Reflect(TypeBuilder<Toggle>& t) {
        t.Field("isOn", &Toggle::isOn)
            .Field("interactable", &Toggle::interactable)
            .Field("graphic", &Toggle::graphic)
            .Field("onValueChanged", &Toggle::onValueChanged);
    }
};

}  // namespace platform
