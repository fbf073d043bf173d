#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {

template <class T>
class TypeBuilder;

// The component types that scene data, templates and calls by name can use.
class TypeRegistry {
public:
    // Registers T under `name` and fills its table with T::Reflect(builder) when T has one.
    // Registering a name twice replaces the earlier entry. A base type named in Reflect
    // (builder.Base<B>()) must be registered first; otherwise the type's `fault` says so and
    // data that uses it fails to load. A T with a static `T* Instance()` is a single-instance
    // type: bindings reach the copy that function returns. The builder, which reads fields
    // from data, belongs to the data layer: a type with a Reflect includes
    // "platform/data/TypeBuilder.h", so the registry itself needs nothing from data.
    template <class T>
    TypeInfo& Register(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The entry of the component's dynamic type (nullptr for unregistered types).
    const TypeInfo* Of(const Component& component) const;

    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }

    // Calls `method` on `component`; false when its type has no such operation.
    bool Call(Component& component, std::string_view method, const MethodArg& arg = {}) const;

    // The fault of every registered type that has one (see TypeInfo::fault), for a check at
    // start-up.
    std::vector<std::string> Faults() const;

    // For TypeBuilder::Base: `info`'s base `base` is not registered (yet).
    void NoteMissingBase(TypeInfo& info, std::type_index base);

private:
    TypeInfo& Add(std::string name, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::string, TypeInfo*> m_byName;
    std::unordered_map<std::type_index, TypeInfo*> m_byType;
    std::vector<std::pair<std::type_index, TypeInfo*>> m_missingBases;  // (base, derived)
};

}  // namespace platform

template <class T>
platform::TypeInfo& platform::TypeRegistry::Register(std::string name) {
    TypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    if constexpr (requires {
                      { T::Instance() } -> std::convertible_to<const Component*>;
                  }) {
        info.instance = []() -> Component* { return T::Instance(); };
    }
    if constexpr (requires(TypeBuilder<T> & builder) { T::Reflect(builder); }) {
        TypeBuilder<T> builder(*this, info);
        T::Reflect(builder);
    }
    return info;
}
