#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class HomeController;
class Navigator;
class QVBoxLayout;

// The navigation drawer: the company header, four collapsible sections of the entries the
// signed-in role may see, and the "about" button.
class CustomDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;

    // businessType and roleName pick the entries; currentRoute is marked.
    CustomDrawer(Navigator* navigator, const QString& businessType, const QString& roleName,
                 const QString& companyName, const QString& currentRoute, QWidget* parent = nullptr);

    // What "about" opens over the window; the application sets it, since the dialog is a
    // feature's and the drawer sits below the features.
    static void setAboutOpener(std::function<void(QWidget* window)> opener);

signals:
    void closeRequested();

private:
    QWidget* buildHeader(const QString& companyName);
    QWidget* buildSection(const QString& key, QWidget* items);
    void open(const QString& route);
    void showAbout();

    Navigator* navigator_;
};
