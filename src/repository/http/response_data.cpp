#include "repository/http/response_data.h"

Envelope Envelope::read(const JsonValue& root)
{
    const JsonFields json(root, "answer");
    Envelope envelope;
    envelope.success = json.optionalBool("success");
    envelope.message = json.optionalText("message");
    // Some services send "errors": [] when there are none; only an object carries field messages.
    if (const auto errors = json.optionalValue("errors"); errors && errors->isObject()) {
        envelope.errors = errors->toQJsonValue().toObject();
    }
    return envelope;
}
