#pragma once

#include <string>
#include <type_traits>

#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"
#include "platform/data/FieldCodec.h"

namespace platform {

class TypeRegistry;

// Fills the table of one component type. Used inside `static void Reflect(TypeBuilder<T>&)`:
//
//     static void Reflect(platform::TypeBuilder<Timer>& t) {
//         t.Field("RemainingTime", &Timer::m_RemainingTime).Method("StartTime", &Timer::Start...);
//     }
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : m_registry(registry), m_info(info) {}

    // Takes over the fields and operations of an already registered base type. An unregistered
    // base marks this type faulty (TypeInfo::fault) rather than leave its table short.
    template <class B>
    TypeBuilder& Base();

    // A field read from data straight into the member.
    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        m_info.fields.push_back(
            FieldInfo{std::move(name), FieldCodec<V>::Kind(),
                      [member](Component& c, const nlohmann::json& value, FieldReader& reader) {
                          FieldCodec<V>::Read(value, static_cast<T&>(c).*member, reader);
                      }});
        return *this;
    }

    // A field read from data straight into the member once `valid(value)` holds; a value it
    // refuses fails the load, naming the field and `rule`.
    template <class V, class C, class Valid>
    TypeBuilder& Field(std::string name, V C::*member, Valid valid, const char* rule) {
        static_assert(std::is_base_of_v<C, T>);
        m_info.fields.push_back(FieldInfo{
            std::move(name), FieldCodec<V>::Kind(),
            [member, valid, rule](Component& c, const nlohmann::json& value, FieldReader& reader) {
                V read = static_cast<T&>(c).*member;
                FieldCodec<V>::Read(value, read, reader);
                if (!valid(read)) {
                    reader.Fail(rule);
                    return;
                }
                static_cast<T&>(c).*member = read;
            }});
        return *this;
    }

    // A field read from data and handed to a setter.
    template <class V, class C>
    TypeBuilder& Property(std::string name, void (C::*setter)(V)) {
        return Property(
            std::move(name), setter, [](const auto&) { return true; }, "");
    }

    // A field read from data and handed to a setter once `valid(value)` holds; a value it
    // refuses fails the load, naming the field and `rule` ("no side may be negative").
    template <class V, class C, class Valid>
    TypeBuilder& Property(std::string name, void (C::*setter)(V), Valid valid, const char* rule) {
        static_assert(std::is_base_of_v<C, T>);
        using Value = std::remove_cvref_t<V>;
        m_info.fields.push_back(FieldInfo{
            std::move(name), FieldCodec<Value>::Kind(),
            [setter, valid, rule](Component& c, const nlohmann::json& value, FieldReader& reader) {
                // Values that resolve later (references) write through the setter once known.
                auto holder = std::make_shared<Value>();
                FieldCodec<Value>::Read(value, *holder, reader);
                if (!valid(*holder))
                    reader.Fail(rule);
                T* self = &static_cast<T&>(c);
                reader.Then([self, setter, holder] { (self->*setter)(*holder); });
            }});
        return *this;
    }

    // An operation without argument.
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        m_info.methods.push_back(
            MethodInfo{std::move(name), false,
                       [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    // An operation with one argument (int32_t, float, bool or std::string); a missing or
    // mismatched argument passes the type's default value.
    template <class A, class C>
    TypeBuilder& Method(std::string name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = std::remove_cvref_t<A>;
        m_info.methods.push_back(
            MethodInfo{std::move(name), true, [fn](Component& c, const MethodArg& arg) {
                           Arg value{};
                           if (const Arg* given = std::get_if<Arg>(&arg)) {
                               value = *given;
                           } else if constexpr (std::is_same_v<Arg, float>) {
                               if (const int32_t* i = std::get_if<int32_t>(&arg))
                                   value = static_cast<float>(*i);
                           } else if constexpr (std::is_same_v<Arg, int32_t>) {
                               if (const float* f = std::get_if<float>(&arg))
                                   value = static_cast<int32_t>(*f);
                           }
                           (static_cast<T&>(c).*fn)(value);
                       }});
        return *this;
    }

    // An operation that returns a routine: calling it by name starts the routine on the
    // component (as a button that starts a sequence).
    template <class C>
    TypeBuilder& Method(std::string name, Routine (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        m_info.methods.push_back(
            MethodInfo{std::move(name), false, [fn](Component& c, const MethodArg&) {
                           T& self = static_cast<T&>(c);
                           self.StartCoroutine((self.*fn)());
                       }});
        return *this;
    }

private:
    TypeRegistry& m_registry;
    TypeInfo& m_info;
};

}  // namespace platform

#include "platform/core/TypeRegistry.h"

template <class T>
template <class B>
platform::TypeBuilder<T>& platform::TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo* base = m_registry.template Find<B>();
    if (base == nullptr) {
        m_registry.NoteMissingBase(m_info, std::type_index(typeid(B)));
        return *this;
    }
    if (!base->fault.empty())
        m_info.fault = m_info.name + " takes its table from " + base->name + ": " + base->fault;
    m_info.fields.insert(m_info.fields.begin(), base->fields.begin(), base->fields.end());
    m_info.methods.insert(m_info.methods.begin(), base->methods.begin(), base->methods.end());
    return *this;
}
