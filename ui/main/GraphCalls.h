#pragma once

#include "core/ErrorBox.h"

#include <QMetaMethod>
#include <QMetaType>
#include <QObject>

#include <array>
#include <string>
#include <type_traits>

namespace ui {

namespace detail {
void InvokeGraph(QObject& graph, const char* name, QGenericReturnArgument result,
                 const std::array<QGenericArgument, 10>& arguments, int count);
}

// A late-bound call of a graph method by its name; a graph that lacks the
// method, or takes other arguments, raises the error "graph member <name>".
template <class Result = void, class... Args> Result CallGraph(QObject& graph, const char* name, const Args&... args) {
    static_assert(sizeof...(Args) <= 10);
    std::array<QGenericArgument, 10> arguments{};
    size_t k = 0;
    ((arguments[k++] = QGenericArgument(QMetaType::fromType<Args>().name(), &args)), ...);
    if constexpr (std::is_void_v<Result>) {
        detail::InvokeGraph(graph, name, QGenericReturnArgument(), arguments, sizeof...(Args));
    } else {
        Result result{};
        detail::InvokeGraph(graph, name, QGenericReturnArgument(QMetaType::fromType<Result>().name(), &result),
                            arguments, sizeof...(Args));
        return result;
    }
}

} // namespace ui
