/*
 * Keeps the table of component types and answers lookups by name, by C++ type and by a component's
 * dynamic type. Add enters a type in both indexes, and calls by name go from the component to its
 * TypeInfo and then to the operation found there. Bases must be added before the types derived
 * from them, and a type that breaks this order carries a fault text that Faults collects.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Component.h"

namespace platform {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields) {
        if (f.name == field)
            return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    // Later entries are a derived type's own, so they win over the base's.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it) {
        if (it->name == method)
            return &*it;
    }
    return nullptr;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo* raw = info.get();
    // The vector owns each entry through a pointer, so the address held in the maps and in
    // m_missingBases stays valid as the vector grows.
    m_types.push_back(std::move(info));
    m_byName[name] = raw;
    m_byType[type] = raw;
    // A base that arrives late only sharpens the message, since the derived type's table is not
    // filled again: the fault stays, but now names the base to register first.
    for (const auto& [base, derived] : m_missingBases) {
        if (base == type) {
            derived->fault = derived->name + " was registered before its base type " + name +
                             "; register " + name + " first";
        }
    }
    return *raw;
}

void TypeRegistry::NoteMissingBase(TypeInfo& info, std::type_index base) {
    info.fault = info.name + " names a base type that is not registered; register it first";
    m_missingBases.emplace_back(base, &info);
}

std::vector<std::string> TypeRegistry::Faults() const {
    std::vector<std::string> faults;
    for (const auto& info : m_types) {
        // An entry whose name was registered again stays in m_types but is no longer the one
        // m_byName gives, so its fault is left out.
        if (!info->fault.empty() && m_byName.at(info->name) == info.get())
            faults.push_back(info->fault);
    }
    return faults;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Component& component) const {
    return Find(std::type_index(typeid(component)));
}

// An unregistered component type and an unknown operation both give false, and nothing is called.
bool TypeRegistry::Call(Component& component, std::string_view method, const MethodArg& arg) const {
    const TypeInfo* info = Of(component);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (m == nullptr)
        return false;
    m->call(component, arg);
    return true;
}

}  // namespace platform
