/*
 * Wraps one control, created by its ProgID or handed over as a widget, and reaches its members by
 * number through its dispatch interface. Construction names the widget, loads its stored
 * properties and subscribes to its events. Get, Let, Set and Call all go through Invoke, which
 * turns a failed call into a RuntimeError. Events come the other way through Deliver, which
 * converts pixel positions to twips and runs the handler registered for that event's position.
 */
#include "HostedControl.h"

#include "HandlerGuard.h"

#include "core/ErrorBox.h"
#include "platform/Twips.h"
#include "platform/widgets/ControlServer.h"
#include "platform/widgets/PersistentControl.h"

#include <QWidget>

namespace ui {
namespace {

// The code is cast to unsigned so that a negative result prints as its eight hex digits; a result
// of 1 reads "(0x00000001)".
std::string Described(const char* what, const QString& name, platform::HResult hr) {
    return (QString::fromLatin1(what) + u' ' + name +
            QStringLiteral(" (0x%1)").arg(static_cast<uint32_t>(hr), 8, 16, QChar(u'0')))
        .toStdString();
}

// A position in pixels as the host's twips.
QVariant InTwips(const QVariant& pixels) {
    return QVariant::fromValue(static_cast<float>(platform::TwipsFromPixels(pixels.toInt())));
}

} // namespace

HostedControl::HostedControl(const QString& progId, const QString& name, QWidget& parent,
                             const QString& formKey)
    : HostedControl(
          [&] {
              platform::HResult hr = platform::S_Ok;
              QWidget* control = platform::CreateControl(progId, &parent, &hr);
              // A control without a dispatch interface is of no use here and is deleted before the
              // throw, as nothing else would take it back at this point.
              if (!control || !platform::DispatchOf(control)) {
                  delete control;
                  throw RuntimeError(ErrorNumber::InvalidCall,
                                     Described("Cannot create", progId, hr).c_str());
              }
              return control;
          }(),
          name, formKey) {}

// A null control leaves dispatch_ null too, so the check below throws before widget_ is used.
HostedControl::HostedControl(QWidget* control, const QString& name, const QString& formKey)
    : widget_(control), dispatch_(control ? platform::DispatchOf(control) : nullptr) {
    if (!dispatch_)
        throw RuntimeError(ErrorNumber::InvalidCall,
                           Described("No control as", name, platform::E_Fail).c_str());
    widget_->setObjectName(name);
    // The properties are loaded before the subscription below, so events raised by loading do not
    // reach Deliver. They are read from the key made of formKey, a backslash and the control's
    // name.
    if (platform::PersistentControl* persistent = platform::PersistentControlOf(widget_))
        platform::LoadControlProperties(
            [persistent](platform::PropertyExchange& px) { persistent->DoPropExchange(px); },
            platform::RegistryRoot::CurrentUser, formKey + u'\\' + name);
    // Takes the last entry of eventIds, which must not be empty. The view need not end in a null
    // character, so its length is passed along.
    const std::string_view events = dispatch_->Type().eventIds.back();
    dispatch_->Advise(QString::fromLatin1(events.data(), static_cast<qsizetype>(events.size())),
                      [this](int32_t, int position, QVariantList& args) { Deliver(position, args); });
}

// An event without a handler is dropped before anything is converted.
void HostedControl::Deliver(int position, QVariantList& args) {
    const auto handler = handlers_.find(position);
    if (handler == handlers_.end())
        return;
    for (const platform::EventInfo& event : dispatch_->Type().events) {
        if (event.position != position)
            continue;
        // Stops at the shorter of the declared parameters and the delivered arguments. Only those
        // declared as pixel positions are replaced, in place, so the handler sees twips.
        for (size_t p = 0; p < event.params.size() && p < static_cast<size_t>(args.size()); ++p)
            if (event.params[p].type == platform::VarType::XPosPixels ||
                event.params[p].type == platform::VarType::YPosPixels)
                args[static_cast<qsizetype>(p)] = InTwips(args[static_cast<qsizetype>(p)]);
    }
    // Guarded keeps a handler's exception from running back into the control that raised the
    // event.
    Guarded([&] { handler->second(args); });
}

QVariant HostedControl::Get(int32_t memberId, const QVariantList& args) const {
    QVariant result;
    Invoke(memberId, platform::Access::Get, args, &result);
    return result;
}

void HostedControl::Let(int32_t memberId, const QVariantList& args) const {
    Invoke(memberId, platform::Access::Let, args, nullptr);
}

void HostedControl::Set(int32_t memberId, const QVariantList& args) const {
    Invoke(memberId, platform::Access::Set, args, nullptr);
}

QVariant HostedControl::Call(int32_t memberId, const QVariantList& args) const {
    QVariant result;
    Invoke(memberId, platform::Access::Method, args, &result);
    return result;
}

void HostedControl::Invoke(int32_t memberId, platform::Access access, const QVariantList& args,
                           QVariant* result) const {
    const platform::HResult hr = dispatch_->Invoke(memberId, access, args, result);
    // Anything but S_Ok throws, even other success codes such as S_FALSE. The message gives the
    // member number in hexadecimal, so member 20 appears as 14.
    if (hr != platform::S_Ok)
        throw RuntimeError(
            ErrorNumber::InvalidCall,
            Described("Call failed on", widget_->objectName() + u' ' + QString::number(memberId, 16), hr)
                .c_str());
}

} // namespace ui
