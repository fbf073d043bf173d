#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/MethodArg.h"

namespace platform {

class Component;
class FieldReader;

// One field of a component type as scene data sees it.
struct FieldInfo {
    std::string name;
    std::string kind;  // what the data must hold, for messages ("a number", "a list of texts")
    std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
};

// One operation callable by name (Invoke, SendMessage, bindings in scene data).
struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component&, const MethodArg&)> call;
};

// What the engine knows of a component type: its name in data, how to create it, its fields
// and its operations (its base types' included).
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Types of which the game keeps one live copy (a static `T* Instance()`): that copy, or
    // nullptr while there is none. Bindings in data call it rather than the copy they name.
    std::function<Component*()> instance;
    // Why the table is unusable, empty when it is fine: a base type that was not registered
    // before this type, so its inherited fields and operations are missing. Loaders refuse
    // data that uses such a type.
    std::string fault;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

}  // namespace platform
