#include "app/StopSignal.h"

#include <atomic>
#include <csignal>

namespace app {

namespace {

std::atomic<bool> g_requested{false};
using Handler = void (*)(int);
Handler g_previousInt = SIG_DFL;
Handler g_previousTerm = SIG_DFL;

// Only async-signal-safe calls: the second signal puts the default action back and raises it
// again, so the process ends as killed by that signal.
void OnSignal(int signal) {
  if (!g_requested.exchange(true)) return;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

StopSignal::StopSignal() {
  g_requested.store(false);
  g_previousInt = std::signal(SIGINT, OnSignal);
  g_previousTerm = std::signal(SIGTERM, OnSignal);
}

StopSignal::~StopSignal() {
  std::signal(SIGINT, g_previousInt);
  std::signal(SIGTERM, g_previousTerm);
}

bool StopSignal::Requested() { return g_requested.load(); }

}  // namespace app
