#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class FieldReader;

template <class T, class Enable>
struct FieldCodec;

// The field table of a plain record held inside a component (a footstep surface, a fall
// damage band, a camera-motion object's settings). A record type opts in with
//
//     static void Describe(platform::RecordFields<FallDamage>& f) {
//         f.Field("minHeight", &FallDamage::minHeight).Field("damage", &FallDamage::damage);
//     }
//
// and is then written in data as a JSON object of those fields; unknown keys are errors.
template <class T>
class RecordFields {
public:
    struct Entry {
        std::string name;
        std::function<void(T&, const nlohmann::json&, FieldReader&)> read;
    };

    template <class V, class C>
    RecordFields& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        entries.push_back(Entry{std::move(name),
                                [member](T& record, const nlohmann::json& value, FieldReader& r) {
                                    FieldCodec<V, void>::Read(value, record.*member, r);
                                }});
        return *this;
    }

    const Entry* Find(const std::string& name) const {
        for (const Entry& e : entries) {
            if (e.name == name)
                return &e;
        }
        return nullptr;
    }

    std::vector<Entry> entries;
};

template <class T>
concept DescribedRecord = requires(RecordFields<T>& f) {
    T::Describe(f);
};

}  // namespace platform

// The codecs the fields above are read with.
#include "platform/data/FieldCodec.h"
