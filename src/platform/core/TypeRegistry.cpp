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
    m_types.push_back(std::move(info));
    m_byName[name] = raw;
    m_byType[type] = raw;
    return *raw;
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

bool TypeRegistry::Call(Component& component, std::string_view method, const MethodArg& arg) const {
    const TypeInfo* info = Of(component);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (m == nullptr)
        return false;
    m->call(component, arg);
    return true;
}

}  // namespace platform
