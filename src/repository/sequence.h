#pragma once

#include "repository/rest_call.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// Steps that run one after the other, written top to bottom, all bound to one context:
//
//   Sequence(this)
//       .wait(2000)
//       .call([=] { return rest->signIn(body); },
//             [=](const ResponseData<QJsonValue>& r) { return r.succeeded(); })  // false stops here
//       .call([] { return currentRest().filialList(); },
//             [](const ResponseData<QList<Filial>>& r) { globals().filialList = r.data.value_or({}); })
//       .run([=] { done(); })
//       .start();
//
// Each call is made when its step comes, so a step sees what the steps before it changed (a new
// RestClient after sign-in). A step's handler returns void to go on or bool to say whether to go
// on. When a call is abandoned or the context is destroyed, the remaining steps never run and
// the sequence is freed.
//
// finally gives the sequence a last word, as a single call has one (see BoundCall): it runs once
// when the sequence ends, whether every step ran, a step said stop, or a call ended without an
// answer to go on with; never after the context is gone.
class Sequence {
public:
    using Next = std::function<void()>;
    using Step = std::function<void(Next)>;

    explicit Sequence(const QObject* context);

    template <class MakeCall, class Handle> Sequence& call(MakeCall makeCall, Handle handle)
    {
        using Call = std::invoke_result_t<MakeCall&>;
        using Response = ResponseData<typename Call::ValueType>;
        const QObject* context = state_->context;
        return step([makeCall = std::move(makeCall), handle = std::move(handle), context,
                     lastWord = state_->lastWord](Next next) mutable {
            auto wentOn = std::make_shared<bool>(false);
            makeCall()
                .then(context,
                      [handle, next = std::move(next), wentOn, lastWord](const Response& response) mutable {
                          if constexpr (std::is_same_v<std::invoke_result_t<Handle&, const Response&>, bool>) {
                              if (!handle(response)) {
                                  return;
                              }
                          } else {
                              handle(response);
                          }
                          *wentOn = true;
                          next();
                      })
                .finally([wentOn, lastWord] {
                    if (!*wentOn) {
                        end(lastWord);
                    }
                });
        });
    }

    // A local step; one that returns false stops the sequence.
    template <class Run> Sequence& run(Run local)
    {
        return step([local = std::move(local), lastWord = state_->lastWord](Next next) mutable {
            if constexpr (std::is_same_v<std::invoke_result_t<Run&>, bool>) {
                if (!local()) {
                    end(lastWord);
                    return;
                }
            } else {
                local();
            }
            next();
        });
    }

    Sequence& wait(int milliseconds);
    // Any step that calls next() when it is done.
    Sequence& step(Step step);
    Sequence& finally(std::function<void()> lastWord);

    void start();

private:
    // Shared by the steps, not held through the state: a step must not keep its own sequence alive.
    using LastWord = std::shared_ptr<std::function<void()>>;
    struct State {
        QPointer<const QObject> context;
        std::vector<Step> steps;
        LastWord lastWord = std::make_shared<std::function<void()>>();
    };
    static void runFrom(const std::shared_ptr<State>& state, std::size_t index);
    static void end(const LastWord& lastWord);

    std::shared_ptr<State> state_;
};
