#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EnumTable.h"
#include "platform/core/Ref.h"
#include "platform/data/FieldReader.h"
#include "platform/data/RecordFields.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

class Component;
class Event;
class GameObject;
class Transform;

// How one C++ field type is read from scene data. Each specialisation has
//   static std::string Kind();                                  // for messages
//   static void Read(const nlohmann::json&, T& out, FieldReader&);
template <class T, class Enable = void>
struct FieldCodec;

std::string DescribeJson(const nlohmann::json& value);

template <>
struct FieldCodec<bool> {
    static std::string Kind() { return "true or false"; }
    static void Read(const nlohmann::json& v, bool& out, FieldReader& r) {
        if (!v.is_boolean())
            r.Fail("expected " + Kind() + ", got " + DescribeJson(v));
        out = v.get<bool>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Kind() { return "a whole number"; }
    static void Read(const nlohmann::json& v, T& out, FieldReader& r) {
        if (!v.is_number())  // appended, not prefixed: g++ 12 -O3 warns falsely on "x" + s
            r.Fail(std::string("expected ").append(Kind()).append(", got ") + DescribeJson(v));
        const double d = v.get<double>();
        if (d != std::floor(d))
            r.Fail("expected " + Kind() + ", got " + v.dump());
        if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d > static_cast<double>(std::numeric_limits<T>::max())) {
            r.Fail(v.dump() + " is out of range");
        }
        out = static_cast<T>(d);
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Kind() { return "a number"; }
    static void Read(const nlohmann::json& v, T& out, FieldReader& r) {
        if (!v.is_number())
            r.Fail(std::string("expected ").append(Kind()).append(", got ") + DescribeJson(v));
        out = v.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Kind() { return "a text"; }
    static void Read(const nlohmann::json& v, std::string& out, FieldReader& r) {
        if (!v.is_string())
            r.Fail("expected " + Kind() + ", got " + DescribeJson(v));
        out = v.get<std::string>();
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Kind() { return "one of " + EnumTable<E>::NameList(); }
    static void Read(const nlohmann::json& v, E& out, FieldReader& r) {
        if (v.is_string()) {
            if (auto e = EnumTable<E>::Parse(v.get<std::string>())) {
                out = *e;
                return;
            }
            r.Fail("unknown value \"" + v.get<std::string>() + "\"; expected " + Kind());
        }
        if (v.is_number_integer()) {
            out = static_cast<E>(v.get<int64_t>());
            return;
        }
        r.Fail("expected " + Kind() + ", got " + DescribeJson(v));
    }
};

namespace detail {
// Reads an array of `n` numbers (or fewer when `minimum` allows) into `out`.
void ReadNumbers(const nlohmann::json& v, float* out, size_t minimum, size_t n, FieldReader& r,
                 const std::string& kind);
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static std::string Kind() { return "[x, y]"; }
    static void Read(const nlohmann::json& v, Vector2& out, FieldReader& r) {
        float f[2];
        detail::ReadNumbers(v, f, 2, 2, r, Kind());
        out = Vector2{f[0], f[1]};
    }
};

template <>
struct FieldCodec<Vector3> {
    static std::string Kind() { return "[x, y, z]"; }
    static void Read(const nlohmann::json& v, Vector3& out, FieldReader& r) {
        float f[3];
        detail::ReadNumbers(v, f, 3, 3, r, Kind());
        out = Vector3{f[0], f[1], f[2]};
    }
};

template <>
struct FieldCodec<Vector4> {
    static std::string Kind() { return "[x, y, z, w]"; }
    static void Read(const nlohmann::json& v, Vector4& out, FieldReader& r) {
        float f[4];
        detail::ReadNumbers(v, f, 4, 4, r, Kind());
        out = Vector4{f[0], f[1], f[2], f[3]};
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static std::string Kind() { return "Euler angles [x, y, z] in degrees"; }
    static void Read(const nlohmann::json& v, Quaternion& out, FieldReader& r) {
        float f[3];
        detail::ReadNumbers(v, f, 3, 3, r, Kind());
        out = Quaternion::Euler(f[0], f[1], f[2]);
    }
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static std::string Kind() { return "a colour ([r, g, b, a] or \"#rrggbbaa\")"; }
    static void Read(const nlohmann::json& v, Color& out, FieldReader& r);
};

// Curves are lists of keys: [time, value] or [time, value, inTangent, outTangent].
template <>
struct FieldCodec<AnimationCurve> {
    static std::string Kind() { return "a list of keys [time, value, inTangent, outTangent]"; }
    static void Read(const nlohmann::json& v, AnimationCurve& out, FieldReader& r);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Kind() { return "a list of " + FieldCodec<T>::Kind(); }
    static void Read(const nlohmann::json& v, std::vector<T>& out, FieldReader& r) {
        if (!v.is_array())
            r.Fail("expected " + Kind() + ", got " + DescribeJson(v));
        out.clear();
        out.resize(v.size());
        const std::string base = r.path();
        for (size_t i = 0; i < v.size(); ++i) {
            r.SetPath(base + "/" + std::to_string(i));
            FieldCodec<T>::Read(v[i], out[i], r);
        }
        r.SetPath(base);
    }
};

namespace detail {
GameObject* ResolveObject(const nlohmann::json& v, const ObjectResolver& resolver, FieldReader& r);
std::string ComponentMissing(const GameObject& object, const std::type_info& want,
                             const FieldReader& r);
template <class T>
T* FindOnObject(GameObject& object);
}  // namespace detail

// A reference to an object or a component, written as the id of an object in the same file
// (or "id/child/path"), or null. A component reference takes the object's first component
// of the field's type.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string Kind() { return "an object id or null"; }
    static void Read(const nlohmann::json& v, Ref<T>& out, FieldReader& r) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string())
            r.Fail("expected " + Kind() + ", got " + DescribeJson(v));
        // The field lives in a component that outlives the load; its address is stable.
        Ref<T>* target = &out;
        nlohmann::json copy = v;
        r.Defer([target, copy](const ObjectResolver& resolver, FieldReader& reader) {
            GameObject* object = detail::ResolveObject(copy, resolver, reader);
            T* found = detail::FindOnObject<T>(*object);
            if (found == nullptr)
                reader.Fail(detail::ComponentMissing(*object, typeid(T), reader));
            *target = found;
        });
    }
};

// A plain record with a Describe() field table, written as a JSON object of its fields.
template <DescribedRecord T>
struct FieldCodec<T, void> {
    static std::string Kind() { return "an object of fields"; }
    static void Read(const nlohmann::json& v, T& out, FieldReader& r) {
        static const RecordFields<T> fields = [] {
            RecordFields<T> f;
            T::Describe(f);
            return f;
        }();
        if (!v.is_object())
            r.Fail("expected " + Kind() + ", got " + DescribeJson(v));
        const std::string base = r.path();
        for (const auto& [key, value] : v.items()) {
            const auto* entry = fields.Find(key);
            if (entry == nullptr)
                r.FailAt(base + "/" + key, "no field \"" + key + "\" here");
            r.SetPath(base + "/" + key);
            entry->read(out, value, r);
        }
        r.SetPath(base);
    }
};

// Bindings of an event to operations of components, written as a list of
//   {"target": id, "method": name, "component": type (optional), "arg": value (optional)} or
//   {"instance": type, "method": name, "arg": value (optional)}.
// The first calls a component of an object in the same file; the second the live copy of a
// single-instance type (TypeInfo::instance), which may live in the keep-alive scene. A target
// whose type is single-instance is also called through its live copy: when a scene that holds
// a copy is loaded again, that copy destroys itself and the first one lives on. Unknown
// types, operations and objects fail the load.
template <>
struct FieldCodec<Event> {
    static std::string Kind() { return "a list of {\"target\", \"method\"} bindings"; }
    static void Read(const nlohmann::json& v, Event& out, FieldReader& r);
};

}  // namespace platform

#include "platform/core/GameObject.h"

template <class T>
T* platform::detail::FindOnObject(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &object.transform();
    } else {
        return object.GetComponent<T>();
    }
}
