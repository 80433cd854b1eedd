#pragma once
// A scripted UserPrompts for the model tests: records every prompt shown and answers OK.
// ModelFixture gives a workspace whose language folder holds a small english.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/workspace.h"
#include "model/user_prompts.h"

namespace tr716::testing {

class PromptRecorder : public UserPrompts {
 public:
  PromptAnswer Ask(const Prompt& prompt) override {
    shown.push_back(prompt);
    return PromptAnswer::Ok;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Prompt& p : shown) texts.push_back(p.text);
    return texts;
  }
  std::vector<Prompt> shown;
};

inline constexpr const char* kRangeText = "Frequency out of range!";

class ModelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          (std::string("tr716_model_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "english.ini", std::ios::binary)
        << "[OTHER]\r\n2001=" << kRangeText << "\r\n";
    ws.Language.LanguageDir = dir;
    ws.Prompts = &prompts;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  PromptRecorder prompts;
  Workspace ws;
};

}  // namespace tr716::testing
