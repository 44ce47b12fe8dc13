#pragma once
// What the App needs from a platform back end: events, drawing, a monotonic clock. The null back
// end draws nothing and is what tests and benchmarks run on.
namespace eng {

class App;

class Backend {
 public:
  virtual ~Backend() = default;
  // Reads pending platform events; false once the user asked to close the window.
  virtual bool PumpEvents() { return true; }
  virtual void Render(App&) {}
  virtual double MonotonicSeconds() const;
  virtual bool headless() const { return true; }
  // Refresh rate of the display's current mode, frames per second.
  virtual int refreshRate() const { return 60; }
};

class NullBackend : public Backend {};

}  // namespace eng
