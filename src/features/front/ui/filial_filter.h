#pragma once

#include <QVariant>
#include <QWidget>

#include <optional>

class DropdownInput;
class QToolButton;

// The branch choice at the top of the menu and tables pages: the dropdown of every branch and,
// beside it, the clear button (a cross on the error colour).
class FilialFilter : public QWidget {
    Q_OBJECT
public:
    explicit FilialFilter(QWidget* parent = nullptr);

    DropdownInput* input() const { return input_; }
    QToolButton* clearButton() const { return clear_; }
    // Shows the branch chosen elsewhere; nobody is told.
    void setFilial(std::optional<int> filialId);

signals:
    void chosen(std::optional<int> filialId);
    void cleared();

private:
    DropdownInput* input_;
    QToolButton* clear_;
};
