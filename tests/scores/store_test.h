#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "scores/store/store.h"

// The cases every store must pass, whatever keeps its tables: each store's own test file
// instantiates Store_test with a maker of empty stores of its kind.
struct Store_maker {
  const char* name;
  // A new store with empty tables; nullptr when it cannot be made (the test then fails).
  std::function<std::unique_ptr<Store>()> make;
};

inline std::string store_name(const ::testing::TestParamInfo<Store_maker>& info) {
  return info.param.name;
}

class Store_test : public ::testing::TestWithParam<Store_maker> {
 protected:
  void SetUp() override {
    store = GetParam().make();
    ASSERT_NE(store, nullptr);
  }
  std::unique_ptr<Store> store;
};
