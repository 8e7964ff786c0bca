#pragma once

#include <QWidget>

// Shown while the installation and the session are being read.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
};
