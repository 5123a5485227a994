// SPDX-License-Identifier: MIT
#include "signal_pipe.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <csignal>
#include <iterator>

namespace win32_layer {
namespace {

// Signals raised here reach this thread's handlers before raise returns.
TEST(SignalPipe, TakesSignalsInTheirOrderAndWakesTheWaitForALateOne) {
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGUSR2, &ignore, &before);
  SignalPipe pipe;
  const int signals[] = {SIGTERM, SIGUSR1, SIGUSR2, SIGWINCH};
  ASSERT_TRUE(pipe.Catch(signals, std::size(signals)));
  pollfd wait{pipe.Descriptor(), POLLIN, 0};
  EXPECT_EQ(poll(&wait, 1, 0), 0) << "nothing yet";

  for (int i = 0; i < 1000; ++i) raise(SIGWINCH);
  raise(SIGUSR2);  // ignored since before the pipe, as nohup leaves SIGHUP
  raise(SIGTERM);
  EXPECT_EQ(pipe.Take(), SIGTERM) << "before the storm of resizes";
  EXPECT_EQ(pipe.Take(), SIGWINCH);
  EXPECT_EQ(pipe.Take(), 0);

  // After the last Take, before the wait: the wait wakes.
  raise(SIGUSR1);
  EXPECT_EQ(poll(&wait, 1, 0), 1);
  EXPECT_EQ(pipe.Take(), SIGUSR1);
  EXPECT_EQ(pipe.Take(), 0);
  EXPECT_EQ(poll(&wait, 1, 0), 0) << "taking empties the pipe";

  pipe.Restore();
  struct sigaction now {};
  sigaction(SIGUSR2, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN) << "what it did before is put back";
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  sigaction(SIGUSR2, &before, nullptr);
}

}  // namespace
}  // namespace win32_layer
