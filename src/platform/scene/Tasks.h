#pragma once
// Resumable tasks: a coroutine that waits some seconds (or a frame) and then
// continues, run by the frame loop after the per-frame steps.
//
//   Task FitLater(NodeHandle list) {
//       co_await Wait(0.5f);
//       if (list) ...
//   }
//   StartTask(FitLater(node->Handle()), node);
//
// The part before the first co_await runs at once, inside StartTask. A task
// is dropped when its owner node is destroyed (or, without an owner, when the
// scene changes). Pass values, not references, into a task: a coroutine
// outlives the caller's stack. Do not write tasks as capturing lambdas.
#include <coroutine>
#include <functional>
#include <memory>

#include "platform/scene/Node.h"

namespace hellhand::platform {

struct TaskState {
    bool done = false;
    bool cancelled = false;
};

// What a task coroutine returns.
class Task {
  public:
    struct promise_type {
        float wait = 0;  // seconds left before the next resume
        std::shared_ptr<TaskState> state = std::make_shared<TaskState>();
        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };
    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

  private:
    std::coroutine_handle<promise_type> handle_;
};

// co_await Wait(s): continue in the first frame at which s (time-scaled)
// seconds have passed. Wait(0) continues in the next frame's task phase.
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const noexcept {
        h.promise().wait = seconds;
    }
    void await_resume() const noexcept {}
};
// co_await NextFrame(): continue in the next frame.
struct NextFrame : Wait {
    NextFrame() : Wait(0) {}
};

// Returned by StartTask: whether the task has finished; cancel it.
class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> s) : state_(std::move(s)) {}
    bool Valid() const { return state_ != nullptr; }
    bool Done() const { return !state_ || state_->done || state_->cancelled; }
    bool Finished() const { return state_ && state_->done; }  // ran to its end
    void Cancel() {
        if (state_) state_->cancelled = true;
    }

  private:
    std::shared_ptr<TaskState> state_;
};

// Starts a task owned by `owner` (nullptr: owned by the active scene).
TaskHandle StartTask(Task task, Node* owner = nullptr);
// Runs fn once, in the task phase of the first frame at which `seconds` have passed.
TaskHandle After(float seconds, std::function<void()> fn, Node* owner = nullptr);

}  // namespace hellhand::platform
