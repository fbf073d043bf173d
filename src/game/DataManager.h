#pragma once

#include <cstdint>

#include "game/Singleton.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

// A cash figure kept in memory only, shown in a text; scene data may bind AddCash. It neither
// reads nor writes the saved cash.
class DataManager : public Singleton<DataManager> {
public:
    platform::Ref<platform::Text> CashText;
    int32_t CashAmount = 0;

    void AddCash(int32_t amount);

    static void Reflect(platform::TypeBuilder<DataManager>& t) {
        t.Field("CashText", &DataManager::CashText)
            .Field("CashAmount", &DataManager::CashAmount)
            .Method("AddCash", &DataManager::AddCash);
    }
};
