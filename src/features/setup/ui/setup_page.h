#pragma once

#include <QWidget>

class InstallationController;

// Asked once, on a workstation whose settings name no company or business type: the two are
// stored in the preferences (the installation settings file stays as it is).
class SetupPage : public QWidget {
    Q_OBJECT
public:
    explicit SetupPage(InstallationController& installation, QWidget* parent = nullptr);
};
