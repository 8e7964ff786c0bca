#pragma once

#include "components/custom_block/window_overlay.h"

#include <QVariant>

#include <functional>

class QFrame;
class QVBoxLayout;

// What the modal box, the bottom sheet and the confirmation share: a white box over a dark mask
// on the window, holding content that closes it with a value.
//
// Content closes its dialog with DialogFrame::close(this, value), from anywhere inside it: like
// going back with a result, it needs to know nothing of the dialog that holds it, so the same
// picker widget serves in a modal box and in a bottom sheet. A press outside the box (or Escape)
// closes it without a value when the dialog is dismissable. Either way the frame emits closed()
// once, hides and deletes itself with its content; callers bind their continuation to a context
// object of their own, so no nested event loop runs while a dialog is open and a continuation
// whose page went away is simply dropped.
class DialogFrame : public WindowOverlay {
    Q_OBJECT
public:
    // Closes the dialog that `content` stands in with `value`. False when it stands in none.
    static bool close(QWidget* content, const QVariant& value = {});

    // The open dialog on top of the window of `inside`, or none: back navigation closes it first.
    static DialogFrame* topmost(QWidget* inside);

    void setDismissable(bool dismissable) { dismissable_ = dismissable; }
    bool isDismissable() const { return dismissable_; }

    // An invalid value means "closed without a value".
    void closeWith(const QVariant& value);

    QFrame* box() const { return box_; }

signals:
    void closed(const QVariant& value);

protected:
    DialogFrame(QWidget* inside, QWidget* content);

    // Where the box stands, in the overlay's coordinates.
    virtual QRect boxGeometry() const = 0;

    void layoutContent() override;
    void dismissRequested() override;
    QRect contentRect() const override;
    QVBoxLayout* boxLayout() const { return boxLayout_; }

    // The result rule of the modal box and the sheet: `done` gets the value the content closed
    // the dialog with, or false when it closed without one; nothing once `context` is gone, and
    // the dialog closes when `context` goes.
    void deliverResult(QObject* context, std::function<void(const QVariant& result)> done);

private:
    QFrame* box_;
    QVBoxLayout* boxLayout_;
    bool dismissable_ = true;
    bool closing_ = false;
};
