#pragma once

#include "repository/models/catalog/menu.h"
#include "repository/models/catalog/product.h"

#include <QString>

#include <optional>

// What the menu's create and edit dialog shows and sends. It carries its own branch and category:
// editing an entry of another branch or category leaves the page's choice alone.
struct MenuForm {
    // The entry being edited; none while a new one is typed.
    std::optional<Menu> editing;
    std::optional<Product> item;
    QString price;
    std::optional<int> departmentId;
    std::optional<int> filialId;
    std::optional<int> categoryId;
    QString status = QStringLiteral("active");
};
