#include "repository/http/response_data.h"

Envelope Envelope::read(const JsonValue& root)
{
    const JsonFields json(root, "answer", JsonFields::OneByOne{});
    Envelope envelope;
    envelope.success = json.optionalBool("success");
    envelope.message = json.optionalText("message");
    // Field messages come with a refusal: an accepted answer is not searched for them (which
    // would pass over its whole payload). Some services send "errors": [] when there are none;
    // only an object carries field messages.
    if (envelope.success != std::optional<bool>(true)) {
        if (const auto errors = json.optionalValue("errors"); errors && errors->isObject()) {
            envelope.errors = errors->toQJsonValue().toObject();
        }
    }
    return envelope;
}
