#pragma once

#include "platform/widgets/Dispatch.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <map>

class QWidget;

namespace ui {

// A control of a control library on a form: created by ProgID as a restored
// control (its settings from its bag under the form's key), called late bound
// by member id, its events bound by their position in its event interface;
// an event's pixel positions reach the handler in twips, as Single values.
class HostedControl {
public:
    using EventHandler = std::function<void(QVariantList& args)>;

    // Throws when the class is not registered or the control cannot be made.
    HostedControl(const QString& progId, const QString& name, QWidget& parent, const QString& formKey);
    // A control made otherwise (a stand-in); throws when it is no control.
    HostedControl(QWidget* control, const QString& name, const QString& formKey);
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;

    QWidget& Widget() const { return *widget_; }

    QVariant Get(int32_t memberId, const QVariantList& args = {}) const;
    // The value stands last in args.
    void Let(int32_t memberId, const QVariantList& args) const;
    // An object value (a picture), standing last in args.
    void Set(int32_t memberId, const QVariantList& args) const;
    QVariant Call(int32_t memberId, const QVariantList& args = {}) const;
    void Bind(int position, EventHandler handler) { handlers_[position] = std::move(handler); }

private:
    void Invoke(int32_t memberId, platform::Access access, const QVariantList& args, QVariant* result) const;
    void Deliver(int position, QVariantList& args);

    QWidget* widget_;
    platform::Dispatch* dispatch_;
    std::map<int, EventHandler> handlers_;
};

} // namespace ui
