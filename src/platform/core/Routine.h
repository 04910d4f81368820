#pragma once

#include <coroutine>
#include <utility>

namespace sb {

// A routine runs in steps across frames: `co_await waitSeconds(s)` resumes once s seconds of
// scaled time have passed (never in the same frame), `co_await nextFrame()` in the next frame.
class Routine {
 public:
  struct Wait {
    bool nextFrameOnly = true;
    float seconds = 0.0f;
  };

  struct promise_type {
    Wait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  HandleType release() { return std::exchange(handle_, {}); }

 private:
  HandleType handle_;
};

struct WaitAwaiter {
  Routine::Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(float seconds) { return {{false, seconds}}; }
inline WaitAwaiter nextFrame() { return {{true, 0.0f}}; }

}  // namespace sb
