#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/data/AssetLibrary.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/FieldReader.h"

namespace platform {

// A typed handle to a data asset of type T (or a type derived from it). Empty, or sharing the
// asset the library keeps: it never dangles, and copying it is one reference-count step.
// The asset is read-only.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}
    explicit AssetRef(std::shared_ptr<const T> asset) : m_asset(std::move(asset)) {}

    const T* get() const { return m_asset.get(); }
    const T* operator->() const { return m_asset.get(); }
    const T& operator*() const { return *m_asset; }
    explicit operator bool() const { return m_asset != nullptr; }
    bool operator==(const AssetRef& other) const { return m_asset == other.m_asset; }

private:
    std::shared_ptr<const T> m_asset;
};

// A reference to a data asset, written as its path under assets/data/ without ".json"
// ("weapons/Rifle"), or null. The asset is loaded (once per engine) while the field is read,
// so a missing or bad asset fails the load of the scene or template that refers to it.
template <class T>
struct FieldCodec<AssetRef<T>> {
    static std::string Kind() { return "a data asset path (\"weapons/Rifle\") or null"; }
    static void Read(const nlohmann::json& v, AssetRef<T>& out, FieldReader& r) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string())
            r.Fail("expected " + Kind() + ", got " + DescribeJson(v));
        if (r.assets() == nullptr)
            r.Fail("data assets cannot be read here");
        try {
            out = r.assets()->template Load<T>(v.get<std::string>());
        } catch (const DataError& e) {
            r.Fail(e.what());
        }
    }
};

}  // namespace platform
