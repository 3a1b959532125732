/*
 * Passes named events through the running engine's dispatcher. The send overloads wrap their
 * payload in a kiln::Value, and the readers unwrap it on the listener's side.
 */
#include "core/game_events.h"

#include <utility>

#include "engine/engine.h"

namespace game_event {

namespace {

// Fetched on each call, so no reference is held from one engine to the next.
kiln::EventDispatcher& events() {
    return kiln::Engine::get().events();
}

}  // namespace

void send(const std::string& name) {
    events().dispatchCustom(name);
}

void send(const std::string& name, bool value) {
    events().dispatchCustom(name, kiln::Value(value));
}

void send(const std::string& name, int value) {
    events().dispatchCustom(name, kiln::Value(value));
}

void send(const std::string& name, const kiln::ValueMap& record) {
    events().dispatchCustom(name, kiln::Value(record));
}

// The returned id is what stopListening needs to end the subscription.
kiln::ListenerId listen(const std::string& name, kiln::EventDispatcher::CustomCallback callback,
                        int fixedPriority) {
    return events().addCustomListener(name, std::move(callback), fixedPriority);
}

void stopListening(kiln::ListenerId id) {
    events().removeListener(id);
}

// The type is tested first, so an int 1 reads as false and is not converted.
bool boolPayload(const kiln::EventCustom& event) {
    return event.data().type() == kiln::Value::Type::Bool && event.data().asBool();
}

int intPayload(const kiln::EventCustom& event) {
    return event.data().type() == kiln::Value::Type::Int ? event.data().asInt() : 0;
}

const kiln::ValueMap& mapPayload(const kiln::EventCustom& event) {
    return event.data().asValueMap();
}

}  // namespace game_event
