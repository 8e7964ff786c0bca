#pragma once

#include "utils/lifecycle.h"

#include <QObject>
#include <QPointer>

#include <memory>

class LoadingController;
class RestClient;

// The base of every page controller. The registry calls onInit when the controller is
// registered and onClose when it is removed; the page calls onReady once its first frame is on
// screen. Pages redraw on changed(), the one notification a controller gives.
//
// At construction it takes the program's LoadingController and a copy of the registered
// RestClient: a controller made after a sign-in talks through the new one, and one made before
// keeps a client that still works.
class BaseUtils : public QObject, public Lifecycle {
    Q_OBJECT
public:
    explicit BaseUtils(QObject* parent = nullptr);
    ~BaseUtils() override;

    virtual void onReady() {}

    // Tells every page built on this controller to redraw.
    void update();

signals:
    void changed();

protected:
    QPointer<LoadingController> loading;
    std::unique_ptr<RestClient> rest;
};
