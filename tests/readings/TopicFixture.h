#pragma once
// The almanac topic over the shipped CustomResult.db, or over a database a test fills itself.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "readings/CEdAdviceTopic.h"
#include "readings/db/CCustomDbAccess.h"

namespace readings_test {

class ShippedTopicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.Open(ShippedCustomResultDb().string(), "", ""));
    ASSERT_TRUE(access_.Init(&db_));
    ASSERT_TRUE(topic_.Init(&access_));
  }
  SqliteDbAccess db_;
  CCustomDbAccess access_;
  CEdAdviceTopic topic_;
};

}  // namespace readings_test
