#pragma once

#include "features/catalog/ui/pickers/search_sheet.h"

// Picks a stuff: its name, balance and unit.
class SearchStuff : public SearchSheet {
    Q_OBJECT
public:
    explicit SearchStuff(QWidget* parent = nullptr);
};
