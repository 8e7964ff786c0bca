#pragma once

// Where a balance stands against the amount it must hold.
enum class StockLevel { above, at, below };

inline StockLevel stockLevel(double amount, double defaultAmount)
{
    if (amount > defaultAmount) {
        return StockLevel::above;
    }
    return amount == defaultAmount ? StockLevel::at : StockLevel::below;
}
