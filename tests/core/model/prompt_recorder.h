/*
 * Shared fixture for the model tests. Each test gets a temporary folder named after its suite and
 * test, a language file with one entry, and a workspace wired to scripted prompts that record each
 * question. TearDown deletes the folder.
 */
#pragma once
// ModelFixture gives a workspace whose language folder holds a small english.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/scripted_prompts.h"
#include "image/workspace.h"

namespace tr716::testing {

// Written as entry 2001 in [OTHER], so tests can compare a prompt against it.
inline constexpr const char* kRangeText = "Frequency out of range!";

class ModelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          (std::string("tr716_model_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(dir);
    // Binary mode keeps the CRLF line ends exactly as written.
    std::ofstream(dir / "english.ini", std::ios::binary)
        << "[OTHER]\r\n2001=" << kRangeText << "\r\n";
    ws.Language.LanguageDir = dir;
    ws.Prompts = &prompts;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  ScriptedPrompts prompts{PromptAnswer::Ok};  // every prompt shown, answered OK
  Workspace ws;
};

}  // namespace tr716::testing
