/*
 * Adds to the running total and refreshes its text, if bound.
 */
#include "game/DataManager.h"

#include <string>

void DataManager::AddCash(int32_t amount) {
    CashAmount += amount;
    if (CashText)
        CashText->text = std::to_string(CashAmount);
}
