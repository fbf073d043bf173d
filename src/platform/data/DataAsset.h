#pragma once

#include <string>

namespace platform {

class AssetLibrary;

// Base of the shared, read-only data assets (a weapon's description, a bullet, a widget
// table): files under assets/data/ that scenes and templates refer to by path and that are
// read once. An asset type derives from DataAsset, lists its fields with
//
//     static void Describe(platform::RecordFields<WeaponData>& f) {
//         f.Field("damage", &WeaponData::damage).Field("bullet", &WeaponData::bullet);
//     }
//
// and is registered by name with AssetLibrary::Register<WeaponData>("Weapon"). Any field type
// that scene data can hold works, AssetRef<T> (a reference to another asset) included.
class DataAsset {
public:
    virtual ~DataAsset() = default;

    // The path it was loaded from: "weapons/Rifle" for assets/data/weapons/Rifle.json.
    const std::string& assetPath() const { return m_assetPath; }

private:
    friend class AssetLibrary;
    std::string m_assetPath;
};

}  // namespace platform
