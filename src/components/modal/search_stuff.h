#pragma once

#include "components/modal/search_sheet.h"

// Picks a stuff: its name, balance and unit.
class SearchStuff : public SearchSheet {
    Q_OBJECT
public:
    explicit SearchStuff(QWidget* parent = nullptr);
};
