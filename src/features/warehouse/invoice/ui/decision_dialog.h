#pragma once

#include "components/custom_block/dialog_frame.h"

#include <functional>

class MainButton;
class QPushButton;

// "Accept or decline the invoice?" with the two decisions as buttons of their own and a cancel.
// A decision cannot be taken back, so only its own button sends it: cancelling, Escape and a
// press outside give nothing.
class DecisionDialog : public DialogFrame {
    Q_OBJECT
public:
    // decided gets 1 (accept) or 0 (decline); it is not called when the dialog closes otherwise.
    static DecisionDialog* ask(QWidget* inside, QObject* context, std::function<void(int accept)> decided);

    MainButton* acceptButton() const { return accept_; }
    MainButton* declineButton() const { return decline_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    QRect boxGeometry() const override;

private:
    explicit DecisionDialog(QWidget* inside);

    MainButton* accept_;
    MainButton* decline_;
    QPushButton* cancel_;
};
