// The window's drawing thread. It owns the OpenGL context and draws and shows the frames the main
// thread gathers (RenderFrame), so the next frame's game logic and gathering run while the last one
// is drawn: software renderers spend most of a frame drawing and copying it to the screen. Two
// frames take turns: the main thread fills one while the other is drawn.
//
//   eng::RenderFrame& frame = thread.Acquire();   // waits until a frame is free
//   gatherer.Gather(world, width, height, frame);
//   thread.Submit(RenderThread::Job::Draw);
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace eng::gl {
class Renderer;
}

namespace app {

class SdlWindow;

class RenderThread {
 public:
  enum class Job { Draw, Clear };
  struct Screenshot {
    std::filesystem::path file;
    double gameSeconds = 0;  // for the log
  };

  // Takes the window's OpenGL context over from the calling thread.
  RenderThread(SdlWindow& window, eng::gl::Renderer& renderer);
  // Shows what was handed over, stops, and gives the context back to the calling thread.
  ~RenderThread();
  RenderThread(const RenderThread&) = delete;
  RenderThread& operator=(const RenderThread&) = delete;

  eng::RenderFrame& Acquire();
  // Hands the acquired frame over to be drawn (or, for the measurement's bare loop, only cleared)
  // and shown; with `screenshot`, its picture is also written to that PNG file.
  void Submit(Job job, std::optional<Screenshot> screenshot = std::nullopt);
  // Returns once everything handed over has been shown.
  void Finish();
  // A screenshot could not be written (the error is logged).
  bool failed() const { return failed_.load(); }

  // What a drawn frame held.
  struct Stats {
    size_t shapes = 0, triangles = 0, quads = 0;
  };

  // Where the drawing thread's time goes, for the measurement: handing a drawn frame's scene and UI
  // to OpenGL, then showing it (a software renderer rasterises the frame there, then copies it to
  // the window); and what the frame held.
  struct DrawTime {
    double handOverMs = 0, showMs = 0;
    Stats drawn;
  };
  // From now on, keeps the times of every drawn (not cleared) frame.
  void KeepDrawTimes();
  std::vector<DrawTime> TakeDrawTimes();

 private:
  enum class State { Free, Filling, Waiting, Drawing };
  struct Slot {
    eng::RenderFrame frame;
    State state = State::Free;
    Job job = Job::Draw;
    std::optional<Screenshot> screenshot;
    unsigned long long order = 0;
    DrawTime time;
  };

  void Run();
  void Show(Slot& slot);
  Slot* NextWaiting();

  SdlWindow& window_;
  eng::gl::Renderer& renderer_;
  std::array<Slot, 2> slots_;
  Slot* filling_ = nullptr;
  unsigned long long submitted_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  bool keepDrawTimes_ = false;
  std::vector<DrawTime> drawTimes_;
  std::atomic<bool> failed_{false};
  std::thread thread_;
};

}  // namespace app
