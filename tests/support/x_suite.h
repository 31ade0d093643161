#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/x_session.h"

// A suite of tests on a private X server (Xvfb) of its own: started before the suite's first
// test, shared by its tests, and ended after its last, so that no suite sees what another left on
// its desktop. A test fails at once when the server did not come up. A suite that wants another
// screen calls start_server() from a SetUpTestSuite of its own; one that sets up more calls
// X_suite::SetUp() first and stops on its failure.
class X_suite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { start_server(); }
  static void TearDownTestSuite() {
    delete x;
    x = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(x != nullptr && x->ok()) << "Xvfb did not start"; }

  // The suite's server, with a screen of `size` ("WIDTHxHEIGHTxDEPTH").
  static void start_server(const std::string& size = "800x600x24") {
    delete x;
    x = new X_session(size);
  }

  static inline X_session* x = nullptr;
};
