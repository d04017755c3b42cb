/*
 * Gives each coroutine frame a single owning Task and hands started tasks to the engine; After is
 * itself such a task, a wait followed by the callback.
 */
#include "platform/scene/Tasks.h"

#include "platform/scene/Engine.h"
#include "platform/services/Log.h"

namespace hellhand::platform {

void Task::promise_type::unhandled_exception() noexcept {
    // The exception stops here instead of reaching whoever resumed the coroutine, and Finished()
    // then reports true for a failed task too.
    Log::Error("a task ended with an exception");
    state->done = true;
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

TaskHandle StartTask(Task task, Node* owner) {
    return Engine::Get().AddTask(std::move(task), owner);
}

namespace {
Task RunAfter(float seconds, std::function<void()> fn) {
    co_await Wait(seconds);
    if (fn) fn();
}
}  // namespace

TaskHandle After(float seconds, std::function<void()> fn, Node* owner) {
    return StartTask(RunAfter(seconds, std::move(fn)), owner);
}

}  // namespace hellhand::platform
