#pragma once

#include "platform/PropertyBag.h"

#include <QObject>

// Mixed into a control class whose settings travel in a property bag, so a
// host restores a created widget from its form's bag without knowing its class.
namespace platform {

class PersistentControl {
public:
    virtual ~PersistentControl() = default;
    // Restores (loading) or saves the persisted settings.
    virtual void DoPropExchange(PropertyExchange& px) = 0;
};

inline PersistentControl* PersistentControlOf(QObject* control) {
    return dynamic_cast<PersistentControl*>(control);
}

} // namespace platform
