// LoadPump: delivers the progress dialog's input while the library's load runs, so that a click
// on Cancel is seen during the load rather than after it.
#pragma once

#include <windows.h>

// While alive, each time a progress bar of this thread is stepped or moved, the messages waiting
// for the bar's dialog (a click on Cancel, Escape, its painting) are delivered, and the thread's
// windows are repainted. The load itself reads no messages (it only steps its bar and asks
// whether Cancel was pressed), so this is where its dialog comes to life. One at a time per
// thread.
class LoadPump {
 public:
  LoadPump();
  ~LoadPump();
  LoadPump(const LoadPump&) = delete;
  LoadPump& operator=(const LoadPump&) = delete;

 private:
  static LRESULT CALLBACK OnSentMessage(int code, WPARAM wParam, LPARAM lParam);

  HHOOK m_hook;
};
