// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>

// A test with a folder of its own under the system's temporary folder,
// removed with all it holds when the test ends.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::string& Folder() const { return folder_; }
  std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

  // Writes the bytes into a file of that name in the folder; gives its path.
  std::string Write(const std::string& name, const std::string& content) const;

 private:
  std::string folder_;
};
