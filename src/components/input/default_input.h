#pragma once

#include <QFrame>

class QHBoxLayout;

// The frame of every one-line field and of the dropdown: 35 high, as wide as its parent, the
// child on the left and vertically centred. The faulty flag only colours the frame (error colour
// instead of the hairline hint colour); it checks nothing. Owners set it on every rebuild, as a
// rule to "the bound text is empty", so an empty mandatory field stays red until typed into.
class DefaultInput : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool faulty READ isRequired WRITE setRequired)
public:
    static constexpr int height = 35;

    explicit DefaultInput(QWidget* child, bool isRequired = false, QWidget* parent = nullptr);

    void setRequired(bool isRequired);
    bool isRequired() const { return isRequired_; }

protected:
    QHBoxLayout* row() const { return row_; }

private:
    QHBoxLayout* row_;
    bool isRequired_ = false;
};
