/*
 * Pairs each class identifier of the configuration with the factory that makes its widget; the
 * values list has its own factory, which ties a module lock to the list's life.
 */
#include "CVELKVizirOzCtrl.h"
#include "CVELKVizirOzPropPage.h"
#include "GraphConfiguration.h"
#include "LoggerValuesList.h"
#include "ModuleLocks.h"

#include <array>

namespace graph {
namespace {

// A list made by the factory holds the module in memory while it lives.
class ValuesListFactory : public platform::ClassFactory {
public:
    QWidget* CreateInstance(QWidget* parent) const override {
        auto* list = new LoggerValuesList(parent);
        auto* lock = new ModuleLock;
        // QObject's destructor emits destroyed after LoggerValuesList's own destructor has run, so
        // the lock still covers that code.
        QObject::connect(list, &QObject::destroyed, [lock] { delete lock; });
        return list;
    }
};

const platform::WidgetFactory<CVELKVizirOzCtrl> kControlFactory;
const platform::WidgetFactory<CVELKVizirOzPropPage> kPageFactory;
const ValuesListFactory kValuesListFactory;

} // namespace

std::span<const platform::ServedClass> ServedClasses() {
    const auto& classes = ThisConfiguration().classes;
    // Static because the returned span points into it; identifiers and factories are matched by
    // position alone.
    static const std::array served{platform::ServedClass{classes[0], kControlFactory},
                                   platform::ServedClass{classes[1], kPageFactory},
                                   platform::ServedClass{classes[2], kValuesListFactory}};
    return served;
}

} // namespace graph
