// SPDX-License-Identifier: MIT
#include "temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

void TempFolderTest::SetUp() {
  const char* suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(suite) + ".XXXXXX")).string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
  folder_ = pattern;
}

void TempFolderTest::TearDown() {
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::string TempFolderTest::Write(const std::string& name, const std::string& content) const {
  const std::string path = PathOf(name);
  std::ofstream file(path, std::ios::binary);
  file << content;
  EXPECT_TRUE(file.flush()) << path;
  return path;
}
