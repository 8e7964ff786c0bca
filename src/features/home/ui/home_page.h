#pragma once

#include "screen/main_layout.h"

// The home route: the main layout around the dashboard.
class HomePage : public MainLayout {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);
};
