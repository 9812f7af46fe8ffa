#include "HostedControl.h"

#include "HandlerGuard.h"

#include "core/ErrorBox.h"
#include "platform/widgets/ControlServer.h"
#include "platform/widgets/PersistentControl.h"

#include <QWidget>

namespace ui {
namespace {

std::string Described(const char* what, const QString& name, platform::HResult hr) {
    return (QString::fromLatin1(what) + u' ' + name + QStringLiteral(" (0x%1)").arg(static_cast<uint32_t>(hr), 8, 16, QChar(u'0')))
        .toStdString();
}

} // namespace

HostedControl::HostedControl(const QString& progId, const QString& name, QWidget& parent, const QString& formKey) {
    platform::HResult hr = platform::S_Ok;
    widget_ = platform::CreateControl(progId, &parent, &hr);
    dispatch_ = widget_ ? platform::DispatchOf(widget_) : nullptr;
    if (!dispatch_)
        throw RuntimeError(ErrorNumber::InvalidCall, Described("Cannot create", progId, hr).c_str());
    widget_->setObjectName(name);
    if (platform::PersistentControl* persistent = platform::PersistentControlOf(widget_))
        platform::LoadControlProperties([persistent](platform::PropertyExchange& px) { persistent->DoPropExchange(px); },
                                        platform::RegistryRoot::CurrentUser, formKey + u'\\' + name);
    const std::string_view events = dispatch_->Type().eventIds.back();
    dispatch_->Advise(QString::fromLatin1(events.data(), static_cast<qsizetype>(events.size())),
                      [this](int32_t, int position, QVariantList& args) {
                          auto it = handlers_.find(position);
                          if (it != handlers_.end())
                              Guarded([&] { it->second(args); });
                      });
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

void HostedControl::Invoke(int32_t memberId, platform::Access access, const QVariantList& args, QVariant* result) const {
    const platform::HResult hr = dispatch_->Invoke(memberId, access, args, result);
    if (hr != platform::S_Ok)
        throw RuntimeError(ErrorNumber::InvalidCall,
                           Described("Call failed on", widget_->objectName() + u' ' + QString::number(memberId, 16), hr)
                               .c_str());
}

} // namespace ui
