#pragma once

#include "features/catalog/ui/pickers/search_sheet.h"

// Picks a provider by its name in the interface language.
class ProviderScreen : public SearchSheet {
    Q_OBJECT
public:
    explicit ProviderScreen(QWidget* parent = nullptr);
};
