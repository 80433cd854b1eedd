#include "cli_link.h"

#include <cstdio>

#include "link/frames.h"

namespace tr716::cli {

PromptAnswer LinkPrompts::Ask(const Prompt& prompt) {
  std::string text = prompt.text;
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  PromptAnswer answer = PromptAnswer::Cancel;
  switch (prompt.buttons) {
    case PromptButtons::Ok:
      answer = PromptAnswer::Ok;
      break;
    case PromptButtons::YesNo:
      answer = PromptAnswer::No;
      break;
    case PromptButtons::RetryCancel:
      if (retries_ > 0) {
        --retries_;
        answer = PromptAnswer::Retry;
      }
      break;
    default:
      break;
  }
  if (prompt.buttons == PromptButtons::RetryCancel)
    std::fprintf(stderr, "tr716: %s: %s [%s]\n", port_.c_str(), text.c_str(),
                 answer == PromptAnswer::Retry ? "retry" : "cancel");
  else
    std::fprintf(stderr, "tr716: %s: %s\n", port_.c_str(), text.c_str());
  return answer;
}

LinkEvents RadioLink::Events(LinkRun& run) {
  LinkEvents events;
  events.finished = [this, &run](const LinkOutcome& o) {
    outcome = o;
    if (--run.active == 0) run.loop.quit();
  };
  return events;
}

TransferOptions RadioLink::Options() {
  TransferOptions options;
  options.portName = port;
  options.confirm = false;  // the command line is the request
  options.prompts = &prompts;
  return options;
}

void AddPasswordOption(CLI::App& app, std::string& password) {
  // The radio keeps four characters: a longer password could never match, so it is refused
  // before any port opens rather than after a whole handshake.
  const CLI::Validator fits(
      [](std::string& text) -> std::string {
        return TrimPassword(text).size() <= 4 ? std::string()
                                              : "a programming password has at most 4 characters";
      },
      "TEXT");
  app.add_option("--password", password,
                 "the radio's programming password (up to 4 characters); without it only a "
                 "radio without a password is accepted")
      ->check(fits);
}

void AddRetryOption(CLI::App& app, int& retries) {
  app.add_option("--retry", retries,
                 "answer Retry to the first N \"no answer\" questions, then Cancel (default 0)")
      ->check(CLI::NonNegativeNumber);
}

}  // namespace tr716::cli
