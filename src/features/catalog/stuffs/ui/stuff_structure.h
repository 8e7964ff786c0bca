#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class StuffsController;
struct Product;

// The recipe of the stuff being created or edited: pickers for a product or a stuff to add, the
// rows with their amounts (a tap changes one, the cross removes one), "close" and "save". On the
// edit page "save" sends the recipe; on the create page it only closes, and the recipe goes with
// the new stuff.
class StuffStructure : public QWidget {
    Q_OBJECT
public:
    // Opens the dialog over the window of parent, 80 % of it wide and high; a press outside
    // does not close it.
    static void open(QWidget* parent, StuffsController* controller);

    explicit StuffStructure(StuffsController* controller, QWidget* parent = nullptr);

    // The amount dialog for the component, its input showing the amount text.
    void openAmount(const Product& component);

    // The rows scroll in a band this share of the window high.
    static constexpr double kRowsBandShare = 0.55;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void pick(bool stuffs);

    QPointer<StuffsController> controller_;
    QVBoxLayout* rows_;
    QWidget* band_ = nullptr;
};
