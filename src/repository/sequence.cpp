#include "repository/sequence.h"

#include <QTimer>

#include <utility>

Sequence::Sequence(const QObject* context) : state_(std::make_shared<State>())
{
    state_->context = context;
}

Sequence& Sequence::step(Step step)
{
    state_->steps.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::finally(std::function<void()> lastWord)
{
    *state_->lastWord = std::move(lastWord);
    return *this;
}

void Sequence::end(const LastWord& lastWord)
{
    // Taken out first: it runs once even if it starts something that ends here again.
    if (std::function<void()> word = std::exchange(*lastWord, nullptr)) {
        word();
    }
}

Sequence& Sequence::wait(int milliseconds)
{
    auto context = state_->context;
    return step([context, milliseconds](Next next) {
        if (context) {
            QTimer::singleShot(milliseconds, context.data(), std::move(next));
        }
    });
}

void Sequence::start()
{
    runFrom(state_, 0);
}

void Sequence::runFrom(const std::shared_ptr<State>& state, std::size_t index)
{
    if (!state->context) {
        return;
    }
    if (index >= state->steps.size()) {
        end(state->lastWord);
        return;
    }
    // The step holds the rest of the sequence only through next: once a call is abandoned and
    // its continuation freed, the whole sequence goes with it.
    state->steps[index]([state, index] { runFrom(state, index + 1); });
}
