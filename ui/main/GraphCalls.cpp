/*
 * Finds a method of a graph object by name at run time and calls it directly.
 */
#include "GraphCalls.h"

namespace ui::detail {

void InvokeGraph(QObject& graph, const char* name, QGenericReturnArgument result,
                 const std::array<QGenericArgument, 10>& a, int count) {
    const QMetaObject& meta = *graph.metaObject();
    for (int m = 0; m < meta.methodCount(); ++m) {
        const QMetaMethod method = meta.method(m);
        // Name and argument count only preselect. With overloads, invoke returns false where the
        // argument types do not fit, and the search goes on to the next method.
        if (method.name() == name && method.parameterCount() == count &&
            method.invoke(&graph, Qt::DirectConnection, result, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8],
                          a[9]))
            return;
    }
    throw RuntimeError(ErrorNumber::InvalidCall, (std::string("graph member ") + name).c_str());
}

} // namespace ui::detail
